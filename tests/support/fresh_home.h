#pragma once

#include "support/scoped_env.h"

#include <QTemporaryDir>

namespace qalbenta::test {

// An empty home for one test that builds the whole root, so that what an
// earlier test counted or saved in the process's home is not there.
class FreshHome {
public:
    FreshHome() {
        env_.set("HOME", dir_.path().toUtf8());
        env_.set("XDG_DATA_HOME", (dir_.path() + QStringLiteral("/.local/share")).toUtf8());
        env_.set("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/.config")).toUtf8());
        env_.set("XDG_DOCUMENTS_DIR", (dir_.path() + QStringLiteral("/Documents")).toUtf8());
        env_.set("APPDATA", (dir_.path() + QStringLiteral("/AppData/Roaming")).toUtf8());
    }
    [[nodiscard]] QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    ScopedEnv env_;
};

} // namespace qalbenta::test
