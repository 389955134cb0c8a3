#include "models/mutabaah_record.h"
#include "platform/preferences.h"
#include "providers/mutabaah_provider.h"
#include "support/find.h"
#include "support/test_clock.h"
#include "support/wait.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/mutabaah/mutabaah_screen.h"
#include "views/mutabaah/mutabaah_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::TestClock;
using test::waitUntil;

const QDate kToday(2026, 12, 21);

TEST(MutabaahTextsTest, LabelsAndOverviewColours) {
    EXPECT_EQ(MutabaahTexts::percentText(0.0), QStringLiteral("0%"));
    EXPECT_EQ(MutabaahTexts::percentText(7 / 20.0), QStringLiteral("35%"));
    EXPECT_EQ(MutabaahTexts::percentText(1.0), QStringLiteral("100%"));
    EXPECT_EQ(MutabaahTexts::streakText(0), QStringLiteral("🔥 0 Hari Istiqamah"));
    EXPECT_EQ(MutabaahTexts::totalSuffix(), QStringLiteral(" / 20 amalan"));
    EXPECT_EQ(MutabaahTexts::selectedDateLine(kToday), QStringLiteral("Senin, 21 Desember 2026"));
    EXPECT_DOUBLE_EQ(MutabaahTexts::barFraction(0), 0.05);
    EXPECT_DOUBLE_EQ(MutabaahTexts::barFraction(0.6), 0.6);
    EXPECT_EQ(MutabaahTexts::recordDay(QStringLiteral("bukan tanggal"), kToday), kToday);

    const std::vector<std::pair<int, QRgb>> fills = {
        {20, 0xFF0F5132}, {12, 0xFF0F5132}, {11, 0xFFD4AF37}, {5, 0xFFD4AF37}, {4, 0xFFFFB74D}, {1, 0xFFFFB74D}, {0, 0xFFE0E0E0}};
    for (const auto &[done, rgb] : fills)
        EXPECT_EQ(MutabaahTexts::barColor(done), rgb) << done;

    ASSERT_EQ(MutabaahTexts::groups().size(), 6U);
    for (const auto &g : MutabaahTexts::groups())
        EXPECT_FALSE(MutabaahProvider::itemsInGroup(g.key).empty()) << g.key.toStdString();
}

class MutabaahScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadFonts();
        ASSERT_TRUE(dir.isValid());
        clock.at = QDateTime(kToday, QTime(9, 30));
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        base = new QWidget;
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(900, 720);
        stack->show();
    }
    void TearDown() override {
        while (stack->pop()) {
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
    }
    void open() {
        provider = std::make_unique<MutabaahProvider>(*prefs, clock);
        openMutabaahScreen(base, *provider);
        ASSERT_TRUE(waitUntil([&] { return stack->top() && stack->top()->isVisible(); }));
    }
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(stack.get(), name)) != nullptr; }, 3000);
        return b;
    }
    bool showsText(const QString &s) {
        return waitUntil(
            [&] {
                for (auto *t : stack->findChildren<ui::Text *>())
                    if (t->text() == s && t->isVisible())
                        return true;
                return false;
            },
            3000);
    }
    bool noButton(const QString &name) {
        return waitUntil([&] { return findByName<QAbstractButton>(stack.get(), name) == nullptr; }, 3000);
    }

    QTemporaryDir dir;
    TestClock clock;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<MutabaahProvider> provider;
    QWidget *base = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
};

TEST_F(MutabaahScreenTest, EmptyDayShowsNothingDone) {
    open();
    EXPECT_TRUE(showsText(QStringLiteral("0")));
    EXPECT_TRUE(showsText(QStringLiteral("0%")));
    EXPECT_TRUE(showsText(QStringLiteral("Senin, 21 Desember 2026")));
    EXPECT_NE(findByName(stack.get(), QStringLiteral("🔥 0 Hari Istiqamah")), nullptr);
}

TEST_F(MutabaahScreenTest, GroupButtonFollowsTheTicks) {
    open();
    for (const MutabaahItem *item : MutabaahProvider::itemsInGroup(QStringLiteral("fardhu"))) {
        auto *row = button(item->title);
        ASSERT_NE(row, nullptr) << item->title.toStdString();
        row->click();
    }
    auto *undo = button(QStringLiteral("Batal: Sholat Fardhu 5 Waktu"));
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(showsText(QStringLiteral("25%")));
    EXPECT_TRUE(findByName(stack.get(), QStringLiteral("🔥 1 Hari Istiqamah")));
    undo->click();
    ASSERT_NE(button(QStringLiteral("Semua: Sholat Fardhu 5 Waktu")), nullptr);
    EXPECT_EQ(provider->completedCount(), 0);
}

TEST_F(MutabaahScreenTest, NavigatesDaysAndOpensAStoredDayFromTheOverview) {
    DailyMutabaahRecord old{mutabaahDayKey(kToday.addDays(-6)), {{QStringLiteral("sholat_subuh"), true}}, {}};
    prefs->setString(MutabaahProvider::kRecordPrefix + old.date.toStdString(), QString::fromStdString(old.toJson().dump()));
    open();
    auto badge = [&] { return findByName<ui::Chip>(stack.get(), QStringLiteral("Hari Ini")); };
    ASSERT_TRUE(waitUntil([&] { return badge() != nullptr; }));

    button(QStringLiteral("Hari Berikutnya"))->click();
    EXPECT_TRUE(showsText(QStringLiteral("Selasa, 22 Desember 2026")));
    EXPECT_TRUE(waitUntil([&] { return badge() == nullptr; }));
    button(QStringLiteral("Hari Ini"))->click();
    EXPECT_TRUE(showsText(QStringLiteral("Senin, 21 Desember 2026")));
    EXPECT_TRUE(waitUntil([&] { return badge() != nullptr; }));

    auto *leftmost = button(QStringLiteral("Sel 15"));
    ASSERT_NE(leftmost, nullptr);
    leftmost->click();
    EXPECT_TRUE(showsText(QStringLiteral("Selasa, 15 Desember 2026")));
    EXPECT_TRUE(provider->isChecked(QStringLiteral("sholat_subuh")));
    EXPECT_TRUE(showsText(QStringLiteral("1")));
}

// A row ticked by the mouse keeps no focus: the next Space goes where the
// focus was and leaves the tick.
TEST_F(MutabaahScreenTest, AClickedRowKeepsItsTickThroughTheNextSpace) {
    stack->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return stack->isActiveWindow(); }));
    open();
    auto *row = button(QStringLiteral("Sholat Subuh"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return provider->isChecked(QStringLiteral("sholat_subuh")); }));
    EXPECT_FALSE(row->hasFocus());
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_TRUE(provider->isChecked(QStringLiteral("sholat_subuh")));
}

} // namespace
} // namespace qalbenta
