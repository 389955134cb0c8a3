#pragma once

#include "platform/url_opener.h"

namespace qalbenta::test {

// A desktop with no handler for anything.
class NoOpener final : public UrlOpener {
public:
    bool openUrl(const QString &) override { return false; }
    bool startProgram(const QString &) override { return false; }
};

} // namespace qalbenta::test
