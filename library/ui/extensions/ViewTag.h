#pragma once

#include <QObject>
#include <QVariant>

/// The number an owner gives a view to tell it apart (a method's id on its button, a group of
/// labels in a layout). It is the view's dynamic property "tag", which layouts set as well; a
/// view without one has tag 0.
namespace ViewTag {

inline int tag(const QObject* view) {
    return view ? view->property("tag").toInt() : 0;
}

inline void setTag(QObject* view, int tag) {
    if (view) {
        view->setProperty("tag", tag);
    }
}

} // namespace ViewTag
