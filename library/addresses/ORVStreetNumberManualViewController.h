#pragma once

#include "kit/ui/ViewController.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/text/TextField.h"
#include "kit/ui/text/TextFieldDelegate.h"

#include <QPointer>
#include <memory>

class ORVStreetNumberManualViewDelegate;

namespace kit {
struct Notification;
}

/// The panel at the bottom of the street-number list for typing a number by hand. While the
/// keyboard shows it rides on top of it over a dimmed list; a tap beside it hides the keyboard.
class ORVStreetNumberManualViewController : public kit::ViewController, public kit::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr double kDimmingAlpha = 0.5;

    explicit ORVStreetNumberManualViewController(std::weak_ptr<ORVStreetNumberManualViewDelegate> delegate);
    ~ORVStreetNumberManualViewController() override;

    QString layoutName() const override { return QStringLiteral("ORVStreetNumberManualView"); }

    std::shared_ptr<ORVStreetNumberManualViewDelegate> delegate() const { return m_delegate.lock(); }
    kit::TextField* streetNumberTextField() const { return m_streetNumberTextField; }
    kit::Label* infoHeader() const { return m_infoHeader; }
    kit::Label* infoText() const { return m_infoText; }
    kit::Button* doneButton() const { return m_doneButton; }
    /// The dimming layer, while the keyboard shows.
    QWidget* backgroundView() const { return m_backgroundView; }

    /// A typed street number begins with a digit ("12", "12B").
    static bool isStreetNumber(const QString& text);

    /// Hands a typed street number to the delegate; anything else is told to the passenger and
    /// picks nothing.
    void didPressDone();
    /// A finished tap beside the panel while the keyboard shows.
    void handleTapBehind(const QPointF& pointInDelegateView);

    bool textFieldShouldChangeCharactersInRange(kit::TextField& textField, kit::TextRange range,
                                                const QString& replacement) override;
    bool textFieldShouldReturn(kit::TextField& textField) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void keyboardWillShow(const kit::Notification& notification);
    void keyboardWillHide(const kit::Notification& notification);
    void removeTapRecognizer();

    std::weak_ptr<ORVStreetNumberManualViewDelegate> m_delegate;
    QPointer<kit::TextField> m_streetNumberTextField;
    QPointer<kit::Label> m_infoHeader;
    QPointer<kit::Label> m_infoText;
    QPointer<kit::Button> m_doneButton;
    QPointer<kit::TapGestureRecognizer> m_tapRecognizer;
    QPointer<kit::View> m_backgroundView;
    QObject m_keyboardObservation;
};
