#include "main/qalbenta_app.h"
#include "support/app_window.h"
#include "support/find.h"
#include "support/module_backend.h"
#include "support/painted_text.h"
#include "support/scoped_env.h"
#include "support/wait.h"
#include "ui/text.h"
#include "ui/type.h"
#include "ui/virtual_list.h"
#include "views/common/play_all_banner.h"
#include "views/zikir/zikir_card.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

class ZikirScreenTest : public ::testing::Test, protected test::AppWindow {
protected:
    void SetUp() override { start(QStringLiteral("Zikir")); }
};

// The play-all banner stands in the period's accent: the dark blue in the
// evening, in either theme.
TEST_F(ZikirScreenTest, ThePlayAllBannerTakesThePeriodsAccent) {
    auto fill = [&] {
        QAbstractButton *playAll = button(QStringLiteral("Putar Semua Berurutan (Play All)"));
        if (!playAll)
            return QColor();
        const QImage image = playAll->grab().toImage();
        return image.pixelColor(10, image.height() / 2);
    };
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        ui::AppThemes::instance().setDark(dark, false);
        QTest::mouseClick(button(QStringLiteral("Zikir Petang")), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return fill().rgb() == ui::colors().eveningAccent.rgb(); }))
            << fill().name().toStdString();
        QTest::mouseClick(button(QStringLiteral("Zikir Pagi")), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return fill().rgb() == ui::colors().morningAccent.rgb(); }))
            << fill().name().toStdString();
    }
    ui::AppThemes::instance().setDark(false, false);
}

TEST_F(ZikirScreenTest, CountingByMouseCompletesACard) {
    QAbstractButton *count = button(QStringLiteral("Hitung (0/1)"));
    ASSERT_TRUE(count);
    QTest::mouseClick(count, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Selesai (1/1)")) != nullptr; }));
    EXPECT_FALSE(findByName<QAbstractButton>(app.get(), QStringLiteral("Selesai (1/1)"))->isEnabled());
    EXPECT_TRUE(findByName(app.get(), QStringLiteral("1/20 selesai (5%)")));
}

// A suspend over midnight, or a correction of the clock, moves the date with
// no timer running out: the tab follows the wall clock's date within its
// second, without waiting for a tap, and back again.
TEST_F(ZikirScreenTest, AClockThatJumpsToAnotherDateShowsThatDatesCounts) {
    QAbstractButton *count = button(QStringLiteral("Hitung (0/1)"));
    ASSERT_TRUE(count);
    count->click();
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("1/20 selesai (5%)")) != nullptr; }));
    clock.set(QDateTime(QDate(2026, 11, 4), QTime(9, 10)));
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("0/20 selesai (0%)")) != nullptr; }, 5000));
    EXPECT_TRUE(findByName(app.get(), QStringLiteral("Hitung (0/1)")));
    clock.set(QDateTime(QDate(2026, 11, 3), QTime(9, 12)));
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Selesai (1/1)")) != nullptr; }, 5000));
}

TEST_F(ZikirScreenTest, TheFocusCounterCountsWithSpaceAndEscapeLeaves) {
    QAbstractButton *focus = button(QStringLiteral("Mode Tasbih Fokus"));
    ASSERT_TRUE(focus);
    focus->click();
    QWidget *circle = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (circle = findByName(app.get(), QStringLiteral("Ketuk untuk Menghitung"))); }));
    ASSERT_TRUE(waitUntil([&] { return circle->hasFocus(); }, 3000));
    QTest::keyClick(circle, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Alhamdulillah Selesai")) != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !findByName(app.get(), QStringLiteral("Mode Tasbih Fokus"))->isWindow(); }));
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Selesai (1/1)")) != nullptr; }));
}

TEST_F(ZikirScreenTest, ResetAllAsksFirstAndConfirms) {
    QAbstractButton *count = button(QStringLiteral("Hitung (0/1)"));
    ASSERT_TRUE(count);
    count->click();
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Selesai (1/1)")) != nullptr; }));
    button(QStringLiteral("Reset Semua Hitungan"))->click();
    QAbstractButton *confirm = button(QStringLiteral("Reset"));
    ASSERT_TRUE(confirm);
    confirm->click();
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Seluruh hitungan zikir telah direset.")); }));
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Hitung (0/1)")) != nullptr; }));
}

