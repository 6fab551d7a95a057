#pragma once

#include <QWidget>

namespace kit {

/// The 20-point strip at the top of the window: the time in the middle and the signal and
/// battery marks at the sides, drawn in black or white over whatever lies beneath it. It takes
/// no touches.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    enum class Style { Default, LightContent };

    static constexpr int kHeight = 20;

    explicit StatusBar(QWidget* parent = nullptr);

    Style style() const { return m_style; }
    void setStyle(Style style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor contentColor() const;

    Style m_style = Style::Default;
};

} // namespace kit
