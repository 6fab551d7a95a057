#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QAbstractButton;
class QLineEdit;

namespace kit {

class AlertViewDelegate;
class AlertViewWidget;

/// A modal alert: a title, a message and buttons; the cancel button, when given, has index 0 and
/// the other buttons follow from 1. Texts are shown as plain text. Make alerts with
/// `kit::makeShared`; a shown alert is kept alive until it is dismissed.
///
/// One alert is on screen at a time, on the key window's alert layer; alerts shown meanwhile
/// wait in order. A touch on a button tells the delegate of the click, removes the alert, tells
/// the delegate of the dismissal and then shows the next waiting alert. While it shows, the alert
/// has the keys (its text field, in that style) and what is typed reaches nothing beneath; the
/// text input that edits beneath (the field an alert tells about) has them again once it has gone.
class AlertView : public QObject, public std::enable_shared_from_this<AlertView> {
    Q_OBJECT
public:
    enum class Style { Default, PlainTextInput };

    AlertView();
    AlertView(const QString& title, const QString& message, std::weak_ptr<AlertViewDelegate> delegate,
              const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});
    ~AlertView() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString message() const { return m_message; }
    void setMessage(const QString& message);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    /// Held weakly.
    std::shared_ptr<AlertViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<AlertViewDelegate>& delegate) { m_delegate = delegate; }
    Style alertViewStyle() const { return m_style; }
    void setAlertViewStyle(Style style);

    /// Adds a button and returns its index.
    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const { return static_cast<int>(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const;
    /// 0 when there is a cancel button, else -1.
    int cancelButtonIndex() const { return m_hasCancelButton ? 0 : -1; }
    /// The index of the first button that is not the cancel button, or -1.
    int firstOtherButtonIndex() const;

    /// The text field of the plain-text-input style (index 0), else null.
    QLineEdit* textFieldAtIndex(int index);

    /// Shows the alert, or queues it behind the alert on screen. Showing an alert that is on
    /// screen or waiting changes nothing.
    void show();
    /// Removes the alert (from the screen or from the queue) as if `buttonIndex` had been
    /// touched, without the click callback.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    /// Whether the alert is on screen now.
    bool isVisible() const;

    /// The on-screen button of `index` while the alert is visible (tests tap it), else null.
    QAbstractButton* buttonAtIndex(int index) const;
    /// The alert as drawn.
    AlertViewWidget& widget();

    /// Whether any alert is on screen.
    static bool anyVisible();
    /// The alert on screen, or null.
    static std::shared_ptr<AlertView> visibleAlert();

private:
    friend class AlertQueue;

    void buttonTouched(int buttonIndex);
    void attachToScreen();
    void detachFromScreen();

    QString m_title;
    QString m_message;
    int m_tag = 0;
    std::weak_ptr<AlertViewDelegate> m_delegate;
    Style m_style = Style::Default;
    QStringList m_buttonTitles;
    bool m_hasCancelButton = false;
    QPointer<AlertViewWidget> m_widget;
};

} // namespace kit
