/*
 * Sets up a boxed text field once, either in code through initWithFrame or from a layout through
 * awakeFromNib, then insets its text and draws a rounded border over the platform field.
 * setupTextField connects the field's own edit signals to its slots. Each change is passed to the
 * stored delegate if it is an ORVSimpleTextFieldDelegate, and the end of editing re-applies the
 * text insets and repaints.
 */
#include "ui/text/ORVSimpleTextField.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/NSString_OrvantaLibrary.h"
#include "ui/text/ORVSimpleTextFieldDelegate.h"
#include "ui/text/ORVTextFieldSetup.h"

#include <QPainter>
#include <QPainterPath>

ORVSimpleTextField::ORVSimpleTextField(QWidget* parent) : kit::TextField(parent) {}

ORVSimpleTextField::~ORVSimpleTextField() {
    // Removes its own signal-slot links and clears the delegate before the base field is
    // destroyed.
    disconnect(this, nullptr, this, nullptr);
    kit::TextField::setDelegate(std::weak_ptr<kit::TextFieldDelegate>());
}

void ORVSimpleTextField::init() {
    initWithFrame(QRect());
}

void ORVSimpleTextField::initWithFrame(const QRect& frame, qreal fontSize) {
    setGeometry(frame);
    setupTextField(fontSize);
}

void ORVSimpleTextField::awakeFromNib() {
    // Uses the layout font's pixel size, or 15 when the font is sized in points and pixelSize
    // returns -1.
    setupTextField(font().pixelSize() > 0 ? font().pixelSize() : kDefaultFontSize);
}

void ORVSimpleTextField::setupTextField(qreal fontSize) {
    // The guard makes setup run once, so the signals are never connected twice.
    if (m_setUp) {
        return;
    }
    m_setUp = true;
    connect(this, &kit::TextField::editingChanged, this, &ORVSimpleTextField::editingChanged);
    connect(this, &kit::TextField::editingDidEnd, this, &ORVSimpleTextField::editingDidEnd);
    ORVTextFieldSetup::applyStandardStyle(*this, fontSize);
    m_borderColor = ORVBrandColor::color(&OrvantaLibraryDelegate::borderColor);
    setTextInsets(textInsets());
}

std::shared_ptr<ORVSimpleTextFieldDelegate> ORVSimpleTextField::delegate() const {
    return std::dynamic_pointer_cast<ORVSimpleTextFieldDelegate>(kit::TextField::delegate());
}

void ORVSimpleTextField::setDelegate(const std::weak_ptr<ORVSimpleTextFieldDelegate>& delegate) {
    // Stored as a weak pointer to the base delegate type; delegate() casts it back and yields null
    // when it has expired or is of another type.
    kit::TextField::setDelegate(std::weak_ptr<kit::TextFieldDelegate>(delegate.lock()));
}

QRectF ORVSimpleTextField::textRectForBounds(const QRectF& bounds) const {
    const QRectF platform = kit::TextField::textRectForBounds(bounds);
    // Takes 16 points off each side of the platform's text rectangle, so a 300-wide rectangle
    // gives 268.
    return platform.adjusted(kSideInset, 0, -kSideInset, 0);
}

QRectF ORVSimpleTextField::editingRectForBounds(const QRectF& bounds) const {
    return textRectForBounds(bounds);
}

bool ORVSimpleTextField::isEmpty() const {
    return NSString_OrvantaLibrary::isNullOrEmpty(text());
}

void ORVSimpleTextField::editingChanged() {
    if (const auto watcher = delegate()) {
        watcher->textFieldDidChange(*this);
    }
}

void ORVSimpleTextField::editingDidEnd() {
    setTextInsets(textInsets());
    update();
}

void ORVSimpleTextField::paintEvent(QPaintEvent* event) {
    kit::TextField::paintEvent(event);
    // No border is drawn before setup, because the border colour is only read there.
    if (!m_setUp) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_borderColor, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1-pixel antialiased stroke inside the widget's rectangle.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
}
