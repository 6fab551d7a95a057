/*
 * Draws an alert as a dimmed widget that covers its parent, with a fixed-width white box centred
 * in it. `showAlert` copies the alert's texts and style into labels and a field that are made
 * once. It then discards and rebuilds the buttons and their grid each time, and re-emits each
 * button's click as `buttonTouched` with its index. `placeBox` centres the box after every rebuild
 * and every resize. Keys stay inside the alert: buttons take no focus, the field is the focus
 * proxy in the input style, and Tab is swallowed.
 */
#include "kit/ui/AlertViewWidget.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/Font.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kit {

namespace {

// Black at alpha 102 out of 255 is painted over everything the alert widget covers.
const QColor kDimming(0, 0, 0, 102);
const QColor kBoxColour(Qt::white);
const QColor kHairline(0, 0, 0, 56);
const QColor kButtonColour(0, 122, 255);
const QColor kPressedColour(0, 0, 0, 20);
constexpr qreal kCornerRadius = 13;
constexpr int kButtonHeight = 44;
constexpr int kTextMargin = 16;

/// The box behind the alert's content: white with rounded corners.
class AlertBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Only the rounded shape is filled, so the corners outside it stay transparent and the dimming
    // shows through.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
        painter.fillPath(shape, kBoxColour);
    }
};

/// One button of the alert: its title in the tint colour, a hairline along its top (and along
/// its left side when it stands right of another).
class AlertButton : public QAbstractButton {
public:
    AlertButton(const QString& title, bool isCancel, bool lineOnLeft, QWidget* parent)
        : QAbstractButton(parent), m_lineOnLeft(lineOnLeft) {
        setText(title);
        setObjectName(QStringLiteral("alertButton"));
        // A tap on a button leaves the keys where the alert keeps them (its own text field, in
        // that style); once the alert has gone they are the field's that edits behind it.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kButtonHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The cancel button is semibold and the others regular, all at size 17.
        setFont(isCancel ? Font::semiboldSystemFontOfSize(17) : Font::systemFontOfSize(17));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (isDown()) {
            painter.fillRect(rect(), kPressedColour);
        }
        // A half-pixel hairline along the top separates the button from the texts or from the
        // button above it.
        painter.fillRect(QRectF(0, 0, width(), 0.5), kHairline);
        if (m_lineOnLeft) {
            painter.fillRect(QRectF(0, 0, 0.5, height()), kHairline);
        }
        painter.setFont(font());
        painter.setPen(kButtonColour);
        // The title is elided to the width minus 16 pixels on each side; for example, a 135-wide
        // button leaves 103 pixels for text.
        const QString title = fontMetrics().elidedText(text(), Qt::ElideRight, width() - 2 * kTextMargin);
        painter.drawText(rect(), Qt::AlignCenter, title);
    }

private:
    bool m_lineOnLeft;
};

// Plain text shows markup in a title or message as written. Word wrap makes long text grow the
// fixed-width box taller.
QLabel* makeLabel(const QFont& font, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    return label;
}

} // namespace

AlertViewWidget::AlertViewWidget(QWidget* parent) : QWidget(parent), m_box(new AlertBox(this)) {
    setObjectName(QStringLiteral("alertView"));
    m_box->setObjectName(QStringLiteral("alertBox"));
    // The width is fixed at 270 pixels, and the height follows the content.
    m_box->setFixedWidth(kBoxWidth);

    m_title = makeLabel(Font::boldSystemFontOfSize(17), m_box);
    m_title->setObjectName(QStringLiteral("alertTitle"));
    m_message = makeLabel(Font::systemFontOfSize(13), m_box);
    m_message->setObjectName(QStringLiteral("alertMessage"));

    m_textField = new QLineEdit(m_box);
    m_textField->setObjectName(QStringLiteral("alertTextField"));
    m_textField->setFont(Font::systemFontOfSize(14));
    m_textField->setFixedHeight(26);
    m_textField->setTextMargins(4, 0, 4, 0);
    m_textField->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #c8c8c8; "
                                              "border-radius: 5px; color: black; }"));

    m_buttonArea = new QWidget(m_box);
    m_buttonArea->setObjectName(QStringLiteral("alertButtons"));

    auto* content = new QVBoxLayout(m_box);
    // This leaves 20 pixels above the title. The texts get a 20-pixel bottom margin, and the
    // buttons have no margin, so they reach the box's edges.
    content->setContentsMargins(0, 20, 0, 0);
    content->setSpacing(0);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(kTextMargin, 0, kTextMargin, 20);
    texts->setSpacing(4);
    texts->addWidget(m_title);
    texts->addWidget(m_message);
    // This adds 6 pixels to the 4-pixel spacing above the text field.
    texts->addSpacing(6);
    texts->addWidget(m_textField);
    content->addLayout(texts);
    content->addWidget(m_buttonArea);
    m_buttonArea->show();
    m_box->show();
}

