/*
 * Provides the shared base of the card form's fields, built on a text field with a number pad and
 * a floating top placeholder. setupTextField runs the base set-up and then setup exactly once.
 * setup installs a private Gate as the text delegate and connects the editing signals. The Gate
 * sends every proposed edit to shouldChangeCharacters and tells the card delegate when editing
 * begins and ends, while content changes reach it through fieldContentDidChange. Subclasses show
 * reformatted text through showFormatted, which reports nothing, and choose the valid or invalid
 * look through setDisplayAsValid followed by updateAppearance.
 */
#include "payments/ORVCreditCardTextField.h"

#include "kit/ui/controls/Label.h"
#include "payments/ORVCreditCardTextFieldDelegate.h"
#include "payments/ORVPaymentCardBrandView.h"
#include "payments/ORVPaymentCardCVCView.h"
#include "payments/ORVPaymentManager.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include <algorithm>

namespace {

constexpr int kTextInset = 16;
constexpr int kTopLabelHeight = 16;
constexpr qreal kTopLabelFontSize = 11;
const QColor kTopLabelColour = QColor::fromRgbF(0.35f, 0.35f, 0.35f);
const QColor kMainLabelColour = QColor::fromRgbF(0.4f, 0.4f, 0.4f);
const QColor kDisabledTextColour = QColor(128, 128, 128);
const QColor kDisabledBackground = QColor(0, 0, 0, 26);

} // namespace

/// The field's own text-input delegate: it asks the field about every edit and reports the
/// start and the end of editing to the card delegate.
class ORVCreditCardTextField::Gate : public ORVTextFieldDelegate {
public:
    explicit Gate(ORVCreditCardTextField& field) : m_field(&field) {}

    bool textFieldShouldBeginEditing(kit::TextField&) override {
        // The field is held through a QPointer, so once it has been destroyed the gate calls
        // nothing.
        if (m_field) {
            if (const auto watcher = m_field->creditCardTextFieldDelegate()) {
                watcher->creditCardTextFieldDidBeginEditing(*m_field);
            }
        }
        // Editing is always allowed to begin, and the card delegate is only told about it.
        return true;
    }
    void textFieldDidEndEditing(kit::TextField&) override {
        if (m_field) {
            if (const auto watcher = m_field->creditCardTextFieldDelegate()) {
                watcher->creditCardTextFieldDidEndEditing(*m_field);
            }
        }
    }
    bool textFieldShouldChangeCharactersInRange(kit::TextField&, kit::TextRange range,
                                                const QString& replacement) override {
        // Edits are rejected once the field is gone; otherwise the field's virtual check decides.
        return m_field && m_field->shouldChangeCharacters(range, replacement);
    }

private:
    QPointer<ORVCreditCardTextField> m_field;
};

ORVCreditCardTextField::ORVCreditCardTextField(QWidget* parent) : ORVTextField(parent) {}

ORVCreditCardTextField::~ORVCreditCardTextField() {
    // Drops the field's connections to itself, so the lambdas that capture `this` cannot run while
    // the object is being torn down.
    disconnect(this, nullptr, this, nullptr);
}

void ORVCreditCardTextField::setupTextField(qreal fontSize) {
    // Repeated set-up calls return early, so the gate is installed once and the signals are never
    // connected twice.
    if (m_cardFieldSetUp) {
        return;
    }
    ORVTextField::setupTextField(fontSize);
    m_cardFieldSetUp = true;
    setup();
}

void ORVCreditCardTextField::setup() {
    setClearButtonMode(kit::TextField::ClearButtonMode::Never);
    setKeyboardType(kit::TextInputTraits::KeyboardType::NumberPad);
    setTextCopyable(false);
    // Captured before any invalid look is applied, so updateAppearance can restore it later.
    m_standardTextColor = textColor();
    setBackgroundRole(QPalette::Window);
    // The field owns the gate through m_gate, while the base only gets a weak_ptr, so the gate
    // lives exactly as long as the field.
    m_gate = std::make_shared<Gate>(*this);
    ORVTextField::setDelegate(std::weak_ptr<ORVTextFieldDelegate>(m_gate));
    connect(this, &kit::TextField::editingChanged, this, [this] { fieldContentDidChange(); });
    connect(this, &kit::TextField::editingDidBegin, this, [this] { editingDidBegin(); });
    connect(this, &kit::TextField::editingDidEnd, this, [this] { editingDidEnd(); });
}

void ORVCreditCardTextField::setText(const QString& text) {
    ORVTextField::setText(text);
    // Before set-up, text is stored without a change report.
    if (m_cardFieldSetUp) {
        fieldContentDidChange();
    }
}

QRectF ORVCreditCardTextField::editingRectForBounds(const QRectF& bounds) const {
    return bounds.adjusted(kTextInset, kFloatingLabelRoom, 0, 0);
}

QRectF ORVCreditCardTextField::textRectForBounds(const QRectF& bounds) const {
    // With the top placeholder enabled, the text uses the editing rectangle, inset below the
    // floating label, so it does not jump when focus changes.
    return isPlaceholderTopEnabled() ? editingRectForBounds(bounds)
                                     : kit::TextField::textRectForBounds(bounds);
}

