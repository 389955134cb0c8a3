#pragma once

#include "support/scoped_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qalbenta::test {

// A desktop of the test's own for the real xdg-open: a URL scheme has a
// handler only where the test registers one, and no browser of the machine
// stands in for a missing handler.
class PrivateDesktop {
public:
    PrivateDesktop() {
        const QString root = dir_.path();
        for (const char *sub : {"data/applications", "system-data", "config", "system-config"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        env_.set("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
        env_.set("XDG_DATA_DIRS", (root + QStringLiteral("/system-data")).toUtf8());
        env_.set("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
        env_.set("XDG_CONFIG_DIRS", (root + QStringLiteral("/system-config")).toUtf8());
        // A desktop without a tool of its own: xdg-open finds the handler itself.
        env_.set("XDG_CURRENT_DESKTOP", "X-Generic");
        // Its last resort is a browser; this one does not exist.
        env_.set("BROWSER", (root + QStringLiteral("/no-browser")).toUtf8());
        // Handlers are looked up only in a graphical session; these draw nothing.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            env_.set("DISPLAY", ":0");
    }

    // Registers a handler for the scheme that records the URL it was given
    // in received(scheme), then runs the shell lines in `then`.
    void addHandler(const QString &scheme, const QString &then = {}) {
        const QString root = dir_.path();
        const QString script = root + QLatin1Char('/') + scheme + QStringLiteral("-handler");
        write(script, QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n%2\n")
                          .arg(received(scheme), then));
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString id = scheme + QStringLiteral("-handler.desktop");
        write(root + QStringLiteral("/data/applications/") + id,
              QStringLiteral(
                  "[Desktop Entry]\nType=Application\nName=Perekam\nExec=%1 %u\nMimeType=x-scheme-handler/%2;\n")
                  .arg(script, scheme));
        mimeApps_ += QStringLiteral("x-scheme-handler/%1=%2\n").arg(scheme, id);
        write(root + QStringLiteral("/config/mimeapps.list"), QStringLiteral("[Default Applications]\n") + mimeApps_);
    }

    // Where the handler of the scheme writes the URL it was given.
    [[nodiscard]] QString received(const QString &scheme) const {
        return dir_.path() + QLatin1Char('/') + scheme + QStringLiteral(".url");
    }
    [[nodiscard]] QString path(const QString &name) const { return dir_.path() + QLatin1Char('/') + name; }

    static QString read(const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    static void write(const QString &file, const QString &text) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }

    QTemporaryDir dir_;
    ScopedEnv env_;
    QString mimeApps_;
};

} // namespace qalbenta::test
