/*
 * Creates the processor's card hint as a child that covers its parent view. It is tinted with the
 * brand's primary button colour when a library delegate exists, and an event filter keeps it sized
 * to the parent.
 */
#include "payments/ORVBraintreeHintSetup.h"

#include "core/OrvantaLibrary.h"

#include <QEvent>

namespace {

/// Keeps the hint over the whole view.
class FillParent : public QObject {
public:
    FillParent(QWidget* view, QWidget* child) : QObject(child), m_child(child) {
        view->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            m_child->setGeometry(QRect(QPoint(0, 0), static_cast<QWidget*>(watched)->size()));
        }
        // Returns false so that the resize still reaches the view itself.
        return false;
    }

private:
    QWidget* m_child;
};

} // namespace

kit::BraintreeCardHintView* ORVMakeBraintreeCardHint(QWidget* view) {
    auto* hint = new kit::BraintreeCardHintView(view);
    hint->setGeometry(view->rect());
    new FillParent(view, hint);
    if (OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate()) {
        hint->setTintColor(brand->primaryButtonColor());
    }
    return hint;
}
