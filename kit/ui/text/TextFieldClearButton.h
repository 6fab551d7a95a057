#pragma once

#include <QWidget>

namespace kit {

/// The small grey circled cross at the right end of a text field that empties it.
class TextFieldClearButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 19;
    /// The room it takes at the field's right end, its margin included.
    static constexpr int kRoom = kSize + 9;

    explicit TextFieldClearButton(QWidget* parent);

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace kit
