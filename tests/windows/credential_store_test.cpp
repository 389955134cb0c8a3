#include "platform/system_credential_store.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <windows.h>
#include <wincred.h>

namespace qalbenta {
namespace {

using test::await;

// A key of this run alone, removed at the end: the store is the user's own.
struct ScopedKey {
    QString name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    ~ScopedKey() { CredDeleteW((QStringLiteral("Qalbenta/") + name).toStdWString().c_str(), CRED_TYPE_GENERIC, 0); }
};

TEST(CredentialStoreTest, TheCredentialManagerKeepsThePassword) {
    ScopedKey key;
    SystemCredentialStore store;
    EXPECT_EQ(await(store.read(key.name)), std::nullopt);
    // Beyond ASCII and beyond the basic plane, as a password may be.
    const QString secret = QStringLiteral("kept-Pw#9137 \u00e9\u062d \U0001F511");
    ASSERT_TRUE(await(store.write(key.name, secret)));
    EXPECT_EQ(await(store.read(key.name)), secret);

    // A later write replaces the entry, and a new store finds it.
    ASSERT_TRUE(await(store.write(key.name, QStringLiteral("second-Pw#5512"))));
    SystemCredentialStore later;
    EXPECT_EQ(await(later.read(key.name)), QStringLiteral("second-Pw#5512"));
}

} // namespace
} // namespace qalbenta
