#pragma once

#include "kit/ui/text/TextInputTraits.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace kit {

/// The drawn keyboard: a plain phone keyboard of letters, or a number pad for number and phone
/// inputs, with the return key titled after the input's return key type. It takes the touches
/// that land on it, so nothing beneath reacts, but its keys type nothing.
class KeyboardPanel : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardPanel(QWidget* parent = nullptr);

    const TextInputTraits& traits() const { return m_traits; }
    void setTraits(const TextInputTraits& traits);

    /// The return key's title for a return key type.
    static QString returnKeyTitle(TextInputTraits::ReturnKeyType type);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class KeyStyle { Letter, Function, Action };
    struct Key {
        QRectF rect;
        QString title;
        QString subtitle;
        KeyStyle style = KeyStyle::Letter;
    };

    std::vector<Key> letterKeys() const;
    std::vector<Key> numberPadKeys() const;
    void drawKey(QPainter& painter, const Key& key) const;

    TextInputTraits m_traits;
};

} // namespace kit
