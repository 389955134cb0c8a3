#include "linux/read_only_folder.h"
#include "main/qalbenta_app.h"
#include "platform/paths.h"
#include "providers/zikir_provider.h"
#include "support/app_window.h"
#include "support/find.h"
#include "support/test_clock.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/text.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QTemporaryDir>
#include <QTest>

namespace qalbenta {
namespace {

using test::findByName;
using test::ReadOnlyFolder;
using test::TestClock;
using test::waitUntil;

const QString kFailed = QStringLiteral("Hitungan zikir gagal disimpan. Periksa ruang penyimpanan perangkat.");
const QString kTasbih = QStringLiteral("m-subhanallah-bihamdih-100"); // 15th of the morning, 100x

// What a failed store gives the caller: whether the user is to be told.
template <typename Task> std::optional<bool> failure(Task task) {
    try {
        test::await(std::move(task));
    } catch (const ZikirStoreError &e) {
        return e.tell();
    }
    return std::nullopt;
}

// A folder that takes no new file refuses SQLite its journal, as a read-only
// mount or a full disk does: every store fails and every read works.
TEST(ZikirStore, AFailedResetKeepsTheStoredCountsAndTellsOncePerRun) {
    QTemporaryDir dir;
    TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(6, 0)));
    LocalDbService database(dir.path(), clock);
    auto make = [&] {
        auto p = std::make_unique<ZikirProvider>(database, clock);
        waitUntil([&] { return p->isLoaded(); });
        return p;
    };
    auto zikir = make();
    zikir->setActiveZikirIndex(1); // Al-Ikhlas, 3x
    test::await(zikir->incrementActiveCounter());
    test::await(zikir->incrementActiveCounter());
    {
        ReadOnlyFolder readOnly(dir.path());
        ASSERT_TRUE(readOnly.ok()) << "the folder could not be made read-only";
        EXPECT_EQ(failure(zikir->resetActiveCounter()), std::optional(true));
        EXPECT_EQ(zikir->currentList()[1]->currentCount(), 2);
        EXPECT_EQ(failure(zikir->resetAllCurrentCounters()), std::optional(false));
        EXPECT_EQ(zikir->currentList()[1]->currentCount(), 2);
        EXPECT_EQ(zikir->activeZikirIndex(), 1);
    }
    test::await(zikir->incrementActiveCounter());
    EXPECT_EQ(zikir->currentList()[1]->currentCount(), 3);
    {
        // A store that worked ends the run: the next failure is told again.
        ReadOnlyFolder readOnly(dir.path());
        ASSERT_TRUE(readOnly.ok());
        zikir->setActiveZikirIndex(2);
        EXPECT_EQ(failure(zikir->incrementActiveCounter()), std::optional(true));
        EXPECT_EQ(zikir->currentList()[2]->currentCount(), 0);
    }
    zikir.reset();
    auto restarted = make();
    EXPECT_EQ(restarted->currentList()[1]->currentCount(), 3);
    EXPECT_EQ(restarted->currentList()[2]->currentCount(), 0);
}

// The count and target the focus counter's circle gives a screen reader.
std::string shown(const QWidget *circle) { return circle->accessibleDescription().toStdString(); }

// Counts the snack bars that say a text, as they are put up.
struct SnackBars : QObject {
    SnackBars(QWidget *stack, QString said) : text(std::move(said)) { stack->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::ChildPolished) {
            auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
            if (child && child->accessibleName() == text)
                ++count;
        }
        return false;
    }
    QString text;
    int count = 0;
};

class ZikirStoreScreenTest : public ::testing::Test, protected test::AppWindow {
protected:
    void start() { AppWindow::start(QStringLiteral("Zikir")); }
    // The focus counter on the morning's 100x tasbih, from the first card on.
    QAbstractButton *openFocusOnTasbih() {
        QAbstractButton *focus = button(QStringLiteral("Mode Tasbih Fokus"));
        if (!focus)
            return nullptr;
        focus->click();
        QAbstractButton *next = button(QStringLiteral("Berikutnya"));
        if (!next)
            return nullptr;
        for (int i = 0; i < 14; ++i)
            next->click();
        return findByName<QAbstractButton>(app.get(), QStringLiteral("Ketuk untuk Menghitung"));
    }
};

// Five taps on the focus counter with the database folder read-only: the
// circle stays at the stored 37, the user is told once, and moving away
// and back still shows 37, which is what a restart shows.
TEST_F(ZikirStoreScreenTest, TapsThatCannotBeStoredLeaveTheStoredCountShown) {
    {
        LocalDbService database(Paths::databasesDir(), clock);
        test::await(database.saveZikirDailyCount(kTasbih, 37, QStringLiteral("morning")));
    }
    start();
    QAbstractButton *circle = openFocusOnTasbih();
    ASSERT_TRUE(circle);
    ASSERT_TRUE(waitUntil([&] { return shown(circle) == "37 / 100x"; }));
    auto *stack = ui::LayerStack::of(circle);
    ASSERT_TRUE(stack);

    ReadOnlyFolder readOnly(Paths::databasesDir());
    ASSERT_TRUE(readOnly.ok()) << "the folder could not be made read-only";
    SnackBars told(stack, kFailed);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(circle, Qt::LeftButton);
    EXPECT_EQ(shown(circle), "37 / 100x");
    button(QStringLiteral("Sebelumnya"))->click();
    button(QStringLiteral("Berikutnya"))->click();
    EXPECT_EQ(shown(circle), "37 / 100x");

    // The evening's counts are read after the five stores have failed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    button(QStringLiteral("Zikir Petang"))->click();
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("0/18 selesai (0%)")) != nullptr; }));
    EXPECT_EQ(told.count, 1);

    // Writable again: a tap counts on from the stored count.
    button(QStringLiteral("Zikir Pagi"))->click();
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("0/20 selesai (0%)")) != nullptr; }));
    readOnly.release();
    circle = openFocusOnTasbih();
    ASSERT_TRUE(circle);
    EXPECT_EQ(shown(circle), "37 / 100x");
    QTest::mouseClick(circle, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return shown(circle) == "38 / 100x"; }));
    app.reset();
    LocalDbService database(Paths::databasesDir(), clock);
    EXPECT_EQ(test::await(database.getTodayZikirProgress(QStringLiteral("morning"))).value(kTasbih), 38);
}

// The confirmation of a reset is given only for what was stored.
TEST_F(ZikirStoreScreenTest, AResetThatCannotBeStoredIsNotConfirmed) {
    start();
    QAbstractButton *count = button(QStringLiteral("Hitung (0/1)"));
    ASSERT_TRUE(count);
    count->click();
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Selesai (1/1)")) != nullptr; }));
    ReadOnlyFolder readOnly(Paths::databasesDir());
    ASSERT_TRUE(readOnly.ok());
    button(QStringLiteral("Reset Semua Hitungan"))->click();
    QAbstractButton *confirm = button(QStringLiteral("Reset"));
    ASSERT_TRUE(confirm);
    confirm->click();
    auto *stack = app->findChild<ui::LayerStack *>();
    ASSERT_TRUE(stack);
    EXPECT_TRUE(waitUntil([&] { return stack->snackBarText() == kFailed; }));
    EXPECT_TRUE(findByName(app.get(), QStringLiteral("Selesai (1/1)")));
}

} // namespace
} // namespace qalbenta
