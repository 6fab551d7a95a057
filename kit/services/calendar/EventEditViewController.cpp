/*
 * Wraps an EventEditForm in a navigation stack and forwards the event, locale and time-zone calls
 * to it. setTexts fills the form's bar with cancel and add buttons and sets its captions. Both
 * buttons end in complete, which hands the outcome to a live delegate or else dismisses the
 * editor.
 */
#include "kit/services/calendar/EventEditViewController.h"

#include "kit/services/calendar/EventEditForm.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"

namespace kit {

EventEditViewController::EventEditViewController() : EventEditViewController(makeShared<EventEditForm>()) {}

EventEditViewController::EventEditViewController(const std::shared_ptr<EventEditForm>& form)
    : NavigationController(form), m_form(form) {
    // Installs the default texts, so the bar buttons and captions exist from construction on.
    setTexts(m_texts);
}

EventEditViewController::~EventEditViewController() = default;

Event EventEditViewController::event() const {
    return m_form->event();
}

void EventEditViewController::setEvent(const Event& event) {
    m_form->setEvent(event);
}

void EventEditViewController::setTexts(const Texts& texts) {
    m_texts = texts;
    // Titles and buttons go on the form's navigation item, the screen the stack shows. Each call
    // replaces both bar items.
    NavigationItem& item = m_form->navigationItem();
    item.setTitle(texts.title);
    item.setLeftBarButtonItem(std::make_shared<BarButtonItem>(texts.cancel, BarButtonItem::Style::Plain, this,
                                                              [this] { cancel(); }));
    item.setRightBarButtonItem(
        std::make_shared<BarButtonItem>(texts.add, BarButtonItem::Style::Done, this, [this] { add(); }));
    m_form->setCaptions(
        {texts.titlePlaceholder, texts.locationPlaceholder, texts.starts, texts.ends, texts.noEnd});
}

void EventEditViewController::setLocale(const QLocale& locale) {
    m_form->setLocale(locale);
}

void EventEditViewController::setTimeZone(const QTimeZone& timeZone) {
    m_form->setTimeZone(timeZone);
}

void EventEditViewController::cancel() {
    complete(EventEditViewAction::Canceled);
}

void EventEditViewController::add() {
    complete(EventEditViewAction::Saved);
}

void EventEditViewController::complete(EventEditViewAction action) {
    // The delegate is held weakly. If it is unset or gone, the editor closes itself for either
    // action.
    if (const auto delegate = editViewDelegate()) {
        delegate->eventEditViewControllerDidCompleteWithAction(*this, action);
    } else {
        dismissViewController(true);
    }
}

} // namespace kit
