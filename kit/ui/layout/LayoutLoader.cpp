/*
 * Reads a Designer resource from a bundle, a file or raw bytes through a QUiLoader subclass that
 * makes the registry's classes. It then passes the root widget through helpers that each take the
 * whole tree. Errors met while QUiLoader builds the tree collect on the loader, because no
 * LoadedLayout exists yet. Later errors go straight into the returned LoadedLayout, which stores
 * and reports each one.
 */
#include "kit/ui/layout/LayoutLoader.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LayoutSpacerIndex.h"
#include "kit/ui/layout/NibAwakable.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QUiLoader>
#include <cmath>

namespace kit {

namespace {

const QString kLayoutsFolder = QStringLiteral("layouts");
const QString kLayoutType = QStringLiteral("ui");

/// QUiLoader that makes the registered classes itself and loads no Designer plugins.
class RegistryUiLoader : public QUiLoader {
public:
    /// QUiLoader loads the Designer plugins of the library paths as soon as it is made, so the
    /// paths are empty for that moment and its own plugin paths cleared after.
    static std::unique_ptr<RegistryUiLoader> make() {
        const QStringList libraryPaths = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths({});
        std::unique_ptr<RegistryUiLoader> loader(new RegistryUiLoader);
        QCoreApplication::setLibraryPaths(libraryPaths);
        loader->clearPluginPaths();
        // With translation off, text properties are set exactly as the resource writes them.
        loader->setTranslationEnabled(false);
        loader->setLanguageChangeEnabled(false);
        return loader;
    }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        // Registry classes are made here, constraint class names included. The object name is set
        // here because registry factories take only the parent.
        if (QWidget* widget = LayoutClassRegistry::createWidget(className, parent)) {
            widget->setObjectName(name);
            return widget;
        }
        // A class known neither to the registry nor to QUiLoader is recorded as an error, and
        // QUiLoader still receives the call.
        if (!availableWidgets().contains(className)) {
            errors << QStringLiteral("unknown class \"%1\" for \"%2\"").arg(className, name);
        }
        return QUiLoader::createWidget(className, parent, name);
    }

    QStringList errors;

private:
    RegistryUiLoader() = default;
};

QList<QWidget*> widgetsOf(QWidget* root) {
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    return widgets;
}

void replaceClassedConstraints(QWidget* root, LoadedLayout& layout) {
    // The list is taken once before any replacement, so new constraints are not visited again.
    for (LayoutConstraint* constraint : root->findChildren<LayoutConstraint*>()) {
        const QString className = constraint->constraintClass();
        if (className.isEmpty() || className == QLatin1String(constraint->metaObject()->className())) {
            continue;
        }
        LayoutConstraint* replacement =
            LayoutClassRegistry::createConstraint(className, constraint->parentWidget());
        // An unknown class keeps the original constraint, which still attaches and applies with
        // the base behaviour.
        if (!replacement) {
            layout.reportError(QStringLiteral("unknown constraint class \"%1\" for \"%2\"")
                                   .arg(className, constraint->objectName()));
            continue;
        }
        // The replacement is made under the same parent widget, and the attach step treats it as
        // the same constraint.
        replacement->copyDefinition(*constraint);
        delete constraint;
    }
}

// Designer writes sizes in points; here one point is one pixel. Parents come before their
// children, so a child that only inherits its size is already in pixels when it is reached.
void convertFontPointsToPixels(QWidget* root) {
    for (QWidget* widget : widgetsOf(root)) {
        // Only fonts set on the widget itself are converted; inherited ones follow the already
        // converted parent.
        if (!widget->testAttribute(Qt::WA_SetFont)) {
            continue;
        }
        QFont font = widget->font();
        // A font sized in pixels has no positive point size and is left as it is. A font of 13.4
        // points becomes 13 pixels, and one of 0.3 points becomes 1 pixel.
        if (font.pointSizeF() > 0) {
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSizeF()))));
            widget->setFont(font);
        }
    }
}

void awakeFromNib(QWidget* root) {
    // The guarded pointers are collected before any call. An object that an earlier awakeFromNib
    // deletes becomes null, and the dynamic_cast then skips it. Objects created during these calls
    // are not awakened.
    QList<QPointer<QObject>> objects{root};
    for (QObject* child : root->findChildren<QObject*>()) {
        objects << child;
    }
    for (const QPointer<QObject>& object : objects) {
        if (auto* awakable = dynamic_cast<NibAwakable*>(object.data())) {
            awakable->awakeFromNib();
        }
    }
}

