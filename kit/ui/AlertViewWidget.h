#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kit {

class AlertView;

/// The look of an alert: the window dimmed, and in its middle a white rounded box with the
/// title in bold, the message, the optional text field and the buttons separated by hairlines
/// (side by side when there are two, else stacked with the cancel button last). It covers the
/// whole window, so nothing beneath takes touches while it shows, and Tab moves no keys from it
/// to a widget beneath.
class AlertViewWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 270;

    explicit AlertViewWidget(QWidget* parent = nullptr);

    /// Rebuilds the box from `alert`'s texts, buttons and style.
    void showAlert(const AlertView& alert);

    QLineEdit* textField() const { return m_textField; }
    QAbstractButton* buttonAtIndex(int index) const;
    QWidget* box() const { return m_box; }

Q_SIGNALS:
    void buttonTouched(int buttonIndex);

protected:
    /// Tab leaves the keys in the alert.
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBox();

    QWidget* m_box;
    QLabel* m_title;
    QLabel* m_message;
    QLineEdit* m_textField;
    QWidget* m_buttonArea;
    std::vector<QPointer<QAbstractButton>> m_buttons;
};

} // namespace kit
