/*
 * Draws a phone-style keyboard chosen by the current traits. The letter layout has three letter
 * rows, shift and delete, and a bottom row of 123, space and return, with @ and . added for email
 * inputs; the alternative is a twelve-key number pad. Each paint rebuilds the key rectangles from
 * the widget's current size through letterKeys or numberPadKeys and draws them with drawKey, so no
 * layout is stored between paints. Mouse presses and releases are accepted and do nothing else.
 */
#include "kit/ui/text/KeyboardPanel.h"

#include "kit/ui/Font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {

const QColor kBackground(209, 212, 217);
const QColor kLetterKey(Qt::white);
const QColor kFunctionKey(171, 178, 188);
const QColor kActionKey(0, 122, 255);
const QColor kKeyShadow(136, 138, 142);
const QColor kTitle(Qt::black);

constexpr double kSideMargin = 3;
constexpr double kKeyGap = 6;
constexpr double kRowGap = 12;
constexpr double kTopMargin = 10;
constexpr double kKeyHeight = 42;

} // namespace

KeyboardPanel::KeyboardPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("keyboard"));
    // The paint event fills the whole rectangle before drawing keys, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardPanel::setTraits(const TextInputTraits& traits) {
    m_traits = traits;
    // The traits choose the layout and key titles, so any change repaints the panel.
    update();
}

QString KeyboardPanel::returnKeyTitle(TextInputTraits::ReturnKeyType type) {
    using Type = TextInputTraits::ReturnKeyType;
    switch (type) {
    case Type::Go:
        return QStringLiteral("Go");
    case Type::Google:
    case Type::Search:
    case Type::Yahoo:
        return QStringLiteral("Search");
    case Type::Join:
        return QStringLiteral("Join");
    case Type::Next:
        return QStringLiteral("Next");
    case Type::Route:
        return QStringLiteral("Route");
    case Type::Send:
        return QStringLiteral("Send");
    case Type::Done:
        return QStringLiteral("Done");
    case Type::EmergencyCall:
        return QStringLiteral("Emergency");
    case Type::Default:
        break;
    }
    // Default ends up here and gets the lowercase title, as does any value the switch does not
    // name.
    return QStringLiteral("return");
}

std::vector<KeyboardPanel::Key> KeyboardPanel::letterKeys() const {
    std::vector<Key> keys;
    // Ten keys and nine gaps span the top row between the side margins; for a width of 375 the
    // unit is (375 - 6 - 54) / 10 = 31.5.
    const double unit = (width() - 2 * kSideMargin - 9 * kKeyGap) / 10.0;
    const auto row = [&](const QString& letters, double y, double indent) {
        double x = kSideMargin + indent;
        for (const QChar letter : letters) {
            keys.push_back({QRectF(x, y, unit, kKeyHeight), QString(letter), {}, KeyStyle::Letter});
            x += unit + kKeyGap;
        }
    };
    const double rowStep = kKeyHeight + kRowGap;
    row(QStringLiteral("QWERTYUIOP"), kTopMargin, 0);
    // The second row is indented half a key step and the third one and a half, which centres nine
    // and seven keys under the ten above.
    row(QStringLiteral("ASDFGHJKL"), kTopMargin + rowStep, (unit + kKeyGap) / 2);
    row(QStringLiteral("ZXCVBNM"), kTopMargin + 2 * rowStep, 1.5 * (unit + kKeyGap));

    // Shift and delete share the third row with ZXCVBNM, each 1.3 units wide and anchored to the
    // left and right margins.
    const double wide = 1.3 * unit;
    const double third = kTopMargin + 2 * rowStep;
    keys.push_back(
        {QRectF(kSideMargin, third, wide, kKeyHeight), QStringLiteral("⇧"), {}, KeyStyle::Function});
    keys.push_back({QRectF(width() - kSideMargin - wide, third, wide, kKeyHeight),
                    QStringLiteral("⌫"),
                    {},
                    KeyStyle::Function});

    const double bottom = kTopMargin + 3 * rowStep;
    const bool email = m_traits.keyboardType == TextInputTraits::KeyboardType::EmailAddress;
    // Return spans two units plus the gap between them, against the right margin, and space takes
    // what is left. At width 375: return is 69 wide at x 303, space starts at 49.95 and is 247.05
    // wide.
    const double returnWidth = 2 * unit + kKeyGap;
    double x = kSideMargin;
    keys.push_back({QRectF(x, bottom, wide, kKeyHeight), QStringLiteral("123"), {}, KeyStyle::Function});
    x += wide + kKeyGap;
    const double returnX = width() - kSideMargin - returnWidth;
    if (email) {
        keys.push_back({QRectF(x, bottom, unit, kKeyHeight), QStringLiteral("@"), {}, KeyStyle::Letter});
        x += unit + kKeyGap;
        // In the email layout, @ and . each take one unit beside space, so space loses two units
        // and two gaps.
        const double spaceWidth = returnX - kKeyGap - unit - kKeyGap - x;
        keys.push_back(
            {QRectF(x, bottom, spaceWidth, kKeyHeight), QStringLiteral("space"), {}, KeyStyle::Letter});
        x += spaceWidth + kKeyGap;
        keys.push_back({QRectF(x, bottom, unit, kKeyHeight), QStringLiteral("."), {}, KeyStyle::Letter});
    } else {
        keys.push_back({QRectF(x, bottom, returnX - kKeyGap - x, kKeyHeight),
                        QStringLiteral("space"),
                        {},
                        KeyStyle::Letter});
    }
    // Any return key type other than Default is drawn in the action colour with a white title.
    const bool action = m_traits.returnKeyType != TextInputTraits::ReturnKeyType::Default;
    keys.push_back({QRectF(returnX, bottom, returnWidth, kKeyHeight),
                    returnKeyTitle(m_traits.returnKeyType),
                    {},
                    action ? KeyStyle::Action : KeyStyle::Function});
    return keys;
}

