#pragma once

#include "kit/ui/controls/View.h"

/// The container of the order screen's status area. It has no behaviour of its own: the screen
/// fills the status texts and buttons inside it and reads its laid-out height.
class ORVOrderStatusView : public kit::View {
    Q_OBJECT
public:
    explicit ORVOrderStatusView(QWidget* parent = nullptr) : kit::View(parent) {}
};