// A whole period by keyboard alone: the focus counter counts on Space and
// moves on by itself.
TEST_F(ZikirScreenTest, AWholePeriodCanBeCountedWithTheKeyboardAlone) {
    QAbstractButton *focus = button(QStringLiteral("Mode Tasbih Fokus"));
    ASSERT_TRUE(focus);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Space);
    QWidget *circle = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        circle = findByName(app.get(), QStringLiteral("Ketuk untuk Menghitung"));
        return circle && circle->hasFocus();
    }));
    auto *next = findByName<QAbstractButton>(app.get(), QStringLiteral("Berikutnya"));
    ASSERT_TRUE(next);
    for (int presses = 0; presses < 1000; ++presses) {
        const bool complete = circle->accessibleName() == QStringLiteral("Alhamdulillah Selesai");
        if (complete && !next->isEnabled())
            break;
        if (complete) {
            // The counter moves on to the next record by itself.
            ASSERT_TRUE(waitUntil([&] { return circle->accessibleName() == QStringLiteral("Ketuk untuk Menghitung"); }));
            continue;
        }
        ASSERT_TRUE(circle->hasFocus());
        const QString before = circle->accessibleDescription();
        // QTest marks a key pressed again as held down; a tap is a fresh press.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(circle, &press);
        QApplication::sendEvent(circle, &release);
        ASSERT_TRUE(waitUntil([&] { return circle->accessibleDescription() != before; }));
    }
    QTest::keyClick(circle, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("20/20 selesai (100%)")); }));
}

// The other period becomes current as its toggle is pressed and is shown once
// its counts are in. A card pressed in between counts nothing: not its own
// record, and not the other list's record at its place.
TEST_F(ZikirScreenTest, ACountPressedWhileThePeriodTurnsCountsNothing) {
    QAbstractButton *count = button(QStringLiteral("Hitung (0/1)"));
    QAbstractButton *evening = button(QStringLiteral("Zikir Petang"));
    QAbstractButton *morning = button(QStringLiteral("Zikir Pagi"));
    ASSERT_TRUE(count && evening && morning);
    // One press after the other, as fast as keys come: no event between.
    evening->click();
    count->click();
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("0/18 selesai (0%)")) != nullptr; }));
    // Each turn reads the counts after every write asked for before it.
    morning->click();
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("0/20 selesai (0%)")) != nullptr; }));
    evening->click();
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("0/18 selesai (0%)")) != nullptr; }));
    EXPECT_FALSE(findByName(app.get(), QStringLiteral("1/18 selesai (5%)")));
}

// The widget stands whole inside the list's viewport.
bool inView(ui::VirtualList *list, const QWidget *w) {
    const QRect r(w->mapTo(list->viewport(), QPoint(0, 0)), w->size());
    return list->viewport()->rect().contains(r);
}

// A tap of a key on the focused widget; QTest marks a key pressed again as
// held down.
void tap(Qt::Key key) {
    QWidget *w = QApplication::focusWidget();
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// The morning list by Tab and Space alone, in the window's first size: every
// control that takes the focus shows whole, each record's count button shows
// with its title and the start of its Arabic, and each Space raises the count
// shown on the screen.
TEST_F(ZikirScreenTest, TabCountsTheMorningListBySpaceWithTheFocusAlwaysOnScreen) {
    QAbstractButton *morning = button(QStringLiteral("Zikir Pagi"));
    ASSERT_TRUE(morning);
    morning->click();
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("0/20 selesai (0%)")) != nullptr; }));
    // The list of the shown tab's cards.
    ui::VirtualList *list = nullptr;
    for (ZikirCard *card : app->findChildren<ZikirCard *>()) {
        for (QWidget *p = card; p && !list && card->isVisible(); p = p->parentWidget())
            list = qobject_cast<ui::VirtualList *>(p);
    }
    ASSERT_TRUE(list);
    app->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return app->isActiveWindow(); }));
    button(QStringLiteral("Reset Semua Hitungan"))->setFocus(Qt::OtherFocusReason);
    const QRegularExpression counting(QStringLiteral("^Hitung \\((\\d+)/(\\d+)\\)$"));
    QStringList counted;
    for (int presses = 0; presses < 400; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        if (!list->isAncestorOf(w)) {
            if (!counted.isEmpty())
                break; // past the last record
            continue;
        }
        ASSERT_TRUE(inView(list, w)) << w->accessibleName().toStdString();
        const auto match = counting.match(w->accessibleName());
        if (!match.hasMatch())
            continue;
        ZikirCard *card = nullptr;
        for (QWidget *p = w; p && !card; p = p->parentWidget())
            card = qobject_cast<ZikirCard *>(p);
        ASSERT_TRUE(card);
        auto *title = findByName<ui::Text>(card, card->accessibleName());
        ASSERT_TRUE(title && inView(list, title)) << card->accessibleName().toStdString();
        counted << card->accessibleName();
        const int target = match.captured(2).toInt();
        for (int c = match.captured(1).toInt(); c < target; ++c) {
            ASSERT_EQ(QApplication::focusWidget(), w);
            tap(Qt::Key_Space);
            const QString shown = c + 1 < target ? QStringLiteral("Hitung (%1/%2)").arg(c + 1).arg(target)
                                                 : QStringLiteral("Selesai (%1/%1)").arg(target);
            ASSERT_TRUE(waitUntil([&] { return findByName(card, shown) != nullptr; })) << shown.toStdString();
            ASSERT_TRUE(inView(list, findByName(card, shown)));
        }
        // The finished button gives the focus on; it stays on the screen.
        ASSERT_TRUE(QApplication::focusWidget());
        if (list->isAncestorOf(QApplication::focusWidget())) {
            EXPECT_TRUE(inView(list, QApplication::focusWidget()));
        }
    }
    EXPECT_EQ(counted.size(), 20);
    EXPECT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("20/20 selesai (100%)")) != nullptr; }));
}

