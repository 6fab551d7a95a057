#pragma once

#include <QPixmap>

class QWidget;

namespace kit {

/// Pictures of views for transitions, at the device scale so they stay sharp in screenshots.
class ViewSnapshot {
public:
    /// `view` as it looks now, children included.
    static QPixmap picture(QWidget* view);
    /// What lies behind `view`: the background of the window and of each view around it, and
    /// the views beside it that lie below it.
    static QPixmap behind(QWidget* view);
};

} // namespace kit