void ORVCreditCardTextField::setupPlaceholderLabels() {
    auto* top = new kit::Label(this);
    top->setVisible(false);
    top->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kTopLabelFontSize));
    top->setTextColor(kTopLabelColour);
    top->setLineBreakMode(kit::TextStyle::LineBreakMode::TruncateTail);
    top->setAttribute(Qt::WA_TransparentForMouseEvents);
    setPlaceholderLabelTop(top);

    auto* main = new kit::Label(this);
    main->setFont(font());
    main->setTextColor(kMainLabelColour);
    main->setLineBreakMode(kit::TextStyle::LineBreakMode::TruncateTail);
    main->setAttribute(Qt::WA_TransparentForMouseEvents);
    setPlaceholderLabelMain(main);
    placeLabelsAndHints();
}

void ORVCreditCardTextField::placeLabelsAndHints() {
    const QRect bounds = rect();
    if (kit::Label* top = placeholderLabelTop()) {
        // The top label sits at half the height minus 17, falling back to the top of the bounds
        // when that is below -1. For example, a height of 50 gives 8, while a height of 30 gives
        // -2, so the label goes to 0.
        const int centredTop = bounds.height() / 2 - 17;
        top->setGeometry(kTextInset, centredTop > -1 ? centredTop : bounds.y(), bounds.width(),
                         kTopLabelHeight);
    }
    if (kit::Label* main = placeholderLabelMain()) {
        main->setGeometry(bounds.adjusted(kTextInset, 0, -kTextInset, 0));
    }
    for (QWidget* hint :
         {static_cast<QWidget*>(m_brandView.data()), static_cast<QWidget*>(m_cvcView.data())}) {
        if (hint) {
            // Each hint keeps its x position and is centred vertically; for example, a 24-point
            // hint in a 50-point field goes to y 13.
            hint->move(hint->x(), (bounds.height() - hint->height()) / 2);
        }
    }
}

void ORVCreditCardTextField::resizeEvent(QResizeEvent* event) {
    ORVTextField::resizeEvent(event);
    placeLabelsAndHints();
}

void ORVCreditCardTextField::updateAppearance() {
    // The selection is saved first and restored last, so restyling never moves the cursor.
    const kit::TextRange cursor = selectedRange();
    m_backgroundColor = m_displayAsValid ? QColor(Qt::transparent) : InvalidBackgroundColor;
    setTextColor(m_displayAsValid ? m_standardTextColor : InvalidTextColor);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, m_backgroundColor);
    setPalette(colours);
    // The background is filled only when the colour is not fully transparent, which in this method
    // means only in the invalid look.
    setAutoFillBackground(m_backgroundColor.alpha() > 0);
    setSelectedRange(cursor);
}

void ORVCreditCardTextField::setAccessoryHighlighted(bool highlighted) {
    if (m_brandView) {
        m_brandView->setHighlighted(highlighted, true);
    }
    if (m_cvcView) {
        m_cvcView->setHighlighted(highlighted, true);
    }
}

bool ORVCreditCardTextField::entryComplete() const {
    // In the base field valid() is false, so this is false too unless an override answers
    // otherwise.
    return selectedRange().location == int(text().size()) && valid();
}

bool ORVCreditCardTextField::valid() const {
    return false;
}

void ORVCreditCardTextField::disable() {
    m_backgroundColor = kDisabledBackground;
    setTextColor(kDisabledTextColour);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, m_backgroundColor);
    setPalette(colours);
    setAutoFillBackground(true);
    // Disabled after styling, so the grey look stays in place and the field can no longer take
    // focus.
    setEnabled(false);
}

void ORVCreditCardTextField::fieldContentDidChange() {
    if (const auto watcher = creditCardTextFieldDelegate()) {
        watcher->creditCardTextFieldDidChange(*this);
    }
}

void ORVCreditCardTextField::editingDidBegin() {
    setAccessoryHighlighted(true);
}

void ORVCreditCardTextField::editingDidEnd() {
    setAccessoryHighlighted(false);
}

bool ORVCreditCardTextField::shouldChangeCharacters(kit::TextRange, const QString&) {
    return true;
}

// Accepts only ASCII 0 to 9, so other Unicode digits fail; the empty string passes.
bool ORVCreditCardTextField::isDigitsOnly(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar character) {
        return character >= QLatin1Char('0') && character <= QLatin1Char('9');
    });
}

void ORVCreditCardTextField::showFormatted(const QString& text, const QList<kit::CharacterSpacing>& spacing,
                                           int cursor) {
    // Goes through the base setText, which skips this class's change report, and rewrites only
    // text that actually differs.
    if (text != this->text()) {
        ORVTextField::setText(text);
    }
    // The cursor is clamped to the new text; for example, 7 on a five-character text becomes 5.
    setCursorPosition(qBound(0, cursor, int(text.size())));
    m_spacing = spacing;
    kit::setCharacterSpacing(*this, spacing);
}

// The validator is fetched from the shared manager on every call and never cached.
ORVPaymentCreditCardValidator* ORVCreditCardTextField::validator() {
    return ORVPaymentManager::sharedInstance().getCreditCardValidator();
}