// A screen reader, and a test, finds every control and text by its name.
TEST_F(ZikirScreenTest, EveryControlAndTextHasAName) {
    ASSERT_TRUE(button(QStringLiteral("Hitung (0/1)")));
    int controls = 0;
    for (QAbstractButton *b : app->findChildren<QAbstractButton *>()) {
        if (!b->isVisible())
            continue;
        ++controls;
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->metaObject()->className();
    }
    EXPECT_GT(controls, 10);
    for (ui::Text *t : app->findChildren<ui::Text *>()) {
        if (t->isVisible()) {
            EXPECT_EQ(t->accessibleName(), t->text());
        }
    }
}

} // namespace
} // namespace qalbenta

namespace qalbenta {
namespace {

// The text a widget paints, its lines joined by spaces; icons, which are
// glyphs of the private use area, left out.
QString paintedWords(QWidget *w) {
    QStringList lines;
    for (const test::PaintedLine &line : test::paintedLines(w)) {
        QString joined;
        for (const test::PaintedItem &item : line.items) {
            if (!item.text.isEmpty() && QChar::category(item.text.toUcs4().front()) != QChar::Other_PrivateUse)
                joined += item.text;
        }
        lines.append(joined);
    }
    return lines.join(QLatin1Char(' ')).simplified();
}

template <typename W> W *enclosing(QWidget *w) {
    for (; w; w = w->parentWidget()) {
        if (auto *found = qobject_cast<W *>(w))
            return found;
    }
    return nullptr;
}

// At the narrowest window, on a host that takes the connection and never
// answers, so that the first card stays the current audio.
class NarrowZikirScreenTest : public ::testing::Test, protected test::AppWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.loaded()) << backend.error().toStdString();
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
        const QByteArray host = "http://127.0.0.1:" + QByteArray::number(silent.serverPort());
        for (const char *key : {"QALBENTA_DUA_AUDIO_HOST", "QALBENTA_VERSE_AUDIO_HOST", "QALBENTA_SURAH_AUDIO_HOST",
                                "QALBENTA_FALLBACK_SURAH_HOST"})
            env.set(key, host);
        engine.publish(kAudioPluginName, static_cast<AudioBackend *>(&backend));
        start(QStringLiteral("Zikir"), {420, 860});
    }
    void TearDown() override { app.reset(); }

    test::ScopedEnv env;
    QTcpServer silent;
    test::ModuleBackend backend;
};

TEST_F(NarrowZikirScreenTest, TheIdleBannerKeepsTheCountOfRecords) {
    auto *banner = enclosing<PlayAllBanner>(button(QStringLiteral("Putar Semua Berurutan (Play All)")));
    ASSERT_TRUE(banner);
    const QString words = paintedWords(banner);
    EXPECT_TRUE(words.contains(QStringLiteral("bersambung #1 s.d. #20"))) << words.toStdString();
    EXPECT_FALSE(words.contains(QChar(0x2026))) << words.toStdString();
}

TEST_F(NarrowZikirScreenTest, ACardTitleBesideItsStatusChipIsNotCut) {
    QAbstractButton *play = button(QStringLiteral("Putar Audio Murottal"));
    ASSERT_TRUE(play);
    auto *card = enclosing<ZikirCard>(play);
    ASSERT_TRUE(card);
    const QString title = card->accessibleName();
    play->click();
    ASSERT_TRUE(waitUntil([&] {
        QWidget *chip = findByName(card, QStringLiteral("JEDA"));
        return chip && chip->isVisible();
    }));
    QApplication::processEvents();
    const QString words = paintedWords(card);
    EXPECT_TRUE(words.contains(title)) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("JEDA"))) << words.toStdString();
}

} // namespace
} // namespace qalbenta
