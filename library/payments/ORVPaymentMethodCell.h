#pragma once

#include "payments/ORVExpiresInXDaysButton.h"
#include "ui/table/ORVTableViewCell.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"

#include <QColor>
#include <QPointer>
#include <memory>

class ORVPaymentType;

/// One payment method as a list row: its icon, title and detail line and, when the service
/// attached a notice, the warning-sign button (error) or the days-left button (warning), each
/// tagged with the method's id while shown. The screens that list methods wire the buttons
/// and set padding and accessory after the row has built the cell. Selecting or touching the
/// row turns the row, the icon and the buttons grey. The texts end before a shown button, never
/// under it: the days-left pill shows its title on one line where the row has room, on two in
/// its own width where it is short of room, and narrows on a row shorter still
/// (`ORVNoticePillFit`); a detail still too long is cut in its middle, so a card's last digits
/// and the end of an account's e-mail stay in sight.
class ORVPaymentMethodCell : public ORVTableViewCell {
    Q_OBJECT
public:
    enum PaymentMethodAccessory : unsigned {
        NoAccessory = 0,
        CheckmarkAccessory = 1,
        ExpandArrowAccessory = 2
    };

    ORVPaymentMethodCell(Style style, const QString& reuseIdentifier, ORVTableView* tableView);
    ORVPaymentMethodCell(Style style, const QString& reuseIdentifier);

    static double cellHeight() { return 70; }

    /// Background white, texts in the brand's dark text colour, the row's method shown.
    void updateCellWithRow(ORVTableViewRow& row) override;
    /// Fills title, detail, icon and notice buttons from `paymentType` (kept nowhere).
    void setPaymentType(const ORVPaymentType* paymentType);

    double paddingX() const { return m_paddingX; }
    /// Sets the padding and moves the texts to image width + padding + (70 − image height) / 2.
    void setPaddingX(double paddingX);
    double textLabelX() const { return m_textLabelX; }
    unsigned paymentMethodAcessoryType() const { return m_paymentMethodAcessoryType; }
    void setPaymentMethodAcessoryType(unsigned type);
    QColor paymentMethodImageBorderColor() const { return m_paymentMethodImageBorderColor; }
    /// A colour gives the icon a 1-point border with corners of 3; an invalid colour none.
    void setPaymentMethodImageBorderColor(const QColor& color);
    bool canHaveRightAccessory() const { return m_canHaveRightAccessory; }
    void setCanHaveRightAccessory(bool can) { m_canHaveRightAccessory = can; }
    QColor notHighlightedColor() const { return m_notHighlightedColor; }
    QColor highlightedColor() const { return m_highlightedColor; }

    /// Also becomes the colour of the normal state, which the row's views follow.
    void setBackgroundColor(const QColor& color) override;
    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    /// The content, the icon's background, the expiry button's background and the warning
    /// sign's background.
    void setAllBackgroundColorsTo(const QColor& color);
    void layoutSubviews() override;

    kit::ImageView* paymentMethodImageView() const { return m_paymentMethodImageView; }
    kit::Button* paymentErrorButton() const { return m_paymentErrorButton; }
    ORVExpiresInXDaysButton* paymentWillExpireInXDaysButton() const {
        return m_paymentWillExpireInXDaysButton;
    }
    kit::ImageView* checkMarkImageView() const { return m_checkMarkImageView; }
    kit::ImageView* expandImageView() const { return m_expandImageView; }

    int paymentMethodImageWidth() const { return m_paymentMethodImageWidth; }
    int paymentMethodImageHeight() const { return m_paymentMethodImageHeight; }

private:
    void build();
    void setupConstants();
    /// Places the shown notice button at the right; answers where the texts must end.
    double placeNoticeButtons(double rightMargin, double textsEnd);

    QPointer<kit::ImageView> m_paymentMethodImageView;
    QPointer<kit::Button> m_paymentErrorButton;
    QPointer<ORVExpiresInXDaysButton> m_paymentWillExpireInXDaysButton;
    QColor m_paymentMethodImageBorderColor;
    double m_textLabelX = 0;
    double m_paddingX = 0;
    unsigned m_paymentMethodAcessoryType = NoAccessory;
    bool m_canHaveRightAccessory = true;
    int m_paymentMethodImageWidth = 0;
    int m_paymentMethodImageHeight = 0;
    int m_paymentErrorImageHeightAndWidth = 0;
    int m_paymentWillExpireInXDaysWidth = 0;
    QPointer<kit::ImageView> m_checkMarkImageView;
    QPointer<kit::ImageView> m_expandImageView;
    QColor m_notHighlightedColor;
    QColor m_highlightedColor;
};
