// scripts/configure, which scripts/run and scripts/test run before they build, in a small
// checkout of its own with a `cmake` in its place that writes down each call: it configures a
// new tree, and one whose presets changed since it configured it, also once a build has run CMake
// again by itself; otherwise it configures nothing. With the real `cmake`, on a project of one
// line: a value the presets no longer set is gone from the tree.
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const QByteArray kRelease = R"("CMAKE_BUILD_TYPE": "RelWithDebInfo")";
const QByteArray kDebug = R"("CMAKE_BUILD_TYPE": "Debug")";

/// Which `cmake` the script runs in a checkout.
enum class CMake {
    /// One that writes each call's arguments to a file and configures by writing
    /// build/ci/build.ninja, or fails when told to.
    WritesItsCalls,
    /// CMake itself.
    Real,
};

/// A checkout holding the checkout's scripts/configure, a CMakePresets.json and a project that
/// builds nothing, and, first on the PATH of what runs there unless `cmake` says real, a `cmake`
/// that writes down its calls.
class Checkout {
public:
    explicit Checkout(CMake cmake = CMake::WritesItsCalls) : m_cmake(cmake) {
        const QDir checkout(m_checkout.path());
        checkout.mkpath(QStringLiteral("scripts"));
        checkout.mkpath(QStringLiteral("bin"));
        QFile::copy(qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/scripts/configure"),
                    path(QStringLiteral("scripts/configure")));
        testsupport::writeFile(path(QStringLiteral("bin/cmake")),
                               "#!/bin/sh\n"
                               "echo \"$*\" >>\"$CMAKE_CALLS\"\n"
                               "[ -z \"$CMAKE_FAILS\" ] || exit 1\n"
                               "mkdir -p build/ci && touch build/ci/build.ninja\n");
        testsupport::writeFile(path(QStringLiteral("CMakeLists.txt")),
                               "cmake_minimum_required(VERSION 3.25)\nproject(Probe NONE)\n");
        for (const QString& program : {QStringLiteral("scripts/configure"), QStringLiteral("bin/cmake")}) {
            QFile::setPermissions(path(program), QFile::ReadOwner | QFile::ExeOwner);
        }
        setPresets(kRelease);
    }

    /// CMakePresets.json with the ci preset setting `cacheVariables` (the members of a JSON
    /// object).
    void setPresets(const QByteArray& cacheVariables) {
        testsupport::writeFile(path(QStringLiteral("CMakePresets.json")),
                               R"({"version": 6, "configurePresets": [{"name": "ci", "binaryDir": )"
                               R"("${sourceDir}/build/ci", "cacheVariables": {)" +
                                   cacheVariables + "}}]}\n");
    }
    /// The value the configured tree's cache holds for `name`; null when it holds none.
    QByteArray cached(const QByteArray& name) const {
        for (const QByteArray& line :
             testsupport::readFile(path(QStringLiteral("build/ci/CMakeCache.txt"))).split('\n')) {
            if (line.startsWith(QByteArray(name + ':'))) {
                return line.mid(line.indexOf('=') + 1);
            }
        }
        return {};
    }
    /// A build ran CMake again by itself (a CMakeLists.txt changed too): the build files are now
    /// newer than the presets.
    bool buildRegenerates() {
        QFile buildFiles(path(QStringLiteral("build/ci/build.ninja")));
        return buildFiles.open(QFile::Append) &&
               buildFiles.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                      QFileDevice::FileModificationTime);
    }

    /// Runs `scripts/configure ci` (`fails`: with a cmake that fails); its exit status, and in
    /// `calls` the arguments of each cmake it ran.
    int configure(std::vector<std::string>& calls, bool fails = false) {
        const QString callsFile = path(QStringLiteral("cmake-calls"));
        QFile::remove(callsFile);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (m_cmake == CMake::WritesItsCalls) {
            environment.insert(QStringLiteral("PATH"),
                               path(QStringLiteral("bin")) + ':' + environment.value(QStringLiteral("PATH")));
        }
        environment.insert(QStringLiteral("CMAKE_CALLS"), callsFile);
        if (fails) {
            environment.insert(QStringLiteral("CMAKE_FAILS"), QStringLiteral("1"));
        }
        QProcess script;
        script.setProcessEnvironment(environment);
        script.start(path(QStringLiteral("scripts/configure")), {QStringLiteral("ci")});
        script.waitForFinished();
        calls.clear();
        for (const QByteArray& call : testsupport::readFile(callsFile).split('\n')) {
            if (!call.isEmpty()) {
                calls.push_back(call.toStdString());
            }
        }
        return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    }

    /// Runs CMake itself in the checkout with `arguments` (a configure by hand); whether it
    /// succeeded.
    bool cmake(const QStringList& arguments) const {
        QProcess cmake;
        cmake.setWorkingDirectory(m_checkout.path());
        cmake.start(QStringLiteral("cmake"), arguments);
        return cmake.waitForFinished(60000) && cmake.exitStatus() == QProcess::NormalExit &&
               cmake.exitCode() == 0;
    }

