#pragma once

#include "core/ORVClientConfigManager.h"
#include "core/OrvantaLibrary.h"
#include "shell/ORVBaseLibraryImplementation.h"

#include <QJsonObject>
#include <memory>

namespace basescreentest {

/// A dark brand whose bar action colour is easy to tell apart.
class TestBrand : public ORVBaseLibraryImplementation {
public:
    QColor readableAgainstBackgroundColor() const override { return Qt::white; }
    QColor titleBarTextColor() const override { return QColor(0x44, 0xC8, 0xF5); }
    QColor titleBarActionColor() const override { return QColor(0xF0, 0x80, 0x10); }
    QColor titleBarColor() const override { return Qt::black; }
    QColor primaryButtonColor() const override { return QColor(0x44, 0xC8, 0xF5); }
    QColor primaryButtonColorHighlighted() const override { return QColor(0x39, 0xAA, 0xD0); }
    QColor primaryButtonTextColor() const override { return Qt::white; }
    QColor flapperColor() const override { return QColor(0x2D, 0x4C, 0x5B); }
    QColor primaryIconColor() const override { return QColor(0x44, 0xC8, 0xF5); }
    QColor primaryIconColorDark() const override { return QColor(0x39, 0xAA, 0xD0); }
    QColor primaryIconColorDarkHighlighted() const override { return QColor(0x4C, 0xB6, 0xDA); }
    QColor primaryButtonColorDark() const override { return QColor(0x2F, 0x8B, 0xAB); }
    QColor menuLoginTextColor() const override { return Qt::white; }
    QColor menuLoginBorderColor() const override { return Qt::white; }
    QColor menuLoggedInTextColor() const override { return Qt::white; }
    QColor menuLoggedInBackgroundColor() const override { return Qt::white; }
    bool useProduction() const override { return false; }
    bool isLightApp() const override { return false; }
};

inline void installBrand() {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<TestBrand>());
}

inline void setBrandIdentifier(const QString& brand) {
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(QJsonObject{{"Brand", brand}});
}

} // namespace basescreentest
