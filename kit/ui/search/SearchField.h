#pragma once

#include "kit/ui/text/TextField.h"

namespace kit {

/// The text field of a search bar: a white rounded box with a magnifying glass before the text.
class SearchField : public TextField {
    Q_OBJECT
public:
    explicit SearchField(QWidget* parent = nullptr);

    QRectF textRectForBounds(const QRectF& bounds) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kit