void AlertViewWidget::showAlert(const AlertView& alert) {
    m_title->setText(alert.title());
    m_title->setVisible(!alert.title().isEmpty());
    m_message->setText(alert.message());
    m_message->setVisible(!alert.message().isEmpty());
    const bool hasTextField = alert.alertViewStyle() == AlertView::Style::PlainTextInput;
    m_textField->setVisible(hasTextField);
    // The keys the alert is given go to its text field, when it has one.
    setFocusProxy(hasTextField ? m_textField : nullptr);

    // Deleting through the QPointers skips buttons that are already gone. The old layout is
    // deleted as well, because a widget accepts a new layout only when it has none.
    for (const QPointer<QAbstractButton>& button : m_buttons) {
        delete button.data();
    }
    m_buttons.clear();
    delete m_buttonArea->layout();
    auto* grid = new QGridLayout(m_buttonArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    const int count = alert.numberOfButtons();
    // Exactly two buttons sit in one row, and the one at index 1 draws the vertical hairline; any
    // other count, one included, is stacked.
    const bool sideBySide = count == 2;
    for (int index = 0; index < count; ++index) {
        const bool isCancel = index == alert.cancelButtonIndex();
        auto* button = new AlertButton(alert.buttonTitleAtIndex(index), isCancel, sideBySide && index == 1,
                                       m_buttonArea);
        connect(button, &QAbstractButton::clicked, this, [this, index] { Q_EMIT buttonTouched(index); });
        m_buttons.emplace_back(button);
        button->show();
        if (sideBySide) {
            grid->addWidget(button, 0, index);
        } else {
            // Stacked: the cancel button goes last.
            const int row = isCancel ? count - 1 : (alert.cancelButtonIndex() == 0 ? index - 1 : index);
            grid->addWidget(button, row, 0);
        }
    }
    // The box is resized to its new content before it is centred.
    m_box->adjustSize();
    placeBox();
}

QAbstractButton* AlertViewWidget::buttonAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) {
        return nullptr;
    }
    return m_buttons[static_cast<std::size_t>(index)];
}

void AlertViewWidget::placeBox() {
    // heightForWidth accounts for the word-wrapped labels at the 270-pixel width. It is not
    // positive when nothing depends on width, and then the size hint is used.
    const int height = m_box->layout()->heightForWidth(kBoxWidth) > 0
                           ? m_box->layout()->heightForWidth(kBoxWidth)
                           : m_box->sizeHint().height();
    // For example, a 375-wide widget puts the box at x = (375 - 270) / 2 = 52.
    m_box->setGeometry((width() - kBoxWidth) / 2, (this->height() - height) / 2, kBoxWidth, height);
}

void AlertViewWidget::resizeEvent(QResizeEvent*) {
    placeBox();
}

bool AlertViewWidget::focusNextPrevChild(bool) {
    // Returning true reports Tab as handled without moving focus, so focus never passes to a
    // widget beneath.
    return true;
}

void AlertViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The box is a child widget, so it paints on top of this dimming.
    painter.fillRect(rect(), kDimming);
}

} // namespace kit
