/*
 * Runs a text field with a floating placeholder carried by two labels: a large one lying in the
 * field while it is empty and unfocused, and a small one above the text otherwise. setupTextField,
 * reached once from initWithFrame or awakeFromNib, connects the edit signals, styles the field,
 * marks it required and creates the labels. Focus changes, setText and setPlaceholder all end in
 * placeholderTopEnabled, which swaps the labels and re-applies the text insets. displayError
 * colours the text and labels and shakes the field until clearError restores them.
 */
#include "ui/text/ORVTextField.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/NSString_OrvantaLibrary.h"
#include "kit/ui/controls/Label.h"
#include "ui/extensions/ORVAnimationHelper.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/text/ORVTextFieldDelegate.h"
#include "ui/text/ORVTextFieldSetup.h"

#include <QEvent>

namespace {
constexpr int kTopLabelHeight = 16;
constexpr qreal kTopLabelFontSize = 11;

/// The top label across the field, a little above its middle; the main label over the whole
/// field.
void placePlaceholderLabels(const ORVTextField& field) {
    const QRect bounds = field.rect();
    if (kit::Label* top = field.placeholderLabelTop()) {
        // The small label sits 17 above the vertical middle, so a 50-high field puts it at y 8; a
        // field shorter than 34 puts it at the top instead.
        const int centredTop = bounds.height() / 2 - 17;
        top->setGeometry(bounds.x(), centredTop > -1 ? centredTop : bounds.y(), bounds.width(),
                         kTopLabelHeight);
    }
    if (kit::Label* main = field.placeholderLabelMain()) {
        main->setGeometry(bounds);
    }
}

/// Places the labels again whenever the field is resized: a field from a layout is set up
/// before the layout gives it its size.
class PlaceholderLabelsFollower : public QObject {
public:
    // Parented to the field, so it is deleted together with the field.
    explicit PlaceholderLabelsFollower(ORVTextField& field) : QObject(&field) {
        field.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // Returning false lets the field still handle its own resize.
            placePlaceholderLabels(static_cast<const ORVTextField&>(*watched));
        }
        return false;
    }
};
} // namespace

ORVTextField::ORVTextField(QWidget* parent) : kit::TextField(parent) {}

ORVTextField::~ORVTextField() {
    disconnect(this, nullptr, this, nullptr);
    kit::TextField::setDelegate(std::weak_ptr<kit::TextFieldDelegate>());
}

void ORVTextField::init() {
    initWithFrame(QRect());
}

void ORVTextField::initWithFrame(const QRect& frame, qreal fontSize) {
    setGeometry(frame);
    setupTextField(fontSize);
}

void ORVTextField::awakeFromNib() {
    setupTextField(font().pixelSize() > 0 ? font().pixelSize() : kDefaultFontSize);
}

void ORVTextField::setupTextField(qreal fontSize) {
    if (m_setUp) {
        return;
    }
    m_setUp = true;
    connect(this, &kit::TextField::editingChanged, this, &ORVTextField::editingChanged);
    connect(this, &kit::TextField::editingDidEnd, this, &ORVTextField::editingDidEnd);
    ORVTextFieldSetup::applyStandardStyle(*this, fontSize);
    // Every field set up here starts required, so validate fails while it is empty.
    m_required = true;
    setupPlaceholderLabels();
    // The base class's placeholder may have been filled by a layout; setPlaceholder moves it onto
    // the labels and empties the base one.
    const QString fromLayout = kit::TextField::placeholder();
    if (!fromLayout.isEmpty()) {
        setPlaceholder(fromLayout);
    }
}

void ORVTextField::setupPlaceholderLabels() {
    const QColor light = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight);

    auto* top = new kit::Label(this);
    // The small label starts hidden; only placeholderTopEnabled shows it.
    top->setVisible(false);
    top->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kTopLabelFontSize));
    top->setTextColor(light);
    top->setLineBreakMode(kit::TextStyle::LineBreakMode::TruncateTail);
    top->setAttribute(Qt::WA_TransparentForMouseEvents);
    setPlaceholderLabelTop(top);

    auto* main = new kit::Label(this);
    main->setFont(font());
    main->setTextColor(light);
    main->setLineBreakMode(kit::TextStyle::LineBreakMode::TruncateTail);
    main->setAttribute(Qt::WA_TransparentForMouseEvents);
    setPlaceholderLabelMain(main);
    placePlaceholderLabels(*this);
    new PlaceholderLabelsFollower(*this);
}

