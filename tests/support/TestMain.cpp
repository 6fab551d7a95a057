// The one main of every test executable: a QApplication on the offscreen platform, the Lato
// fonts registered, a fixed time zone, and for every test a fresh data root, virtual time and
// fresh shared instances.
#include "kit/foundation/Keychain.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/Scheduler.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/layout/LayoutErrors.h"
#include "kit/ui/web/WebEngineLoader.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

void registerFonts() {
    const QString folder = QStringLiteral("/usr/share/fonts/truetype/lato");
    for (const char* name : {"Lato-Regular", "Lato-Bold", "Lato-Semibold", "Lato-Light", "Lato-Black"}) {
        QFontDatabase::addApplicationFont(QDir(folder).filePath(QString::fromLatin1(name) + ".ttf"));
    }
}

void flushDeferredDeletes() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class FreshWorldPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        m_dataRoot = std::make_unique<QTemporaryDir>();
        kit::Paths::setDataRoot(m_dataRoot->path());
        kit::Scheduler::useVirtualTime();
        // A layout problem (a missing or mistyped outlet) fails the test that met it; tests of
        // the loader itself install their own handler.
        kit::LayoutErrors::setHandler(
            [](const QString& message) { ADD_FAILURE() << "layout error: " << message.toStdString(); });
    }

    void OnTestEnd(const testing::TestInfo&) override {
        flushDeferredDeletes();
        kit::SharedRegistry::instance().reset();
        flushDeferredDeletes();
        m_dataRoot.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dataRoot;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("TZ", "UTC");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qunsetenv("ORVANTA_API_URL");
    qunsetenv("ORVANTA_DATA_DIR");
    qunsetenv("ORV_DEVICE");

    // Tests keep secrets in the keychain file, whatever the session offers.
    kit::Keychain::setBackend(kit::Keychain::Backend::File);

    kit::WebEngineLoader::prepareApplication();
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OrvantaTests"));
    registerFonts();

    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshWorldPerTest);
    const int result = RUN_ALL_TESTS();
    kit::SharedRegistry::instance().reset();
    flushDeferredDeletes();
    return result;
}
