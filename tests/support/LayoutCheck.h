#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

/// What a screen shows where: its visible buttons, labels, text fields and pictures, each with
/// its frame in the window, and the labels with a text it hides, read when the screen is shot so
/// that two phones can be compared.
struct LayoutFacts {
    struct Item {
        /// The widget's path from the window (class and object names, or the place among
        /// siblings of its class), the same on every phone.
        QString key;
        /// "button", "label", "text field" or "picture".
        QString kind;
        /// Its kind and text, for messages.
        QString description;
        QRect frame;
        /// A button or text field the keyboard covers, in part or whole.
        bool underKeyboard = false;
        /// Its whole frame lies inside the window, and not under the keyboard.
        bool inside = false;
        /// It is inside, or a scroll view holding it can bring it there (above the keyboard, for a
        /// button or text field the keyboard is drawn over).
        bool reachable = false;
    };

    QSize window;
    QList<Item> items;
    /// The labels with a text that are hidden where their place is shown, by key, with their
    /// descriptions.
    QHash<QString, QString> hiddenLabels;
    /// One message per text that must show whole and does not.
    QStringList cutTexts;
};

/// The layout check of the screenshot walk: a screen on a smaller phone must keep in reach
/// whatever the larger phone shows inside its window (a button or text field under the keyboard
/// is not shown), must show the labels the larger phone shows and hide those it hides, and must
/// show whole the texts a person needs whole. A button's title is always one (unless it is faded out); a
/// label's are the first captures of the patterns the check is given (by default the last four digits of a
/// masked card number).
class LayoutCheck {
public:
    explicit LayoutCheck(QList<QRegularExpression> wholeTexts = {maskedCardNumber()});

    /// "**** **** **** 4242": the captured last four digits.
    static QRegularExpression maskedCardNumber();

    /// Reads the facts of `window`, the top-level widget that is shot.
    LayoutFacts read(const QWidget& window) const;

    /// The faults of the smaller phone's screen: each button, label, text field or picture the
    /// larger phone shows inside its window that the smaller one puts partly outside its own (or
    /// a button or text field under the keyboard), where no scroll view holding it can bring it
    /// into view (above the keyboard); and each label with a text that one phone shows and the
    /// other hides. What lies outside on both is left there on purpose (a closed side menu, a
    /// button waiting below the screen or under the keyboard).
    static QStringList compare(const LayoutFacts& larger, const LayoutFacts& smaller);

private:
    QList<QRegularExpression> m_wholeTexts;
};

} // namespace testsupport
