#pragma once

#include "booking/picker/ORVDateTimePickerDelegate.h"
#include "core/ORVDateAndTimeZone.h"
#include "ui/modal/ORVModalViewController.h"

#include "ui/buttons/ORVButtonWithUnderline.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/pickers/DatePicker.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewDelegate.h"

#include <QPointer>
#include <memory>
#include <optional>

/// The dialog in which the passenger chooses when to travel: now, in 15 or 30 minutes, or a
/// departure time (first page) or an arrival time (second page), each on its own date picker.
/// The two pages lie side by side in a paging scroll view under two tabs. Every outcome is
/// told to the delegate, and then the dialog dismisses itself.
class ORVDateTimePickerViewController : public ORVModalViewController, public kit::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kFifteenMinutesSeconds = 900;
    static constexpr int kThirtyMinutesSeconds = 1800;

    static std::shared_ptr<ORVDateTimePickerViewController>
    newDateTimePickerModalViewControllerWithDelegate(const std::weak_ptr<ORVDateTimePickerDelegate>& delegate,
                                                     const std::optional<ORVDateAndTimeZone>& dateAndTimeZone,
                                                     bool isArrivalTime);

    ORVDateTimePickerViewController(const std::weak_ptr<ORVDateTimePickerDelegate>& delegate,
                                    const std::optional<ORVDateAndTimeZone>& dateAndTimeZone,
                                    bool isArrivalTime);
    ~ORVDateTimePickerViewController() override;

    std::shared_ptr<ORVDateTimePickerDelegate> delegate() const { return m_delegate.lock(); }
    std::optional<ORVDateAndTimeZone> startDateAndTimeZone() const { return m_startDateAndTimeZone; }
    bool startWithArrivalTime() const { return m_startWithArrivalTime; }

    ORVButtonWithUnderline* switchToFirstViewButton() const { return m_switchToFirstViewButton; }
    ORVButtonWithUnderline* switchToSecondViewButton() const { return m_switchToSecondViewButton; }
    kit::ScrollView* scrollView() const { return m_scrollView; }
    kit::View* departureView() const { return m_departureView; }
    kit::View* arrivalView() const { return m_arrivalView; }
    kit::DatePicker* departureDatePicker() const { return m_departureDatePicker; }
    kit::DatePicker* arrivalDatePicker() const { return m_arrivalDatePicker; }
    kit::Button* departureConfirmButton() const { return m_departureConfirmButton; }
    kit::Button* arrivalConfirmButton() const { return m_arrivalConfirmButton; }
    kit::Button* travelNowButton() const { return m_travelNowButton; }
    kit::Button* travelInFifteenMinutesButton() const { return m_travelInFifteenMinutesButton; }
    kit::Button* travelInThirtyMinutesButton() const { return m_travelInThirtyMinutesButton; }
    kit::Button* travelNowButtonOnTravelLaterView() const { return m_travelNowButtonOnTravelLaterView; }
    kit::Label* closeLabel() const { return m_closeLabel; }
    kit::View* cancelView() const { return m_cancelView; }

    // Actions of the layout.
    void switchToFirstLayoutTouched(QObject* sender);
    void switchToSecondLayoutTouched(QObject* sender);
    void didTouchDepartureConfirmButton(QObject* sender);
    void didTouchArrivalConfirmButton(QObject* sender);
    void didTouchTravelNowButton(QObject* sender);
    void didTouchTravelInFifteenMinutesButton(QObject* sender);
    void didTouchTravelInThirtyMinutesButton(QObject* sender);
    void didTouchCancelView(QObject* sender);

    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

    void localizeView() override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateDatePickersWithDateAndTimeZone(const std::optional<ORVDateAndTimeZone>& dateAndTimeZone);
    void setupDatePicker(kit::DatePicker* datePicker,
                         const std::optional<ORVDateAndTimeZone>& dateAndTimeZone);
    void changeToFirstLayoutAnimated(bool animated);
    void changeToSecondLayoutAnimated(bool animated);
    void setFirstButtonSelected();
    void setSecondButtonSelected();
    void dismissAndTellDelegateTheNewDate(const QDateTime& date, bool isArrivalTime);
    /// Puts the two pages side by side, each as wide as the dialog's view, and keeps the page
    /// the selected tab names in view.
    void layoutPages();
    qreal pageWidth();

    std::weak_ptr<ORVDateTimePickerDelegate> m_delegate;
    std::optional<ORVDateAndTimeZone> m_startDateAndTimeZone;
    bool m_startWithArrivalTime = false;
    bool m_secondPageShown = false;
    /// Set once an outcome was told, so a second touch during the dismissal tells nothing more.
    bool m_finished = false;

    QPointer<ORVButtonWithUnderline> m_switchToFirstViewButton;
    QPointer<ORVButtonWithUnderline> m_switchToSecondViewButton;
    QPointer<kit::ScrollView> m_scrollView;
    QPointer<kit::View> m_departureView;
    QPointer<kit::View> m_arrivalView;
    QPointer<kit::DatePicker> m_departureDatePicker;
    QPointer<kit::DatePicker> m_arrivalDatePicker;
    QPointer<kit::Button> m_departureConfirmButton;
    QPointer<kit::Button> m_arrivalConfirmButton;
    QPointer<kit::Button> m_travelNowButton;
    QPointer<kit::Button> m_travelInFifteenMinutesButton;
    QPointer<kit::Button> m_travelInThirtyMinutesButton;
    QPointer<kit::Button> m_travelNowButtonOnTravelLaterView;
    QPointer<kit::Label> m_closeLabel;
    QPointer<kit::View> m_cancelView;
};
