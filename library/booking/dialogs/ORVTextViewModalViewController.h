#pragma once

#include "booking/dialogs/ORVTextViewModalViewControllerDelegate.h"
#include "ui/modal/ORVModalViewController.h"

#include "kit/ui/text/TextViewDelegate.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "ui/text/ORVTextView.h"

#include <QPointer>
#include <memory>

/// A slide-up dialog for one line of free text: a title, a text view with an optional
/// placeholder, save and cancel. Return closes the keyboard instead of breaking the line, and
/// any line break that arrives (pasted text) becomes a blank, so the saved text is one line.
class ORVTextViewModalViewController : public ORVModalViewController, public kit::TextViewDelegate {
    Q_OBJECT
public:
    static std::shared_ptr<ORVTextViewModalViewController> newTextViewModalViewControllerWithDelegate(
        const std::weak_ptr<ORVTextViewModalViewControllerDelegate>& delegate, const QString& title,
        const QString& placeholder, const QString& prefilledText);

    ORVTextViewModalViewController(const std::weak_ptr<ORVTextViewModalViewControllerDelegate>& delegate,
                                   const QString& title, const QString& placeholder,
                                   const QString& prefilledText);

    /// `text` with every line break (U+000A to U+000D, U+0085, U+2028, U+2029) made one blank.
    static QString textOnOneLine(const QString& text);

    QString placeholder() const { return m_placeholder; }
    QString prefilledText() const { return m_prefilledText; }
    ORVTextView* textView() const { return m_textView; }
    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::Button* confirmButton() const { return m_confirmButton; }
    kit::Button* cancelButton() const { return m_cancelButton; }

    void localizeView() override;
    void didTouchConfirmButton(QObject* sender);
    void didTouchCancelButton(QObject* sender);

    bool textViewShouldChangeTextInRange(kit::TextView& textView, kit::TextRange range,
                                         const QString& replacement) override;
    void textViewDidChange(kit::TextView& textView) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::weak_ptr<ORVTextViewModalViewControllerDelegate> m_delegate;
    QString m_placeholder;
    QString m_prefilledText;

    QPointer<kit::Label> m_titleLabel;
    QPointer<ORVTextView> m_textView;
    QPointer<kit::Button> m_confirmButton;
    QPointer<kit::Button> m_cancelButton;
    QPointer<kit::View> m_modalView;
    QPointer<kit::View> m_dismissView;
};
