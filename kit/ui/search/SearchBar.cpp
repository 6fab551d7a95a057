/*
 * Builds a grey band holding a search field and, when asked, a cancel button to its right, and
 * relays everything the field and the button do to the bar's weakly held delegate and then to the
 * bar's signals. A private field delegate answers the field's questions by asking the bar's
 * delegate, while text changes and cancel taps arrive through signal connections made in the
 * constructor. The bar places its parts itself, on construction, on every resize and whenever the
 * cancel button is shown or hidden.
 */
#include "kit/ui/search/SearchBar.h"

#include "kit/ui/Font.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/search/SearchBarDelegate.h"
#include "kit/ui/search/SearchField.h"
#include "kit/ui/text/TextFieldDelegate.h"

#include <QResizeEvent>

namespace kit {

namespace {

// The margin pads both ends of the bar, and the gap separates the field from the cancel button
// when it shows.
constexpr int kMargin = 8;
constexpr int kFieldHeight = 28;
constexpr int kCancelGap = 6;

} // namespace

/// Passes the search field's questions and news on to the search bar's delegate.
class SearchBar::FieldDelegate : public TextFieldDelegate {
public:
    // The bar is held through a QPointer, so each method below checks that the bar still exists
    // before it reaches the bar's delegate or signals.
    explicit FieldDelegate(SearchBar& bar) : m_bar(&bar) {}

    // A question answers yes when the bar is gone or has no delegate, as with every question
    // below.
    bool textFieldShouldBeginEditing(TextField&) override {
        const auto watcher = m_bar ? m_bar->delegate() : nullptr;
        return !watcher || watcher->searchBarShouldBeginEditing(*m_bar);
    }
    // The delegate hears first, then the signal goes out; a search display controller listens to
    // that signal.
    void textFieldDidBeginEditing(TextField&) override {
        if (const auto watcher = m_bar ? m_bar->delegate() : nullptr) {
            watcher->searchBarTextDidBeginEditing(*m_bar);
        }
        if (m_bar) {
            Q_EMIT m_bar->textDidBeginEditing();
        }
    }
    bool textFieldShouldEndEditing(TextField&) override {
        const auto watcher = m_bar ? m_bar->delegate() : nullptr;
        return !watcher || watcher->searchBarShouldEndEditing(*m_bar);
    }
    void textFieldDidEndEditing(TextField&) override {
        if (const auto watcher = m_bar ? m_bar->delegate() : nullptr) {
            watcher->searchBarTextDidEndEditing(*m_bar);
        }
        if (m_bar) {
            Q_EMIT m_bar->textDidEndEditing();
        }
    }
    bool textFieldShouldChangeCharactersInRange(TextField&, TextRange range,
                                                const QString& replacement) override {
        const auto watcher = m_bar ? m_bar->delegate() : nullptr;
        return !watcher || watcher->searchBarShouldChangeTextInRange(*m_bar, range, replacement);
    }
    // The return key always answers true, whatever the delegate does with the search button news.
    bool textFieldShouldReturn(TextField&) override {
        if (const auto watcher = m_bar ? m_bar->delegate() : nullptr) {
            watcher->searchBarSearchButtonClicked(*m_bar);
        }
        if (m_bar) {
            Q_EMIT m_bar->searchButtonClicked();
        }
        return true;
    }

private:
    QPointer<SearchBar> m_bar;
};

SearchBar::SearchBar(QWidget* parent)
    : View(parent), m_fieldDelegate(std::make_shared<FieldDelegate>(*this)), m_field(new SearchField(this)),
      m_cancelButton(new Button(this)) {
    setBackgroundColor(QColor(201, 201, 206));
    // The bar keeps the shared pointer to this delegate, so it lives as long as the bar. It is
    // built before the field because it is declared before it.
    m_field->setDelegate(m_fieldDelegate);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setTitle(QStringLiteral("Cancel"));
    m_cancelButton->setFont(Font::systemFontOfSize(17));
    // The title starts in the default tint, and setTintColor keeps the two in step afterwards.
    m_cancelButton->setTitleColor(m_tintColor, Control::Normal);
    m_cancelButton->hide();
    // Each edit reads the field's current text once, so the delegate and the signal get the same
    // string.
    connect(m_field, &TextField::editingChanged, this, [this] {
        const QString searchText = m_field->text();
        if (const auto watcher = delegate()) {
            watcher->searchBarTextDidChange(*this, searchText);
        }
        Q_EMIT textDidChange(searchText);
    });
    connect(m_cancelButton, &Control::touchUpInside, this, [this] {
        if (const auto watcher = delegate()) {
            watcher->searchBarCancelButtonClicked(*this);
        }
        Q_EMIT cancelButtonClicked();
    });
    // The bar starts at its size hint so that the first layout has a real width to divide.
    resize(320, kHeight);
    layoutParts();
}

SearchBar::~SearchBar() = default;

QString SearchBar::text() const {
    return m_field->text();
}

void SearchBar::setText(const QString& text) {
    m_field->setText(text);
}

QString SearchBar::placeholder() const {
    return m_field->placeholder();
}

void SearchBar::setPlaceholder(const QString& placeholder) {
    m_field->setPlaceholder(placeholder);
}

void SearchBar::setTintColor(const QColor& color) {
    m_tintColor = color;
    m_cancelButton->setTitleColor(color, Control::Normal);
}

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
    (void)animated;
    m_showsCancelButton = shows;
    m_cancelButton->setVisible(shows);
    // Relaid so that the field grows back over the button's room or gives it up.
    layoutParts();
}

TextField* SearchBar::searchField() const {
    return m_field;
}

bool SearchBar::becomeFirstResponder() {
    return m_field->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder() {
    return m_field->resignFirstResponder();
}

bool SearchBar::isFirstResponder() const {
    return m_field->isFirstResponder();
}

void SearchBar::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutParts();
}

// With a width of 320, a height of 44 and a cancel hint of 60, the button sits at x 252 and is 60
// wide. The field starts at x 8 and is 238 wide (320 − 16 − 66), at y 8 ((44 − 28) / 2). On a very
// narrow bar, std::max keeps the field width from going negative.
void SearchBar::layoutParts() {
    int fieldWidth = width() - 2 * kMargin;
    if (m_showsCancelButton) {
        const int cancelWidth = m_cancelButton->sizeHint().width();
        m_cancelButton->setGeometry(width() - kMargin - cancelWidth, 0, cancelWidth, height());
        fieldWidth -= cancelWidth + kCancelGap;
    }
    m_field->setGeometry(kMargin, (height() - kFieldHeight) / 2, std::max(0, fieldWidth), kFieldHeight);
}

} // namespace kit
