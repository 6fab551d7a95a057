#pragma once

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/NibAwakable.h"

#include <QPointer>

/// Shows a calling code beside a phone field: the country's flag for the five countries the
/// application offers, else "+" and the code in a label centred in the view.
class ORVCountryCodeImageView : public kit::ImageView, public kit::NibAwakable {
    Q_OBJECT
public:
    static constexpr qreal kLabelPointSize = 21;

    explicit ORVCountryCodeImageView(QWidget* parent = nullptr);

    void awakeFromNib() override;
    void setup();
    void addCountryCodeLabel();

    /// Keeps the digits of `countryCode`; none or "0" stand for the brand's own code.
    void setCountryCode(const QString& countryCode);
    /// The flag of one of the five countries, else a null picture.
    static kit::Image imageForCountryCode(const QString& countryCode);

    QString currentCountryCode() const { return m_currentCountryCode; }
    kit::Label* countryCodeLabel() const { return m_countryCodeLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void centreLabel();

    QString m_currentCountryCode;
    QPointer<kit::Label> m_countryCodeLabel;
};
