/*
 * Checks DesktopUrlOpener against the real Windows scheme registration. ScopedScheme registers a
 * throwaway scheme whose command starts the recorder program, the opener is given a URL of that
 * scheme, and the test then polls the file the recorder writes and compares it with the URL sent.
 * A second test opens a scheme that was never registered and expects an error text that does not
 * repeat a word from the query.
 */
#include "platform/url_opener.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <string>

#include <windows.h>

namespace qalbenta {
namespace {

using test::await;
using test::waitUntil;

QString uniqueScheme() {
    return QStringLiteral("x-qalbenta-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// A null name sets the key's default value, and missing parent keys are created on the way. The
// stored size counts the terminating null, so an empty value is still written as 2 bytes.
bool setValue(HKEY root, const std::wstring &key, const wchar_t *name, const QString &value) {
    HKEY opened = nullptr;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring data = value.toStdWString();
    const LONG set = RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(data.c_str()),
                                    static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    return set == ERROR_SUCCESS;
}

// A URL scheme of this run alone, handled by the tests' recorder, and
// removed at the end: the classes are the user's own.
class ScopedScheme {
public:
    ScopedScheme(const QString &handler, const QString &record) : name(uniqueScheme()) {
        // The three-argument arg fills all places in one pass, so the literal %1 given for the
        // third stays in the command for Windows to replace with the URL, and a percent sign in
        // either path is not taken for a place.
        const QString command =
            QStringLiteral("\"%1\" \"%2\" \"%3\"")
                .arg(QDir::toNativeSeparators(handler), QDir::toNativeSeparators(record), QStringLiteral("%1"));
        registered_ = registerIn(HKEY_CURRENT_USER, command);
        // Wine's class root shows only the machine's classes; there the prefix
        // is the tests' own, so the scheme goes there too.
        HKEY seen = nullptr;
        if (registered_ &&
            RegOpenKeyExW(HKEY_CLASSES_ROOT, name.toStdWString().c_str(), 0, KEY_READ, &seen) == ERROR_SUCCESS) {
            RegCloseKey(seen);
        } else if (registered_) {
            inMachine_ = registered_ = registerIn(HKEY_LOCAL_MACHINE, command);
        }
    }
    ~ScopedScheme() {
        // The user key is deleted even when registration failed, since registerIn may have stopped
        // after writing some of its values.
        const std::wstring key = classKey();
        RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
        if (inMachine_)
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
    }
    ScopedScheme(const ScopedScheme &) = delete;
    ScopedScheme &operator=(const ScopedScheme &) = delete;

    [[nodiscard]] bool registered() const { return registered_; }
    const QString name;

private:
    [[nodiscard]] std::wstring classKey() const { return L"Software\\Classes\\" + name.toStdWString(); }
    bool registerIn(HKEY root, const QString &command) const {
        const std::wstring key = classKey();
        return setValue(root, key, nullptr, QStringLiteral("URL:") + name) &&
               setValue(root, key, L"URL Protocol", QString()) &&
               setValue(root, key + L"\\shell\\open\\command", nullptr, command);
    }

    bool registered_ = false;
    bool inMachine_ = false;
};

// Gives an empty string for a missing file as well as for an empty one, so a caller can poll it
// until the content arrives.
QString readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DesktopUrlOpener, TheRegisteredHandlerGetsTheUrlUnchanged) {
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("received.url"));
    const QString recorder = QCoreApplication::applicationDirPath() + QStringLiteral("/qalbenta_url_recorder.exe");
    ASSERT_TRUE(QFileInfo::exists(recorder));
    // Declared after dir, so it is destroyed first: the scheme is unregistered before the folder
    // its command points into is removed.
    ScopedScheme scheme(recorder, record);
    ASSERT_TRUE(scheme.registered());

    // As a sign-in's query and a mail link carry them: nothing re-encoded.
    const QString url =
        scheme.name + QStringLiteral("://masuk/jalan?session=mob_1&port=8080&next=%2Fhome+x&q=50%25#bagian-é-ذكر");
    DesktopUrlOpener opener;
    const LaunchResult result = await(opener.openUrl(url));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    // Under load Wine can show the moved file before its bytes.
    ASSERT_TRUE(waitUntil([&] { return !readAll(record).isEmpty(); }));
    EXPECT_EQ(readAll(record), url);
}

TEST(DesktopUrlOpener, AnUnregisteredSchemeIsReported) {
    const QString url = uniqueScheme() + QStringLiteral(":apa?rahasia=1");
    DesktopUrlOpener opener;
    const LaunchResult result = await(opener.openUrl(url));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(result.error.contains(QStringLiteral("rahasia"))) << result.error.toStdString();
}

} // namespace
} // namespace qalbenta
