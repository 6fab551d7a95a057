#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QEvent;

namespace kit {

/// Keeps the keys typed while something that moves the keyboard focus runs (a screen presented or
/// dismissed: the input behind gives up the keys as it starts and one takes them as it ends) and
/// hands them, in order, to the widget that has the keyboard focus once the last hold has ended.
/// So the keys a passenger types at once after a dialog's button land in the field the button
/// makes edit when the dialog has gone. Holds nest; a hold that is let go without being ended
/// (its transition dropped) ends then.
class KeyHold : public QObject {
    Q_OBJECT
public:
    /// One hold: the keys wait while it, or any other, lasts.
    class Hold {
    public:
        explicit Hold(KeyHold& keys);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        /// Ends the hold; once no other lasts, the keys typed meanwhile go on. Only the first
        /// call counts.
        void end();

    private:
        QPointer<KeyHold> m_keys;
    };

    KeyHold();
    ~KeyHold() override;

    static KeyHold& shared();

    /// Holds the keys until the returned hold ends.
    std::shared_ptr<Hold> hold();
    bool isHolding() const { return m_holds > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void end();
    void deliver();

    int m_holds = 0;
    std::vector<std::unique_ptr<QEvent>> m_held;
};

} // namespace kit
