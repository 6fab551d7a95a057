#pragma once

#include <QString>

namespace kit {

/// The clipboards that text inputs copy to and paste from: the general one (copy, cut, paste)
/// and, where the platform has it (X11), the selection, which a selection by mouse or keyboard
/// fills and a middle click pastes. One shared instance over the system's clipboards; tests put
/// a stand-in in its place (`SharedRegistry::replace<Pasteboard>`).
class Pasteboard {
public:
    enum class Mode { General, Selection };

    virtual ~Pasteboard() = default;

    static Pasteboard& shared();

    /// Whether the platform has a selection clipboard.
    virtual bool hasSelection() const;
    /// The text on the clipboard; empty when there is none (or no such clipboard).
    virtual QString text(Mode mode) const;
    /// Puts `text` on the clipboard; nothing happens for a clipboard the platform lacks.
    virtual void setText(const QString& text, Mode mode);
};

} // namespace kit
