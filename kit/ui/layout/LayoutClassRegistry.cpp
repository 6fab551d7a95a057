/*
 * Keeps two process-wide tables from class name to factory, one for widgets and one for layout
 * constraints. They are filled with the kit's controls and the base constraint on first use, and
 * extended by the register calls. Lookups either test for a name or call its factory with the
 * parent widget. Creating a widget falls back to the constraint table, so a constraint class named
 * in a layout is made like any other widget. Inserting a name that is already present replaces its
 * factory, built-in entries included.
 */
#include "kit/ui/layout/LayoutClassRegistry.h"

#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/Switch.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/map/MapView.h"
#include "kit/ui/pickers/DatePicker.h"
#include "kit/ui/pickers/PageControl.h"
#include "kit/ui/scroll/KeyboardAvoidingScrollView.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/table/KeyboardAvoidingTableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/text/TextField.h"
#include "kit/ui/text/TextView.h"

#include <QHash>

namespace kit {

namespace {

struct Classes {
    QHash<QString, LayoutClassRegistry::WidgetFactory> widgets;
    QHash<QString, LayoutClassRegistry::ConstraintFactory> constraints;

    // Keys each class by its meta-object class name, the name a layout resource gives, and wraps
    // its parent-taking constructor as the factory.
    template <class T> void addWidget() {
        widgets.insert(QString::fromLatin1(T::staticMetaObject.className()),
                       [](QWidget* parent) -> QWidget* { return new T(parent); });
    }

    Classes() {
        addWidget<View>();
        addWidget<Label>();
        addWidget<Button>();
        addWidget<ImageView>();
        addWidget<Switch>();
        addWidget<ActivityIndicator>();
        addWidget<PageControl>();
        addWidget<DatePicker>();
        addWidget<ScrollView>();
        addWidget<KeyboardAvoidingScrollView>();
        addWidget<TableView>();
        addWidget<KeyboardAvoidingTableView>();
        addWidget<TableViewCell>();
        addWidget<TextField>();
        addWidget<TextView>();
        addWidget<SearchBar>();
        addWidget<MapView>();
        constraints.insert(QString::fromLatin1(LayoutConstraint::staticMetaObject.className()),
                           [](QWidget* parent) { return new LayoutConstraint(parent); });
    }
};

// Class names are process-wide facts, like the classes themselves: not reset between tests.
Classes& classes() {
    // Built on the first call from any function below, so the built-in classes exist before the
    // first registration or lookup.
    static Classes registered;
    return registered;
}

} // namespace

void LayoutClassRegistry::registerWidgetClass(const QString& className, WidgetFactory factory) {
    classes().widgets.insert(className, std::move(factory));
}

void LayoutClassRegistry::registerConstraintClass(const QString& className, ConstraintFactory factory) {
    classes().constraints.insert(className, std::move(factory));
}

bool LayoutClassRegistry::hasWidgetClass(const QString& className) {
    return classes().widgets.contains(className);
}

bool LayoutClassRegistry::hasConstraintClass(const QString& className) {
    return classes().constraints.contains(className);
}

QWidget* LayoutClassRegistry::createWidget(const QString& className, QWidget* parent) {
    // A name found in both tables makes the widget class, because the widget table is searched
    // first.
    if (const auto widget = classes().widgets.find(className); widget != classes().widgets.end()) {
        return (*widget)(parent);
    }
    return createConstraint(className, parent);
}

LayoutConstraint* LayoutClassRegistry::createConstraint(const QString& className, QWidget* parent) {
    const auto constraint = classes().constraints.find(className);
    // An unknown name gives null and reports nothing; reporting is left to the callers.
    return constraint == classes().constraints.end() ? nullptr : (*constraint)(parent);
}

} // namespace kit
