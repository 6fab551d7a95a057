#pragma once

class QWidget;

/// Helpers on views.
namespace UIView_OrvantaLibrary {

/// The bottom edge of the view's frame in its parent (origin y plus height), to place another
/// view under it.
int bottom(const QWidget& view);

/// Takes `view` out of its superview (and its layout, which closes up) and deletes it.
void removeFromSuperview(QWidget* view);

} // namespace UIView_OrvantaLibrary
