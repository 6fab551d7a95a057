#pragma once

namespace kit {

/// How rows and sections come and go in table updates: fading, sliding towards a side, or
/// at once. Rows that stay always slide to their new places.
enum class TableRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic = 100 };

} // namespace kit
