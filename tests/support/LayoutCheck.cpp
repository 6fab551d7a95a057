/*
 * Reads the laid-out widgets of a window into `LayoutFacts`, then compares the facts taken at two
 * window sizes to find layout faults. `read` walks every descendant and keeps the labels, buttons,
 * text fields and pictures that show something and are seen. For each it records a path key, its
 * frame, whether it lies wholly inside the window and clear of the keyboard, and whether a scroll
 * view can bring it into view. It also records labels hidden while their place shows, and button
 * titles or matched texts that are cut. `compare` reports items shown inside on the larger window
 * that the smaller one cannot show or scroll to, and labels shown at one size but hidden at the
 * other. Keys are built from class names plus object names or sibling indices, so the same widget
 * matches across two reads.
 */
#include "support/LayoutCheck.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/TextRenderer.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/text/KeyboardPanel.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace testsupport {

namespace {

/// Half a point either way is rounding, not a fault.
constexpr qreal kTolerance = 0.5;

// It returns empty for widgets that show nothing or are of no listed kind, and `read` skips those.
// A kit label counts only with text; a QLabel without text counts as a picture when it holds a
// pixmap.
QString kindOf(const QWidget& widget) {
    if (qobject_cast<const kit::Button*>(&widget) || qobject_cast<const QAbstractButton*>(&widget)) {
        return QStringLiteral("button");
    }
    if (const auto* label = qobject_cast<const kit::Label*>(&widget)) {
        // A label without text shows nothing.
        return label->text().isEmpty() && label->attributedText().isEmpty() ? QString()
                                                                            : QStringLiteral("label");
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (!label->text().isEmpty()) {
            return QStringLiteral("label");
        }
        return label->pixmap().isNull() ? QString() : QStringLiteral("picture");
    }
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
        qobject_cast<const QTextEdit*>(&widget)) {
        return QStringLiteral("text field");
    }
    if (const auto* picture = qobject_cast<const kit::ImageView*>(&widget)) {
        return picture->image().isNull() ? QString() : QStringLiteral("picture");
    }
    return {};
}

// An empty line edit gives its placeholder; text edits and pictures give no text.
QString textOf(const QWidget& widget) {
    if (const auto* button = qobject_cast<const kit::Button*>(&widget)) {
        return button->currentTitle();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const kit::Label*>(&widget)) {
        return label->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    }
    return {};
}

/// Class name, then the object name or else the place among the parent's children of that class.
QString stepOf(const QWidget& widget) {
    const char* className = widget.metaObject()->className();
    QString step = QString::fromLatin1(className);
    if (!widget.objectName().isEmpty()) {
        return step + u'#' + widget.objectName();
    }
    // Example: if the parent's earlier children are one widget of this class and one of another
    // class, the step ends in ":1". A widget without a parent gets ":0".
    int index = 0;
    if (const QWidget* parent = widget.parentWidget()) {
        for (const QObject* sibling : parent->children()) {
            if (sibling == &widget) {
                break;
            }
            if (sibling->isWidgetType() && qstrcmp(sibling->metaObject()->className(), className) == 0) {
                ++index;
            }
        }
    }
    return step + u':' + QString::number(index);
}

QString keyOf(const QWidget& widget, const QWidget& window) {
    // Steps run from just below the window down to the widget, joined by '/'. The window itself is
    // never a step.
    QStringList steps;
    for (const QWidget* step = &widget; step && step != &window; step = step->parentWidget()) {
        steps.prepend(stepOf(*step));
    }
    return steps.join(u'/');
}

QString describe(const QWidget& widget, const QString& kind, const QString& key) {
    // Whitespace runs are collapsed, and the text is cut to 40 characters so messages stay short.
    const QString text = textOf(widget).simplified();
    return text.isEmpty() ? QStringLiteral("%1 %2").arg(kind, key)
                          : QStringLiteral("%1 \"%2\" %3").arg(kind, text.left(40), key);
}

/// Seen: shown up to the window, not empty, not faded out.
bool isSeen(const QWidget& widget, const QWidget& window) {
    // Fading multiplies down the ancestors below the window: two ancestors at alpha 0.5 give 0.25,
    // which is then compared with the touch threshold.
    if (!widget.isVisibleTo(&window) || widget.width() <= 0 || widget.height() <= 0) {
        return false;
    }
    qreal alpha = 1;
    for (const QWidget* step = &widget; step && step != &window; step = step->parentWidget()) {
        alpha *= kit::WidgetAlpha::alpha(step);
    }
    return alpha >= kit::WidgetAlpha::kTouchThreshold;
}