bool attach(LayoutConstraint& constraint, QWidget* root, const LayoutSpacerIndex& spacers) {
    const QString item = constraint.item();
    // Spacer names are tried first, so a spacer and an object that share a name resolve to the
    // spacer.
    if (const auto spacer = spacers.find(item)) {
        auto* layout = root->findChild<QLayout*>(spacer->layoutName);
        if (!layout && root->layout() && root->layout()->objectName() == spacer->layoutName) {
            layout = root->layout();
        }
        if (!layout) {
            return false;
        }
        constraint.attachToSpacer(layout, spacer->itemIndex);
        return true;
    }
    // The root matches by its own name; otherwise the target is any descendant object with that
    // name, whether a layout or a widget.
    QObject* target = root->objectName() == item ? root : root->findChild<QObject*>(item);
    if (auto* layout = qobject_cast<QLayout*>(target)) {
        constraint.attachToLayout(layout);
        return true;
    }
    if (auto* widget = qobject_cast<QWidget*>(target)) {
        constraint.attachToWidget(widget);
        return true;
    }
    return false;
}

void adaptConstraints(QWidget* root, const QByteArray& data, LoadedLayout& layout) {
    const QList<LayoutConstraint*> constraints = root->findChildren<LayoutConstraint*>();
    if (constraints.isEmpty()) {
        return;
    }
    // Spacers are found by reading the layout a second time, which only a layout with both
    // constraints and spacers needs.
    const LayoutSpacerIndex spacers =
        data.contains("<spacer") ? LayoutSpacerIndex::parse(data) : LayoutSpacerIndex();
    const DeviceProfile profile = DeviceProfile::current();
    for (LayoutConstraint* constraint : constraints) {
        // A constraint that does not attach is neither adapted nor applied.
        if (!attach(*constraint, root, spacers)) {
            layout.reportError(QStringLiteral("constraint \"%1\" names no item \"%2\"")
                                   .arg(constraint->objectName(), constraint->item()));
            continue;
        }
        // adaptToDevice runs before apply, so the constant it leaves is the one written to the
        // item.
        constraint->adaptToDevice(profile);
        if (!constraint->apply()) {
            layout.reportError(
                QStringLiteral("constraint \"%1\" cannot set \"%2\" of \"%3\"")
                    .arg(constraint->objectName(), constraint->attributeName(), constraint->item()));
        }
    }
}

} // namespace

void LayoutLoader::registerWidgetClass(const QString& className, WidgetFactory factory) {
    LayoutClassRegistry::registerWidgetClass(className, std::move(factory));
}

void LayoutLoader::registerConstraintClass(const QString& className, ConstraintFactory factory) {
    LayoutClassRegistry::registerConstraintClass(className, std::move(factory));
}

LoadedLayout LayoutLoader::load(const QString& name) {
    return load(name, Bundle::libraryBundle());
}

LoadedLayout LayoutLoader::load(const QString& name, const Bundle& bundle) {
    const QByteArray data = bundle.dataForResource(name, kLayoutType, kLayoutsFolder);
    // An empty resource counts as a missing one: the result has no view and one error.
    if (data.isEmpty()) {
        LoadedLayout missing({}, name, {});
        missing.reportError(QStringLiteral("no layout resource"));
        return missing;
    }
    return loadFromData(data, name);
}

LoadedLayout LayoutLoader::loadFromPath(const QString& path) {
    QFile file(path);
    // The source is the file name without its last suffix: "/a/Login.screen.ui" gives
    // "Login.screen".
    const QString source = QFileInfo(path).completeBaseName();
    if (!file.open(QIODevice::ReadOnly)) {
        LoadedLayout missing({}, source, {});
        missing.reportError(QStringLiteral("cannot read %1").arg(path));
        return missing;
    }
    return loadFromData(file.readAll(), source);
}

LoadedLayout LayoutLoader::loadFromData(const QByteArray& data, const QString& source) {
    const std::unique_ptr<RegistryUiLoader> loader = RegistryUiLoader::make();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> root(loader->load(&buffer));

    // The loader's errors pass through a temporary LoadedLayout so each gets the source prefix and
    // is reported once. The located texts then seed the built layout.
    LoadedLayout layout(nullptr, source, {});
    for (const QString& error : loader->errors) {
        layout.reportError(error);
    }
    if (!root) {
        layout.reportError(QStringLiteral("unreadable layout: %1").arg(loader->errorString()));
        return layout;
    }
    QWidget* view = root.get();
    LoadedLayout built(std::move(root), source, layout.errors());
    // Replacement comes before awakening and adaptation, so both see the registered subclass, and
    // its adaptToDevice is the one that runs.
    replaceClassedConstraints(view, built);
    convertFontPointsToPixels(view);
    awakeFromNib(view);
    adaptConstraints(view, data, built);
    return built;
}

} // namespace kit
