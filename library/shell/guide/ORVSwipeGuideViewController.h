#pragma once

#include "kit/ui/controls/View.h"
#include "shell/guide/ORVSwipeGuideViewControllerDelegate.h"
#include "shell/guide/ORVSwipeObject.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/buttons/ORVTextOnBackgroundButton.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/gestures/GestureRecognizerDelegate.h"
#include "kit/ui/pickers/PageControl.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewDelegate.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

class ORVSwipeView;
class ORVTextOnBackgroundButton;

namespace kit {

class View;
struct Notification;
} // namespace kit

/// The onboarding guide: full-screen, horizontally paged pages over a slowly moving
/// background. Its pages introduce card registration, positioning and push notifications and
/// it ends on a page with the start button, the terms of use and the brand's contact e-mail
/// and phone. It asks for the position and for push notifications when the passenger swipes
/// past the page that explains them, or when the guide ends; its delegate hears once, however
/// the guide closes, whether it made its push request.
class ORVSwipeGuideViewController : public ORVBaseViewController,
                                    public kit::ScrollViewDelegate,
                                    public kit::GestureRecognizerDelegate {
    Q_OBJECT
public:
    /// The analytics screen names of the guide and of its pages.
    static inline const QString ScreenName = QStringLiteral("Swipe Guide");
    static inline const QString CardScreenName = QStringLiteral("Swipeguide: Kreditkort");
    static inline const QString LocationScreenName = QStringLiteral("Swipeguide: Geografiskposition");
    static inline const QString PushScreenName = QStringLiteral("Swipeguide: Push");
    static inline const QString LastScreenName = QStringLiteral("Swipeguide: sista sidan");
    /// When the "allow_positioning" alert was last shown after a failed update.
    static inline const QString LocationServicesDisallowedKey =
        QStringLiteral("location-services-disallowed-notification");
    /// The alert after a failed update shows at most once in this many seconds.
    static constexpr double kLocationAlertInterval = 172800;
    /// Pages are this much taller on phones shorter than `kShortPhoneHeight` points.
    static constexpr qreal kShortPhoneExtraHeight = 10;
    static constexpr qreal kShortPhoneHeight = 568;
    /// The space above and below the push page's picture.
    static constexpr qreal kPushImageSpacing = 16;

    /// Builds the page list at once: the card page (unless skipped or card payments are off),
    /// the location and push pages (unless the intro is skipped), `objects`, the last page.
    ORVSwipeGuideViewController(QList<ORVSwipeObject> objects, bool skipIntroGuide, bool skipCreditCardGuide,
                                const std::weak_ptr<ORVSwipeGuideViewControllerDelegate>& delegate);
    /// No extra pages, nothing skipped, no delegate; the page list is built on first appearance.
    ORVSwipeGuideViewController();
    ~ORVSwipeGuideViewController() override;

    /// The guide of the side menu: plain, without a delegate.
    static std::shared_ptr<ORVSwipeGuideViewController> viewController();

    /// Adds the card page before the last page, when the guide skipped it and card payments
    /// are on; on the last page only an analytics event is sent.
    void addCreditCardGuide();

    // ---- actions ----
    void goToNextPage();
    void goToPreviousPage();
    void endGuide();
    void didPressLegalButton();
    void didPressMailButton();
    void didPressCallButton();
    void didTouchAddCreditCardButton();
    void checkIfImageTapped(kit::GestureRecognizer& recognizer);

    // ---- scroll view and image taps ----
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(kit::ScrollView& scrollView) override;
    /// A touch on a button is never an image tap.
    bool gestureRecognizerShouldReceiveTouch(kit::GestureRecognizer& recognizer,
                                             const kit::Touch& touch) override;

    // ---- state ----
    const QList<ORVSwipeObject>& swipeObjectArray() const { return m_swipeObjectArray; }
    const QList<QPointer<ORVSwipeView>>& swipeViewArray() const { return m_swipeViewArray; }
    const QList<ORVSwipeObject>& customSwipeImages() const { return m_customSwipeImages; }
    std::shared_ptr<ORVSwipeGuideViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    bool skipIntroGuide() const { return m_skipIntroGuide; }
    bool skipCreditCardGuide() const { return m_skipCreditCardGuide; }
    bool alreadyShown() const { return m_alreadyShown; }
    int lastPage() const { return m_lastPage; }
    bool locationServicesShown() const { return m_locationServicesShown; }
    bool pushNotificationsShown() const { return m_pushNotificationsShown; }
    bool isExiting() const { return m_isExiting; }
    bool firstTime() const { return m_firstTime; }
    QColor textColor() const { return m_textColor; }
    QString lastKnownLocale() const { return m_lastKnownLocale; }
    /// The page the indicator shows.
    int currentPage() const;

    kit::ScrollView* scrollView() const { return m_scrollView; }
    kit::View* parallaxView() const { return m_parallaxView; }
    kit::PageControl* pageControl() const { return m_pageControl; }
    kit::Button* backArrow() const { return m_backArrow; }
    kit::Button* forwardArrow() const { return m_forwardArrow; }
    ORVTextOnBackgroundButton* closeGuide() const { return m_closeGuide; }

    /// The picture `name` for the current language: the application's "<name>_<language>",
    /// the library's, the same two in English, then the library's plain "<name>".
    static kit::Image languageImageNamed(const QString& name);
    /// Whether the configured contact e-mail is a plain address and the phone has a digit, so
    /// that the last page can offer a mail and a call.
    static bool hasValidContactEmail();
    static bool hasValidContactPhone();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The two requests the guide makes; each marks itself made.
    virtual void requestLocationServices();
    virtual void requestPushNotifications();

private:
    void buildSwipeObjectArray();
    ORVSwipeObject makeCreditCardObject() const;
    ORVSwipeObject makeLocationObject() const;
    ORVSwipeObject makePushObject() const;
    ORVSwipeObject makeLastObject() const;

    void buildSwipeViews();
    std::unique_ptr<ORVSwipeView> makeSwipeView(const ORVSwipeObject& object);
    void setupLastPage(ORVSwipeView& view);
    void setupLabelsForView(ORVSwipeView& view, const ORVSwipeObject& object);
    void layoutSwipeViews();
    qreal pageHeight() const;

    void runScrollEffects();
    void updateArrows(qreal offset, qreal width, int pages);
    void settleOnPage();

    void startLocationUpdates();
    void locationManagerNotification(const kit::Notification& notification);
    void showLocationServicesAlert();
    void reportDismissal();
    void checkWhetherDismissed();

    QList<ORVSwipeObject> m_swipeObjectArray;
    QList<QPointer<ORVSwipeView>> m_swipeViewArray;
    QList<ORVSwipeObject> m_customSwipeImages;
    std::weak_ptr<ORVSwipeGuideViewControllerDelegate> m_delegate;
    bool m_skipIntroGuide = false;
    bool m_skipCreditCardGuide = false;
    bool m_alreadyShown = false;
    int m_lastPage = 0;
    bool m_locationServicesShown = false;
    bool m_pushNotificationsShown = false;
    bool m_isExiting = false;
    bool m_firstTime = false;
    bool m_dismissalReported = false;
    bool m_observingLocation = false;
    QColor m_textColor;
    QString m_lastKnownLocale;

    QPointer<kit::ScrollView> m_scrollView;
    QPointer<kit::View> m_parallaxView;
    QPointer<kit::PageControl> m_pageControl;
    QPointer<kit::Button> m_backArrow;
    QPointer<kit::Button> m_forwardArrow;
    QPointer<ORVTextOnBackgroundButton> m_closeGuide;
};
