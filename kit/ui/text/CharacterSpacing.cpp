#include "kit/ui/text/CharacterSpacing.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextCharFormat>

namespace kit {

void setCharacterSpacing(QLineEdit& field, const QList<CharacterSpacing>& spacing) {
    // A line edit takes character formats for its layout only from an input-method event; one
    // that commits nothing and composes nothing changes neither the text nor the cursor. Its
    // format positions count from the cursor.
    const int cursor = field.cursorPosition();
    const int length = int(field.text().size());
    QList<QInputMethodEvent::Attribute> formats;
    for (const CharacterSpacing& room : spacing) {
        if (room.index < 0 || room.index >= length || room.points == 0) {
            continue;
        }
        QTextCharFormat format;
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(room.points);
        formats.append(
            QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, room.index - cursor, 1, format));
    }
    QInputMethodEvent event(QString(), formats);
    QCoreApplication::sendEvent(&field, &event);
}

} // namespace kit
