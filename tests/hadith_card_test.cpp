/*
 * Shows a HadithCard in a real layer stack and works it as a user would, through its buttons and
 * visible texts. The card reads its shown or hidden state from an IslamicMonthProvider backed by a
 * preference file in a temporary folder, so a relaunch can be played by rebuilding the objects
 * over the same file. The fixture owns the current record and swaps it when the card asks for a
 * refresh. Stack and card have to go before the provider, and the provider before its preferences.
 */
#include "core/utils/hijri_helper.h"
#include "data/sahih_hadith_data.h"
#include "platform/preferences.h"
#include "providers/islamic_month_provider.h"
#include "support/find.h"
#include "support/no_opener.h"
#include "support/test_clock.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/common/share_helper.h"
#include "views/home/hadith_card.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

// The card on a page of a layer stack, over a real seasonal state on a
// temporary preference file. Its owner draws another hadith on refresh, as
// the home does.
class HadithCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadFonts();
        ASSERT_TRUE(dir.isValid());
        clock.at = QDateTime(QDate(2026, 12, 21), QTime(9, 30));
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        seasons = std::make_unique<IslamicMonthProvider>(clock, *prefs);
        build();
    }
    // Also called by hand in the middle of the relaunch test, so it must leave a state that
    // build() can start from and that a second call can clear again. Preferences and provider are
    // left alone.
    void TearDown() override {
        while (stack->pop()) {
        }
        // Runs pending deleteLater calls now, while the stack and the objects behind it still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
    }
    // As a new launch: a new stack and card over the state in force.
    void build() {
        // A fixed record makes the expected texts repeatable and lets a relaunch start with the
        // same hadith. The data must hold at least seven records.
        current = SahihHadithData::all()[6];
        refreshes = 0;
        // The callback reads card when a refresh happens, not here, so it is fine that the member
        // is assigned only after the constructor returns.
        card = new HadithCard(*seasons, share, current, [this] {
            ++refreshes;
            current = SahihHadithData::getRandom(current.id);
            card->setHadith(current);
        });
        stack = std::make_unique<ui::LayerStack>(ui::contentColumn(card));
        stack->resize(900, 900);
        stack->show();
        ASSERT_TRUE(waitUntil([&] { return card->isVisible(); }));
    }
    // Waits up to three seconds and returns null if nothing turns up. Most callers click the
    // result directly, so a missing button crashes the test there.
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(stack.get(), name)) != nullptr; }, 3000);
        return b;
    }
    // Every text the user can see on the card.
    QStringList shownTexts() const {
        QStringList texts;
        // Hidden texts may still exist as children of the card, so visibility decides what counts
        // as shown.
        for (auto *t : card->findChildren<ui::Text *>()) {
            if (t->isVisible())
                texts.append(t->text());
        }
        return texts;
    }
    QString sheetPreview() {
        QString found;
        waitUntil([&] {
            // With no layer on the stack there is no sheet to search yet, so the wait goes on. If
            // none appears, the result is an empty string.
            if (stack->depth() == 0)
                return false;
            for (auto *t : stack->top()->findChildren<ui::Text *>()) {
                if (t->text().startsWith(QStringLiteral("📜")))
                    found = t->text();
            }
            return !found.isEmpty();
        });
        return found;
    }

    // Destruction runs from the bottom up, so the stack goes before the share helper and the
    // provider its card uses, and the provider before prefs.
    QTemporaryDir dir;
    test::TestClock clock;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<IslamicMonthProvider> seasons;
    test::NoOpener opener;
    ShareHelper share{opener};
    std::unique_ptr<ui::LayerStack> stack;
    HadithCard *card = nullptr;
    SahihHadith current;
    int refreshes = 0;
};

TEST_F(HadithCardTest, ShowsTheRecordButNeverItsTransliteration) {
    const QStringList texts = shownTexts();
    const QStringList expected = {
        QStringLiteral("Mutiara Hadits Shahih"),
        current.theme + QStringLiteral(" • ") + current.title,
        current.arabic,
        QLatin1Char('"') + current.translation + QLatin1Char('"'),
        QStringLiteral("HR. ") + current.narrator + QStringLiteral(" (") + current.source + QLatin1Char(')'),
        current.lesson,
    };
    for (const QString &e : expected)
        EXPECT_TRUE(texts.contains(e)) << e.toStdString();
    // An empty transliteration would fail here, since every string contains the empty one; the
    // chosen record must have one.
    for (const QString &t : texts)
        EXPECT_FALSE(t.contains(current.latin)) << t.toStdString();
    for (const char *name :
         {"Ganti Hadits Lain", "Bagikan Hadits", "Sembunyikan Kartu Hadits", "Salin", "Bagikan", "Acak"})
        EXPECT_TRUE(button(QString::fromUtf8(name))) << name;
}

