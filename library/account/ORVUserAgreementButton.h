#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/layout/NibAwakable.h"

#include <QColor>

/// The link to the terms over the brand background: "legal_read" filled with the application's
/// company name, one blank, then "user_agreement" in bold, all in the colour readable against
/// the background. It only shows the title; the screen that holds it opens the legal page.
class ORVUserAgreementButton : public kit::Button, public kit::NibAwakable {
    Q_OBJECT
public:
    static constexpr qreal kTitlePointSize = 11;

    explicit ORVUserAgreementButton(QWidget* parent = nullptr);
    /// Made in code: takes `frame`, then `setup`.
    void initWithFrame(const QRect& frame);
    void awakeFromNib() override;
    virtual void setup();

protected:
    void setupWithPointSize(qreal pointSize, const QColor& color);
};