/// The part of the widget its ancestors let show, in window coordinates.
QRect shownPart(const QWidget& widget, const QWidget& window) {
    // Each ancestor's rectangle clips the widget, and the window clips last, so a widget scrolled
    // out of its view gives an empty rectangle.
    QRect shown(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    for (const QWidget* step = widget.parentWidget(); step && step != &window; step = step->parentWidget()) {
        shown &= QRect(step->mapTo(&window, QPoint(0, 0)), step->size());
    }
    return shown & window.rect();
}

/// Whether offsets in [lowest, highest] bring [start, end) inside [viewStart, viewEnd): all of it
/// at once, or for what is longer than the view, each of its ends in turn.
bool reachableAlong(qreal start, qreal end, qreal viewStart, qreal viewEnd, qreal lowest, qreal highest) {
    const qreal showingEnd = end - viewEnd;       // the least offset that shows the end
    const qreal showingStart = start - viewStart; // the most offset that shows the start
    // The content is longer than the view when no single offset shows both ends. Example: content
    // [0,300) in view [0,100) gives showingEnd 200 and showingStart 0, so the range must reach
    // down to 0 and up to 200.
    if (showingEnd > showingStart) {
        return lowest <= showingStart + kTolerance && showingEnd <= highest + kTolerance;
    }
    // Example: content [150,180) in view [0,100) with offsets [0,200] gives 80 and 150. Then
    // max(80,0) = 80 is at most min(150,200), so an offset exists.
    return std::max(showingEnd, lowest) <= std::min(showingStart, highest) + kTolerance;
}

/// Whether the nearest scroll view holding `widget` can scroll it inside `room`, a part of the
/// window in its coordinates.
bool scrollsIntoView(const QWidget& widget, const QWidget& window, const QRect& room) {
    // Only the nearest kit scroll view counts; a scroll view further out is never tried.
    const kit::ScrollView* scroll = nullptr;
    for (const QWidget* step = widget.parentWidget(); step && step != &window; step = step->parentWidget()) {
        if ((scroll = qobject_cast<const kit::ScrollView*>(step))) {
            break;
        }
    }
    if (!scroll) {
        return false;
    }
    // `room` is moved into the scroll view's coordinates and cut by its bounds, so a
    // keyboard-reduced room also shrinks the usable view.
    const QRectF view =
        QRectF(scroll->rect()) & QRectF(room.translated(scroll->mapFrom(&window, QPoint(0, 0))));
    if (view.isEmpty()) {
        return false;
    }
    const QRectF content = scroll->contentRectOf(&widget);
    QPointF lowest = scroll->minimumContentOffset();
    QPointF highest = scroll->maximumContentOffset();
    // A scroll view that cannot scroll can only show what its current offset shows.
    if (!scroll->isScrollEnabled()) {
        lowest = highest = scroll->contentOffset();
    }
    // When the highest offset is below the lowest, as with content shorter than its view, the
    // range collapses to the lowest offset.
    highest = QPointF(std::max(lowest.x(), highest.x()), std::max(lowest.y(), highest.y()));
    return reachableAlong(content.left(), content.right(), view.left(), view.right(), lowest.x(),
                          highest.x()) &&
           reachableAlong(content.top(), content.bottom(), view.top(), view.bottom(), lowest.y(),
                          highest.y());
}

/// The keyboard's panel while it is up over the window; none while it is down.
const kit::KeyboardPanel* keyboardOf(const QWidget& window) {
    // The first panel that is shown and not clipped away counts as the keyboard.
    const QList<kit::KeyboardPanel*> panels = window.findChildren<kit::KeyboardPanel*>();
    for (const kit::KeyboardPanel* panel : panels) {
        if (panel->isVisibleTo(&window) && !shownPart(*panel, window).isEmpty()) {
            return panel;
        }
    }
    return nullptr;
}

/// The widget and its ancestors, the window first.
QList<const QWidget*> lineageOf(const QWidget& widget) {
    QList<const QWidget*> lineage;
    for (const QWidget* step = &widget; step; step = step->parentWidget()) {
        lineage.prepend(step);
    }
    return lineage;
}

/// Whether `upper` is drawn over `widget`: it lies inside it, or where their ancestors part, its
/// branch comes later among the shared parent's children (later children are stacked higher).
bool drawnOver(const QWidget& upper, const QWidget& widget) {
    const QList<const QWidget*> upperLineage = lineageOf(upper);
    const QList<const QWidget*> lineage = lineageOf(widget);
    // `shared` counts the leading ancestors the two lineages have in common.
    qsizetype shared = 0;
    while (shared < upperLineage.size() && shared < lineage.size() &&
           upperLineage[shared] == lineage[shared]) {
        ++shared;
    }
    // When one lineage holds the other, `upper` is over `widget` only if it lies inside it; the
    // same widget, or a widget inside `upper`, gives false.
    if (shared == lineage.size() || shared == upperLineage.size()) {
        return shared == lineage.size() && shared < upperLineage.size();
    }
    // Widgets under different top-level windows share nothing and are not stacked over each other.
    if (shared == 0) {
        return false;
    }
    // The branches are compared by their places among the last shared ancestor's children.
    const QObjectList& siblings = lineage[shared - 1]->children();
    return siblings.indexOf(upperLineage[shared]) > siblings.indexOf(lineage[shared]);
}

qreal widest(const QStringList& lines, const QFont& font) {
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    return width;
}

// The visible lines are compared with the title without whitespace, because wrapping can drop or
// move spaces.
QString withoutSpaces(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

/// A button shows its whole title inside its bounds, unless it shows none (a collapsed pill
/// fades its title out).
QString cutTitle(const kit::Button& button, const QString& description) {
    const bool attributed = !button.currentAttributedTitle().isEmpty();
    const QString title = attributed ? button.currentAttributedTitle().string() : button.currentTitle();
    // An empty title, or a plain title whose colour is fully transparent, shows nothing and cannot
    // be cut.
    if (title.trimmed().isEmpty() || (!attributed && button.currentTitleColor().alpha() == 0)) {
        return {};
    }
    const QRectF room = button.contentLayout(QRectF(button.rect())).titleRect;
    // Middle truncation makes a title that does not fit come back as lines that differ from the
    // title.
    const kit::TextStyle style{button.font(), button.currentTitleColor(), button.titleAlignment(),
                               button.titleNumberOfLines(), kit::TextStyle::LineBreakMode::TruncateMiddle};
    const QStringList lines = kit::TextRenderer::visibleLines(title, style, room.width());
    // The title is whole when the lines hold all its characters, the widest line fits the title
    // rectangle, and that rectangle stays within the button's width.
    const bool whole = withoutSpaces(lines.join(QString())) == withoutSpaces(title) &&
                       widest(lines, button.font()) <= room.width() + kTolerance &&
                       room.left() >= -kTolerance && room.right() <= button.width() + kTolerance;
    if (whole) {
        return {};
    }
    if (room.width() <= 0) {
        return QStringLiteral("%1 leaves its title no room in %2 points")
            .arg(description)
            .arg(button.width());
    }
    return QStringLiteral("%1 shows \"%2\" of its title in %3 points")
        .arg(description, lines.join(u' '))
        .arg(button.width());
}

} // namespace

// Each pattern must capture, in group 1, the part of a label's text that has to stay visible
// whole.
LayoutCheck::LayoutCheck(QList<QRegularExpression> wholeTexts) : m_wholeTexts(std::move(wholeTexts)) {}

QRegularExpression LayoutCheck::maskedCardNumber() {
    // It matches one or more mask characters, optional spaces, and four digits at the end, and
    // captures the four digits.
    return QRegularExpression(QStringLiteral("[*\\x{2022}]+\\s*(\\d{4})\\s*$"));
}

LayoutFacts LayoutCheck::read(const QWidget& window) const {
    LayoutFacts facts;
    facts.window = window.size();
    // A button or text field the keyboard covers is not shown: only what lies above it is.
    const kit::KeyboardPanel* keyboard = keyboardOf(window);
    const QRect keyboardFrame = keyboard ? shownPart(*keyboard, window) : QRect();
    // While the keyboard is up, the room above it runs from the window's top down to the
    // keyboard's top edge.
    const QRect aboveKeyboard = keyboard ? QRect(0, 0, window.width(), keyboardFrame.top()) : window.rect();
    // `findChildren` is recursive, so every descendant is visited, not only the direct children.
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        const QString kind = kindOf(*widget);
        // Hidden by its own choice, where its place is shown: a row the table keeps out of view
        // or a screen that is not up hides its labels along with it.
        if (kind == QStringLiteral("label") && widget->isHidden() && widget->parentWidget() &&
            (widget->parentWidget() == &window || widget->parentWidget()->isVisibleTo(&window))) {
            const QString key = keyOf(*widget, window);
            facts.hiddenLabels.insert(key, describe(*widget, kind, key));
            continue;
        }
        if (kind.isEmpty() || !isSeen(*widget, window)) {
            continue;
        }
        const bool control = kind == QStringLiteral("button") || kind == QStringLiteral("text field");
        // Only buttons and text fields can be under the keyboard, and only when the keyboard is
        // stacked over them.
        const bool covered = control && keyboard && drawnOver(*keyboard, *widget);
        LayoutFacts::Item item;
        item.key = keyOf(*widget, window);
        item.kind = kind;
        item.description = describe(*widget, kind, item.key);
        item.frame = QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        item.underKeyboard = covered && item.frame.intersects(keyboardFrame);
        // An item is inside when it is clear of the keyboard, lies wholly within the window, and
        // is not clipped away by its ancestors.
        item.inside = !item.underKeyboard && window.rect().contains(item.frame) &&
                      !shownPart(*widget, window).isEmpty();
        item.reachable =
            item.inside || scrollsIntoView(*widget, window, covered ? aboveKeyboard : window.rect());
        facts.items.append(item);

        if (const auto* button = qobject_cast<const kit::Button*>(widget)) {
            const QString cut = cutTitle(*button, item.description);
            if (!cut.isEmpty()) {
                facts.cutTexts.append(cut);
            }
        }
        if (const auto* label = qobject_cast<const kit::Label*>(widget)) {
            for (const QRegularExpression& pattern : m_wholeTexts) {
                const QRegularExpressionMatch match = pattern.match(label->text());
                if (!match.hasMatch()) {
                    continue;
                }
                const QString part = match.captured(1);
                const QStringList lines = label->visibleLines();
                // Example: a label reading four mask characters and 1234 under `maskedCardNumber`
                // gives part "1234". It is cut when no visible line holds it, or when the line
                // holding it is wider than the label.
                const auto holding = std::find_if(lines.begin(), lines.end(),
                                                  [&](const QString& line) { return line.contains(part); });
                if (holding == lines.end() ||
                    widest({*holding}, label->font()) > label->width() + kTolerance) {
                    facts.cutTexts.append(
                        QStringLiteral("%1 shows \"%2\" in %3 points, not the whole \"%4\"")
                            .arg(item.description, lines.join(u' '), QString::number(label->width()), part));
                }
            }
        }
    }
    return facts;
}