private:
    QString path(const QString& inCheckout) const { return m_checkout.filePath(inCheckout); }

    CMake m_cmake;
    QTemporaryDir m_checkout;
};

const std::vector<std::string> kConfigured{"--preset ci -G Ninja --fresh"};
const std::vector<std::string> kNothing;

} // namespace

// A new tree is configured, once; presets changed after that are applied by the next run, also
// when a build has run CMake again by itself meanwhile (which applies no preset and leaves the
// build files newer than the presets), and once only.
TEST(Configure, ATreeIsConfiguredWhenNewAndWhenThePresetsChangedSinceItsConfigure) {
    Checkout checkout;
    std::vector<std::string> calls;
    ASSERT_EQ(checkout.configure(calls), 0);
    EXPECT_EQ(calls, kConfigured) << "a new tree";
    ASSERT_EQ(checkout.configure(calls), 0);
    EXPECT_EQ(calls, kNothing) << "a tree just configured";

    checkout.setPresets(kDebug);
    ASSERT_TRUE(checkout.buildRegenerates());
    ASSERT_EQ(checkout.configure(calls), 0);
    EXPECT_EQ(calls, kConfigured) << "presets changed, then CMake ran again by itself";
    ASSERT_EQ(checkout.configure(calls), 0);
    EXPECT_EQ(calls, kNothing) << "the changed presets applied";
}

// A configure that fails fails the script, and the next run configures again, even with the
// presets back as they were at the tree's last configure: the one that failed may have applied
// some of the others.
TEST(Configure, AConfigureThatFailedIsDoneAgainByTheNextRun) {
    Checkout checkout;
    std::vector<std::string> calls;
    ASSERT_EQ(checkout.configure(calls), 0);

    checkout.setPresets(kDebug);
    EXPECT_NE(checkout.configure(calls, true), 0);
    EXPECT_EQ(calls, kConfigured);
    checkout.setPresets(kRelease);
    ASSERT_TRUE(checkout.buildRegenerates());
    ASSERT_EQ(checkout.configure(calls), 0);
    EXPECT_EQ(calls, kConfigured);
}

// A value the presets set and then no longer set is gone from the configured tree once the
// script has applied the changed presets (CMake itself, on a project that builds nothing).
TEST(Configure, AValueThePresetsNoLongerSetIsGoneFromTheTree) {
    Checkout checkout(CMake::Real);
    checkout.setPresets(kRelease + R"(, "ORV_PROBE": "ON")");
    std::vector<std::string> calls;
    ASSERT_EQ(checkout.configure(calls), 0);
    ASSERT_EQ(checkout.cached("ORV_PROBE"), "ON");

    checkout.setPresets(kRelease);
    ASSERT_EQ(checkout.configure(calls), 0);
    EXPECT_TRUE(checkout.cached("ORV_PROBE").isNull()) << "the value the presets no longer set stays";
    EXPECT_EQ(checkout.cached("CMAKE_BUILD_TYPE"), "RelWithDebInfo");
}

// A configure by hand (a value set with -D) is undone by the next run, which configures from the
// presets alone; a build that runs CMake again by itself changes no value, and is left alone.
TEST(Configure, AValueSetByHandIsGoneOnceTheNextRunHasConfigured) {
    Checkout checkout(CMake::Real);
    std::vector<std::string> calls;
    ASSERT_EQ(checkout.configure(calls), 0);
    ASSERT_TRUE(checkout.cmake(
        {QStringLiteral("-S"), QStringLiteral("."), QStringLiteral("-B"), QStringLiteral("build/ci")}));
    ASSERT_EQ(checkout.configure(calls), 0);
    EXPECT_TRUE(calls.empty()) << "CMake ran again by itself";

    ASSERT_TRUE(checkout.cmake({QStringLiteral("-S"), QStringLiteral("."), QStringLiteral("-B"),
                                QStringLiteral("build/ci"), QStringLiteral("-DORV_PROBE=hand"),
                                QStringLiteral("-DCMAKE_BUILD_TYPE=Debug")}));
    ASSERT_EQ(checkout.cached("ORV_PROBE"), "hand");
    ASSERT_EQ(checkout.configure(calls), 0);
    EXPECT_TRUE(checkout.cached("ORV_PROBE").isNull()) << "the value set by hand stays";
    EXPECT_EQ(checkout.cached("CMAKE_BUILD_TYPE"), "RelWithDebInfo");
    ASSERT_EQ(checkout.configure(calls), 0);
    EXPECT_TRUE(calls.empty()) << "the presets applied";
}
