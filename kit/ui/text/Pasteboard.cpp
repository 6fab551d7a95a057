/*
 * Maps the two modes onto the application clipboard's Clipboard and Selection modes. Where the
 * platform has no selection clipboard, reading the selection gives empty text and writing it does
 * nothing.
 */
#include "kit/ui/text/Pasteboard.h"

#include "kit/foundation/SharedRegistry.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kit {

namespace {

QClipboard::Mode clipboardMode(Pasteboard::Mode mode) {
    return mode == Pasteboard::Mode::Selection ? QClipboard::Selection : QClipboard::Clipboard;
}

} // namespace

Pasteboard& Pasteboard::shared() {
    // The instance comes from SharedRegistry, so whatever is registered there for Pasteboard is
    // what every caller gets.
    return SharedRegistry::instance().get<Pasteboard>();
}

bool Pasteboard::hasSelection() const {
    return QGuiApplication::clipboard()->supportsSelection();
}

QString Pasteboard::text(Mode mode) const {
    if (mode == Mode::Selection && !hasSelection()) {
        return {};
    }
    return QGuiApplication::clipboard()->text(clipboardMode(mode));
}

void Pasteboard::setText(const QString& text, Mode mode) {
    if (mode == Mode::Selection && !hasSelection()) {
        return;
    }
    QGuiApplication::clipboard()->setText(text, clipboardMode(mode));
}

} // namespace kit