QStringList LayoutCheck::compare(const LayoutFacts& larger, const LayoutFacts& smaller) {
    // Duplicate keys keep one item; only whether a key is shown inside matters.
    QHash<QString, const LayoutFacts::Item*> shownInside;
    for (const LayoutFacts::Item& item : larger.items) {
        if (item.inside) {
            shownInside.insert(item.key, &item);
        }
    }
    QStringList faults;
    for (const LayoutFacts::Item& item : smaller.items) {
        // Only items that the larger window shows inside but the smaller one can neither show nor
        // scroll to are faults.
        if (item.reachable || !shownInside.contains(item.key)) {
            continue;
        }
        const QRect& frame = item.frame;
        const QString where = QStringLiteral("%1 the %2x%3 window")
                                  .arg(item.underKeyboard ? QStringLiteral("under the keyboard of")
                                                          : QStringLiteral("partly outside"))
                                  .arg(smaller.window.width())
                                  .arg(smaller.window.height());
        faults.append(QStringLiteral("%1 lies at (%2,%3 %4x%5), %6 and out of reach of any scroll view")
                          .arg(item.description)
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(where));
    }
    // Rows of one kind share their keys: a key both shown and hidden on one phone tells nothing.
    const auto showsLabel = [](const LayoutFacts& facts, const QString& key) {
        return std::any_of(facts.items.begin(), facts.items.end(), [&key](const LayoutFacts::Item& item) {
            return item.kind == QStringLiteral("label") && item.key == key;
        });
    };
    // A label is reported when `showing` shows it and never hides it, while `hiding` hides it and
    // shows no label under that key.
    const auto shownAndHidden = [&faults, &showsLabel](const LayoutFacts& showing,
                                                       const LayoutFacts& hiding) {
        for (const LayoutFacts::Item& item : showing.items) {
            if (item.kind == QStringLiteral("label") && !showing.hiddenLabels.contains(item.key) &&
                hiding.hiddenLabels.contains(item.key) && !showsLabel(hiding, item.key)) {
                faults.append(QStringLiteral("%1 is shown at %2x%3 and hidden at %4x%5")
                                  .arg(item.description)
                                  .arg(showing.window.width())
                                  .arg(showing.window.height())
                                  .arg(hiding.window.width())
                                  .arg(hiding.window.height()));
            }
        }
    };
    // It runs both ways, so a label hidden only on the larger window is found as well.
    shownAndHidden(larger, smaller);
    shownAndHidden(smaller, larger);
    return faults;
}

} // namespace testsupport