std::vector<KeyboardPanel::Key> KeyboardPanel::numberPadKeys() const {
    static const char* const titles[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "⌫"};
    static const char* const letters[] = {"",     "ABC", "DEF",  "GHI", "JKL", "MNO",
                                          "PQRS", "TUV", "WXYZ", "",    "",    ""};
    std::vector<Key> keys;
    const double gap = 1;
    // Three columns with one-pixel gaps fill the width exactly, and four rows, each with a gap
    // above, fill the height. The last column ends at 3 times keyWidth plus 2, which equals the
    // width.
    const double keyWidth = (width() - 2 * gap) / 3.0;
    const double keyHeight = (height() - 4 * gap) / 4.0;
    for (int index = 0; index < 12; ++index) {
        const int column = index % 3;
        const int line = index / 3;
        const QRectF rect(column * (keyWidth + gap), gap + line * (keyHeight + gap), keyWidth, keyHeight);
        QString title = QString::fromUtf8(titles[index]);
        // The bottom-left key is blank on a plain number pad, shows +*# on a phone pad and shows
        // the decimal point on a decimal pad.
        if (index == 9 && m_traits.keyboardType == TextInputTraits::KeyboardType::PhonePad) {
            title = QStringLiteral("+*#");
        } else if (index == 9 && m_traits.keyboardType == TextInputTraits::KeyboardType::DecimalPad) {
            title = QStringLiteral(".");
        }
        // The blank key and delete are Function keys; drawKey leaves the blank one unfilled, so
        // the background shows through there.
        const bool blank = index == 9 && title.isEmpty();
        keys.push_back({rect, title, QString::fromLatin1(letters[index]),
                        (blank || index == 11) ? KeyStyle::Function : KeyStyle::Letter});
    }
    return keys;
}

void KeyboardPanel::drawKey(QPainter& painter, const Key& key) const {
    const bool pad = m_traits.usesNumberPad();
    // Pad keys are square and shadowless. Letter keys get rounded corners and a shadow copy drawn
    // one pixel lower, underneath the key.
    const double radius = pad ? 0 : 5;
    QPainterPath shape;
    shape.addRoundedRect(key.rect, radius, radius);
    if (!pad) {
        painter.fillPath(shape.translated(0, 1), kKeyShadow);
    }
    const QColor fill = key.style == KeyStyle::Action     ? kActionKey
                        : key.style == KeyStyle::Function ? kFunctionKey
                                                          : kLetterKey;
    if (!(pad && key.style == KeyStyle::Function && key.title.isEmpty())) {
        painter.fillPath(shape, fill);
    }
    painter.setPen(key.style == KeyStyle::Action ? QColor(Qt::white) : kTitle);
    // Multi-character titles such as space, 123 or Search use a smaller font, while delete and +*#
    // count as single symbols.
    const bool word =
        key.title.size() > 1 && key.title != QStringLiteral("⌫") && key.title != QStringLiteral("+*#");
    // Pad keys with letters draw the digit in the upper part and the letters in a small bold line
    // below it.
    if (pad && !key.subtitle.isEmpty()) {
        painter.setFont(Font::systemFontOfSize(26));
        painter.drawText(key.rect.adjusted(0, 0, 0, -14), Qt::AlignCenter, key.title);
        painter.setFont(Font::boldSystemFontOfSize(10));
        painter.drawText(key.rect.adjusted(0, 26, 0, 0), Qt::AlignCenter, key.subtitle);
        return;
    }
    painter.setFont(word ? Font::systemFontOfSize(16) : Font::systemFontOfSize(pad ? 26 : 22));
    painter.drawText(key.rect, Qt::AlignCenter, key.title);
}

void KeyboardPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // On the pad, the shadow colour as background shows between the keys as the one-pixel grid
    // lines.
    painter.fillRect(rect(), m_traits.usesNumberPad() ? kKeyShadow : kBackground);
    for (const Key& key : m_traits.usesNumberPad() ? numberPadKeys() : letterKeys()) {
        drawKey(painter, key);
    }
}

void KeyboardPanel::mousePressEvent(QMouseEvent* event) {
    // Accepting keeps the press from passing to the widgets beneath the panel.
    event->accept();
}

void KeyboardPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace kit
