#pragma once

#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/text/Pasteboard.h"

#include <map>

namespace testsupport {

/// A pasteboard in memory that has a selection clipboard, as X11 does, whatever the platform
/// the tests run on. `install` puts a new one in place of the shared one until the test ends.
class MemoryPasteboard : public kit::Pasteboard {
public:
    static MemoryPasteboard& install() {
        auto pasteboard = std::make_unique<MemoryPasteboard>();
        MemoryPasteboard& installed = *pasteboard;
        kit::SharedRegistry::instance().replace<kit::Pasteboard>(std::move(pasteboard));
        return installed;
    }

    bool hasSelection() const override { return true; }
    QString text(Mode mode) const override {
        const auto found = texts.find(mode);
        return found == texts.end() ? QString() : found->second;
    }
    void setText(const QString& text, Mode mode) override { texts[mode] = text; }

    std::map<Mode, QString> texts;
};

} // namespace testsupport
