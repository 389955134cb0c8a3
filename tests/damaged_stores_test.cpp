/*
 * Starts the whole app over a damaged database or a damaged preference file and expects it to run
 * on, with one snack bar notice about the loss. Each test plants its file through writeFile and
 * then calls start() twice over the same folders. The second start must stay silent, which shows
 * that the damage is not met again.
 */
#include "main/qalbenta_app.h"
#include "platform/paths.h"
#include "support/app_window.h"
#include "support/find.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/type.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTest>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

const QString kFreshDatabase =
    QStringLiteral("Data tersimpan rusak, jadi Qalbenta memulai data baru. Salinan lamanya tetap disimpan.");
const QString kDefaultSettings =
    QStringLiteral("Pengaturan tersimpan rusak, jadi dikembalikan ke bawaan. Salinan lamanya tetap disimpan.");

void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT_TRUE returns from this helper only, so the calling test runs on after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The whole root on damaged files, started twice as a user would.
class DamagedStoresTest : public ::testing::Test, protected test::AppWindow {
protected:
    void start() { AppWindow::start(QStringLiteral("Zikir")); }
    [[nodiscard]] QString snackBar() const { return app->findChild<ui::LayerStack *>()->snackBarText(); }
};

TEST_F(DamagedStoresTest, ADatabaseThatIsNotOneCountsAfreshAndSaysSoOnce) {
    // The bytes must be on disk before start(), and 8192 equal ones form no database.
    writeFile(Paths::databasesDir() + QStringLiteral("/zikir_harman_diloq.db"), QByteArray(8192, '\x5a'));
    start();
    QAbstractButton *count = button(QStringLiteral("Hitung (0/1)"));
    ASSERT_TRUE(count);
    EXPECT_TRUE(waitUntil([&] { return snackBar() == kFreshDatabase; }));
    QTest::mouseClick(count, Qt::LeftButton);
    EXPECT_TRUE(button(QStringLiteral("Selesai (1/1)")));

    // The next start finds the fresh file with the count, and nothing to tell.
    start();
    EXPECT_TRUE(button(QStringLiteral("Selesai (1/1)")));
    // A notice that should not come cannot be waited for, so a late one gets 200 ms to appear.
    QTest::qWait(200);
    EXPECT_EQ(snackBar(), QString());
}

TEST_F(DamagedStoresTest, SettingsNestedTooDeepStartOnDefaultsAndSaySoOnce) {
    // The brackets balance, 50000 each way, so depth is the only thing wrong with the file.
    writeFile(Paths::preferencesFile(),
              "{\"saved_city_name\": \"Medan\", \"x\": " + QByteArray(50000, '[') + QByteArray(50000, ']') + "}");
    start();
    EXPECT_TRUE(button(QStringLiteral("Hitung (0/1)")));
    EXPECT_EQ(snackBar(), kDefaultSettings);

    start();
    EXPECT_EQ(snackBar(), QString());
}

} // namespace
} // namespace qalbenta