void ORVTextField::placeholderTopEnabled(bool enabled) {
    m_placeholderTopEnabled = enabled;
    if (m_placeholderLabelTop) {
        m_placeholderLabelTop->setVisible(enabled);
    }
    if (m_placeholderLabelMain) {
        m_placeholderLabelMain->setVisible(!enabled);
    }
    setTextInsets(textInsets()); // the text rectangle follows the label
}

std::shared_ptr<ORVTextFieldDelegate> ORVTextField::delegate() const {
    return std::dynamic_pointer_cast<ORVTextFieldDelegate>(kit::TextField::delegate());
}

void ORVTextField::setDelegate(const std::weak_ptr<ORVTextFieldDelegate>& delegate) {
    kit::TextField::setDelegate(std::weak_ptr<kit::TextFieldDelegate>(delegate.lock()));
}

bool ORVTextField::becomeFirstResponder() {
    // The label floats before focus is requested; if focus is refused, updateLabelState sets it
    // again from the text.
    placeholderTopEnabled(true);
    const bool focused = kit::TextField::becomeFirstResponder();
    if (!focused) {
        updateLabelState();
    }
    return focused;
}

bool ORVTextField::resignFirstResponder() {
    const bool resigned = kit::TextField::resignFirstResponder();
    // Once focus has left, an empty field lets the placeholder drop back into the field.
    if (resigned) {
        updateLabelState();
    }
    return resigned;
}

void ORVTextField::setText(const QString& text) {
    kit::TextField::setText(text);
    // Until a placeholder is set the labels have no text, so the label state is left alone.
    if (!m_placeholderText.isEmpty()) {
        updateLabelState();
    }
}

QString ORVTextField::placeholder() const {
    return m_placeholderText;
}

void ORVTextField::setPlaceholder(const QString& placeholder) {
    m_placeholderText = placeholder;
    if (m_placeholderLabelTop) {
        m_placeholderLabelTop->setText(placeholder);
    }
    if (m_placeholderLabelMain) {
        m_placeholderLabelMain->setText(placeholder);
    }
    // The base placeholder is emptied so that only the labels show the text.
    kit::TextField::setPlaceholder(QString());
    // A text given before the placeholder is shown under the small label, not under the
    // placeholder lying in the field.
    placeholderTopEnabled(hasTextOrIsFirstResponder());
}

QRectF ORVTextField::editingRectForBounds(const QRectF& bounds) const {
    // Editing text sits kFloatingLabelRoom lower, leaving room for the small label above it.
    return bounds.adjusted(0, kFloatingLabelRoom, 0, 0);
}

QRectF ORVTextField::textRectForBounds(const QRectF& bounds) const {
    // While the large label lies in the field the text uses the platform rectangle; once the label
    // floats, the text moves down like the editing text.
    return m_placeholderTopEnabled ? editingRectForBounds(bounds) : kit::TextField::textRectForBounds(bounds);
}

bool ORVTextField::isEmpty() const {
    return NSString_OrvantaLibrary::isNullOrEmpty(text());
}

bool ORVTextField::validate() const {
    // Fails only for a required field whose text is empty.
    return !(m_required && isEmpty());
}

bool ORVTextField::hasTextOrIsFirstResponder() const {
    return isFirstResponder() || !isEmpty();
}

void ORVTextField::displayErrorAndBecomeFirstResponder() {
    becomeFirstResponder();
    displayError();
}

void ORVTextField::displayError() {
    m_displayingError = true;
    const QColor error = ORVBrandColor::color(&OrvantaLibraryDelegate::alertHeaderBackgroundColorError);
    setTextColor(error);
    setLabelColors(error);
    ORVAnimationHelper::shakeView(this);
}

void ORVTextField::clearError() {
    // Does nothing unless displayError ran, so colours set elsewhere are not replaced by the
    // brand's dark and light text colours.
    if (!m_displayingError) {
        return;
    }
    setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    setLabelColors(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight));
    m_displayingError = false;
}

void ORVTextField::editingChanged() {
    if (const auto watcher = delegate()) {
        watcher->textFieldDidChange(*this);
    }
}

void ORVTextField::editingDidEnd() {
    setTextInsets(textInsets());
    update();
}

void ORVTextField::updateLabelState() {
    // Shows the small label when there is text and the large one when it is empty; focus is not
    // considered here.
    placeholderTopEnabled(!text().isEmpty());
}

void ORVTextField::setLabelColors(const QColor& color) {
    if (m_placeholderLabelTop) {
        m_placeholderLabelTop->setTextColor(color);
    }
    if (m_placeholderLabelMain) {
        m_placeholderLabelMain->setTextColor(color);
    }
}
