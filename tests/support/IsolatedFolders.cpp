/*
 * Gives each instance a new temporary root. Under it the constructor makes config, data,
 * quarvel-data, cache and runtime folders, points the XDG variables, QUARVEL_DATA_DIR and
 * QSettings' user-scope paths at them, and registers the instance for Current(). The environment
 * variables are not restored when the instance is destroyed. The destructor only drops the
 * registration, and QTemporaryDir removes the tree by default.
 */
#include "IsolatedFolders.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <cstdlib>

namespace quarvel::testing {

namespace {
// Points at the most recently constructed instance that is still alive; it does not own it.
const IsolatedFolders *g_current = nullptr;

void SetEnv(const char *name, const QString &value) {
    qputenv(name, value.toLocal8Bit());
}
} // namespace

IsolatedFolders::IsolatedFolders() {
    // Without a root there is nothing to isolate, so the process stops rather than letting a test
    // write into the real user folders.
    if (!m_root.isValid()) {
        std::abort();
    }
    const QStringList folders{ConfigHome(), DataHome(), DataFolder(), Root() + QStringLiteral("/cache"),
                              Root() + QStringLiteral("/runtime")};
    for (const QString &folder : folders) {
        QDir().mkpath(folder);
    }
    // Owner-only access (0700) is what the XDG base directory specification demands of
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(Root() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SetEnv("XDG_CONFIG_HOME", ConfigHome());
    SetEnv("XDG_DATA_HOME", DataHome());
    SetEnv("XDG_CACHE_HOME", Root() + QStringLiteral("/cache"));
    SetEnv("XDG_RUNTIME_DIR", Root() + QStringLiteral("/runtime"));
    SetEnv("QUARVEL_DATA_DIR", DataFolder());
    // QSettings learns its folders once per process; point it at this test's folder explicitly.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ConfigHome());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ConfigHome());
    g_current = this;
}

IsolatedFolders::~IsolatedFolders() {
    // The check keeps an older instance that is destroyed late from clearing a newer instance's
    // registration.
    if (g_current == this) {
        g_current = nullptr;
    }
}

const IsolatedFolders &IsolatedFolders::Current() {
    // Calling Current() outside a running test aborts the process.
    if (g_current == nullptr) {
        std::abort();
    }
    return *g_current;
}

QString SourceDir() {
    return qEnvironmentVariable("QUARVEL_SOURCE_DIR");
}
QString BinDir() {
    return qEnvironmentVariable("QUARVEL_BIN_DIR");
}

} // namespace quarvel::testing