TEST_F(HadithCardTest, CopyAndBothShareButtonsHandOverTheSameText) {
    // Puts a known text in first, so the comparison below cannot pass on something left from an
    // earlier copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("sebelumnya"));
    button(QStringLiteral("Salin"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), current.toShareText());
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Hadits berhasil disalin ke Clipboard"));

    for (const char *name : {"Bagikan", "Bagikan Hadits"}) {
        SCOPED_TRACE(name);
        button(QString::fromUtf8(name))->click();
        // The clipboard still holds the text from "Salin", so this compares the sheet's preview
        // with what was copied.
        EXPECT_EQ(sheetPreview(), QGuiApplication::clipboard()->text());
        QStringList sheetTexts;
        for (auto *t : stack->top()->findChildren<ui::Text *>())
            sheetTexts.append(t->text());
        EXPECT_TRUE(sheetTexts.contains(current.title));
        stack->pop();
        // Lets the closed sheet be deleted before the next round opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(HadithCardTest, RefreshingNeverShowsTheSameHadithTwiceInARow) {
    QString shownArabic = current.arabic;
    // The draw is random, so one click proves little; forty make a repeat likely to show. Even
    // rounds press "Ganti Hadits Lain" and odd ones "Acak", so both buttons are covered.
    for (int i = 0; i < 40; ++i) {
        button(QString::fromUtf8(i % 2 ? "Acak" : "Ganti Hadits Lain"))->click();
        ASSERT_EQ(refreshes, i + 1);
        const QStringList texts = shownTexts();
        ASSERT_TRUE(texts.contains(current.arabic));
        EXPECT_NE(current.arabic, shownArabic);
        shownArabic = current.arabic;
    }
}

TEST_F(HadithCardTest, HidingIsRememberedAcrossLaunchesAndShowingBringsTheSameHadithBack) {
    const QString arabic = current.arabic;
    button(QStringLiteral("Sembunyikan Kartu Hadits"))->click();
    EXPECT_FALSE(seasons->showDailyHadithCard());
    ASSERT_TRUE(
        waitUntil([&] { return shownTexts().contains(QStringLiteral("Kartu Mutiara Hadits Shahih disembunyikan")); }));
    EXPECT_FALSE(shownTexts().contains(arabic));

    // A new launch reads the stored flag from the file.
    TearDown();
    // The provider holds a reference to the preferences, so it has to go before they are replaced
    // on the next line.
    seasons.reset();
    // The new object is built before the assignment destroys the old one, so the flag must have
    // reached the file when the card was hidden, not at destruction.
    prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
    seasons = std::make_unique<IslamicMonthProvider>(clock, *prefs);
    build();
    ASSERT_TRUE(
        waitUntil([&] { return shownTexts().contains(QStringLiteral("Kartu Mutiara Hadits Shahih disembunyikan")); }));
    // Searches once without waiting: button() would spend its three seconds on a button that is
    // meant to be absent.
    EXPECT_FALSE(findByName<QAbstractButton>(stack.get(), QStringLiteral("Salin")));

    button(QStringLiteral("Tampilkan Hadits"))->click();
    EXPECT_TRUE(seasons->showDailyHadithCard());
    // build() set current back to the same fixed record, so this is the hadith that was hidden
    // before the relaunch.
    ASSERT_TRUE(waitUntil([&] { return shownTexts().contains(current.arabic); }));
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("Kartu Mutiara Hadits Shahih disembunyikan")));

    // The seasonal option sheet switches the same flag; the card follows.
    seasons->toggleShowDailyHadithCard(false);
    EXPECT_TRUE(waitUntil([&] { return !shownTexts().contains(current.arabic); }));
}

} // namespace
} // namespace qalbenta
