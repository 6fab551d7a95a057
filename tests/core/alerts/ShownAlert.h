#pragma once

#include "kit/ui/AlertView.h"

#include <QString>
#include <QStringList>
#include <optional>

/// What the alert on screen shows: title, message and button titles.
struct Shown {
    QString title;
    QString message;
    QStringList buttons;
    friend bool operator==(const Shown&, const Shown&) = default;
};

/// The alert on screen, or none.
inline std::optional<Shown> shown() {
    const auto alert = kit::AlertView::visibleAlert();
    if (!alert) {
        return std::nullopt;
    }
    QStringList buttons;
    for (int index = 0; index < alert->numberOfButtons(); ++index) {
        buttons << alert->buttonTitleAtIndex(index);
    }
    return Shown{alert->title(), alert->message(), buttons};
}
