#pragma once

// Gives the running test its own empty settings, data, cache and runtime folders, pointed to by
// XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and QUARVEL_DATA_DIR. The test main installs one
// per test; nothing a test writes survives into the next one.

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace quarvel::testing {

class IsolatedFolders {
public:
    IsolatedFolders();
    ~IsolatedFolders();
    IsolatedFolders(const IsolatedFolders &) = delete;
    IsolatedFolders &operator=(const IsolatedFolders &) = delete;

    QString Root() const { return m_root.path(); }
    QString ConfigHome() const { return Root() + QStringLiteral("/config"); }
    QString DataHome() const { return Root() + QStringLiteral("/data"); }
    QString DataFolder() const { return Root() + QStringLiteral("/quarvel-data"); }

    // The folders of the test that is running now.
    static const IsolatedFolders &Current();

private:
    QTemporaryDir m_root;
};

// The source tree and the folder of the built programs, as CTest passes them.
QString SourceDir();
QString BinDir();

} // namespace quarvel::testing
