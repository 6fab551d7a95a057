#pragma once

#include "kit/services/calendar/Event.h"
#include "kit/ui/NavigationController.h"

#include <QLocale>
#include <QTimeZone>
#include <memory>

namespace kit {

class EventEditForm;
class EventEditViewController;
class EventStore;

enum class EventEditViewAction { Canceled, Saved, Deleted };

/// Hears how the passenger left the event editor.
class EventEditViewDelegate {
public:
    virtual ~EventEditViewDelegate() = default;
    /// `Saved` hands over the event as the passenger left it (`controller.event()`); the
    /// delegate saves it and closes the editor. Every outcome leaves the closing to the delegate.
    virtual void eventEditViewControllerDidCompleteWithAction(EventEditViewController& controller,
                                                              EventEditViewAction action) = 0;
};

/// The calendar's event editor: a navigation stack whose one screen shows the event's title,
/// location, start and end for the passenger to change, with cancel on the left of the bar and
/// add on the right. It saves nothing itself: it reports the outcome to its delegate (without
/// one it closes itself on either button).
class EventEditViewController : public NavigationController {
    Q_OBJECT
public:
    /// The editor's own texts; English unless the owner gives its own.
    struct Texts {
        QString title = QStringLiteral("New Event");
        QString titlePlaceholder = QStringLiteral("Title");
        QString locationPlaceholder = QStringLiteral("Location");
        QString starts = QStringLiteral("Starts");
        QString ends = QStringLiteral("Ends");
        QString noEnd = QStringLiteral("None");
        QString cancel = QStringLiteral("Cancel");
        QString add = QStringLiteral("Add");
    };

    EventEditViewController();
    ~EventEditViewController() override;

    /// The event as the passenger has left it so far.
    Event event() const;
    void setEvent(const Event& event);
    std::shared_ptr<EventStore> eventStore() const { return m_eventStore; }
    void setEventStore(const std::shared_ptr<EventStore>& store) { m_eventStore = store; }
    /// Held weakly.
    std::shared_ptr<EventEditViewDelegate> editViewDelegate() const { return m_editViewDelegate.lock(); }
    void setEditViewDelegate(const std::weak_ptr<EventEditViewDelegate>& delegate) {
        m_editViewDelegate = delegate;
    }

    Texts texts() const { return m_texts; }
    void setTexts(const Texts& texts);
    /// How dates are shown and picked.
    void setLocale(const QLocale& locale);
    void setTimeZone(const QTimeZone& timeZone);

    /// The form the editor shows.
    EventEditForm& form() const { return *m_form; }

    /// What the bar's buttons do.
    void cancel();
    void add();

private:
    explicit EventEditViewController(const std::shared_ptr<EventEditForm>& form);
    void complete(EventEditViewAction action);

    std::shared_ptr<EventEditForm> m_form;
    std::shared_ptr<EventStore> m_eventStore;
    std::weak_ptr<EventEditViewDelegate> m_editViewDelegate;
    Texts m_texts;
};

} // namespace kit
