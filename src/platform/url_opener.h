#pragma once

#include <QString>

namespace qalbenta {

// Hands URLs to the desktop's default handler and starts programs, never
// through a command interpreter.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // The URL travels as text, byte for byte: parsing it into a QUrl would
    // re-encode parts of a sign-in query. False when it could not be handed over.
    virtual bool openUrl(const QString &url) = 0;
    // Starts the program at path with no arguments, without waiting for it.
    virtual bool startProgram(const QString &path) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QString &url) override;
    bool startProgram(const QString &path) override;
};

} // namespace qalbenta
