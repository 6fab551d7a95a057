#pragma once

#include "kit/services/payments/DissolvingImageView.h"

#include <QColor>

namespace kit {

/// The Braintree processor's card hint: the picture of a card kind, or in code-hint mode where
/// the code is printed (on the front for American Express, on the back for every other kind).
/// Highlighting draws the picture's frame in the tint colour.
class BraintreeCardHintView : public QWidget {
    Q_OBJECT
public:
    enum class DisplayMode { CardType, CodeHint };

    explicit BraintreeCardHintView(QWidget* parent = nullptr);

    unsigned cardType() const { return m_cardType; }
    void setCardType(unsigned kind, bool animated);
    DisplayMode displayMode() const { return m_mode; }
    void setDisplayMode(DisplayMode mode);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted, bool animated);
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor& tint);

    /// The picture shown now.
    QImage image() const { return m_picture->image(); }
    /// Whether the code is shown on the front of the card.
    bool showsCodeOnFront() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw(bool animated);

    DissolvingImageView* m_picture;
    unsigned m_cardType = 0;
    DisplayMode m_mode = DisplayMode::CardType;
    bool m_highlighted = false;
    QColor m_tint = QColor(0x1a, 0x73, 0xe8);
};

} // namespace kit
