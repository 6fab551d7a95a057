#pragma once

namespace kit {

class ViewController;

/// Closes the flow `screen` belongs to (the stack it was presented in) and, when the screen that
/// presented that flow was itself presented, the flow below too: that lower screen's presenter
/// dismisses everything above it, animated or not. Otherwise `screen` asks to be dismissed.
/// For the last page of a flow opened from within another one (an add-card flow opened from a
/// payment flow, say), which closes both at once.
void dismissWholeFlow(ViewController& screen, bool animated);

} // namespace kit
