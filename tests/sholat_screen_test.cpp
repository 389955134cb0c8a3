/*
 * Drives the prayer guide's list and detail page through their widgets, with a real audio provider
 * whose downloads come from a loopback server. The fixture points the audio hosts at that server,
 * opens the list as the first layer and tears down in the reverse order. Tests find widgets by
 * their visible or accessible names and wait for changes, since downloads and playback finish
 * later. List and detail page share one provider, so playback started on the page is still seen on
 * the card after the page closes. Stack depth tells the two apart: 1 is the list, 2 the detail
 * page.
 */
#include "data/sholat_data.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/audio_provider.h"
#include "support/audio_output.h"
#include "support/find.h"
#include "support/loopback_http_server.h"
#include "support/module_backend.h"
#include "support/mp3_fixture.h"
#include "support/no_opener.h"
#include "support/scoped_env.h"
#include "support/wait.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/search_field.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/common/share_helper.h"
#include "views/doa/doa_detail_screen.h"
#include "views/sholat/sholat_detail_screen.h"
#include "views/sholat/sholat_screen.h"
#include "views/sholat/sholat_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

// The guide in a layer stack of its own, over the real audio player whose
// archives answer on loopback.
class SholatScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadFonts();
        ASSERT_TRUE(backend.loaded()) << backend.error().toStdString();
        // Both hosts are redirected before the provider is built and before the screen opens, so
        // that recitation addresses lead to the loopback server.
        env.set("QALBENTA_DUA_AUDIO_HOST", server.origin().toUtf8());
        env.set("QALBENTA_VERSE_AUDIO_HOST", server.origin().toUtf8());
        audio = std::make_unique<AudioProvider>(backend, http, prefs, home.filePath(QStringLiteral("cache")));
        // Its load of the downloaded ids, queued at its construction.
        QCoreApplication::sendPostedEvents(audio.get(), QEvent::MetaCall);
        base = new QWidget;
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(1280, 720);
        stack->show();
        openSholatScreen(base, *audio, share);
        // The tests use stack->top() at once, so the list has to be on screen before SetUp ends.
        ASSERT_TRUE(waitUntil([&] { return stack->top() && stack->top()->isVisible(); }));
    }
    // Takes things down in order of use: running download, layers, widgets waiting for deletion,
    // stack, and the player last, because the screens were opened over it.
    void TearDown() override {
        // Nothing may still be fetching when the player goes.
        waitUntil([&] { return !audio->isDownloading(); });
        // pop() is called until it reports that no layer is left; the body is empty on purpose.
        while (stack->pop()) {
        }
        // Runs the pending deleteLater() deletions now, while the player still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
        audio.reset();
    }

    // Returns a copy of the record with this id. An unknown id throws, so a renamed record fails
    // the test by name instead of giving an empty model.
    static SholatModel record(const QString &id) {
        for (SholatModel &r : SholatData::getSholatList()) {
            if (r.id() == id)
                return r;
        }
        throw std::runtime_error("no record " + id.toStdString());
    }
    // Serves the record's recitation, in pieces a little apart so that the
    // download can be seen.
    void serve(const SholatModel &r, int delayMs = 0, int lengthMs = 3000) {
        test::ScriptedReply reply;
        reply.body = test::silentMp3(lengthMs);
        reply.chunkBytes = 8192;
        reply.chunkDelayMs = 40;
        reply.delayMs = delayMs;
        server.route(QUrl(r.audioUrl()).path(), reply);
    }
    // Looks again until the widget exists and returns nullptr when the wait runs out. The search
    // stays below root, so passing a card picks that card's button although other cards have one
    // of the same name.
    template <typename W = QWidget> W *shown(QWidget *root, const QString &name) {
        W *w = nullptr;
        waitUntil([&] { return (w = findByName<W>(root, name)) != nullptr; });
        return w;
    }
    // Cards are found by the record's title, so this gives nullptr while a search or another tab
    // leaves the card out.
    QAbstractButton *card(const SholatModel &r) { return shown<QAbstractButton>(stack.get(), r.title()); }
    bool snackBar(const QString &text) {
        return waitUntil([&] { return stack->snackBarText() == text; });
    }

    // Members are built in this order and destroyed in reverse: home must come before prefs, whose
    // path lies inside it, and manager before http, which keeps its address.
    QTemporaryDir home;
    test::ScopedEnv env;
    test::LoopbackHttpServer server;
    QNetworkAccessManager manager;
    HttpClient http{&manager};
    Preferences prefs{home.filePath(QStringLiteral("prefs.json"))};
    test::ModuleBackend backend;
    std::unique_ptr<AudioProvider> audio;
    test::NoOpener opener;
    ShareHelper share{opener};
    QWidget *base = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
};

TEST_F(SholatScreenTest, OneSearchFiltersEveryTabAndBlanksCountAsNone) {
    const SholatModel ruku = record(QStringLiteral("sholat-ruku"));
    const SholatModel sujud = record(QStringLiteral("sholat-sujud"));
    auto *search = stack->top()->findChild<ui::SearchField *>();
    ASSERT_TRUE(search);
    // Three blanks must leave both cards in place and must not bring up the clear button.
    QTest::keyClicks(search, QStringLiteral("   "));
    EXPECT_TRUE(card(ruku));
    EXPECT_TRUE(card(sujud));
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Hapus Pencarian")));

    search->clear();
    // The title is typed in capitals, so the match has to ignore case.
    QTest::keyClicks(search, ruku.title().toUpper());
    EXPECT_TRUE(card(ruku));
    // The ruku card was there before the typing too, so only the loss of the sujud card shows that
    // the filter has run.
    EXPECT_TRUE(waitUntil([&] { return !findByName(stack.get(), sujud.title()); }));
    shown<QAbstractButton>(stack.get(), QStringLiteral("Sholat Fardhu"))->click();
    // The query carries over to the next tab, where nothing matches, so the empty message appears
    // instead of the fardhu cards.
    EXPECT_TRUE(shown(stack.get(), QStringLiteral("Panduan atau bacaan tidak ditemukan")));

    // Clearing brings the tab's cards back; the tab stays where it is.
    shown<QAbstractButton>(stack.get(), QStringLiteral("Hapus Pencarian"))->click();
    EXPECT_TRUE(card(record(QStringLiteral("fardhu-subuh"))));
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Panduan atau bacaan tidak ditemukan")));
}

// The mouse form of a swipe turns the tab and opens no card; the arrow keys
// on the tabs do the same.
TEST_F(SholatScreenTest, ADragOrAnArrowKeyTurnsTheTab) {
    QAbstractButton *ruku = card(record(QStringLiteral("sholat-ruku")));
    ASSERT_TRUE(ruku);
    const QPoint from = ruku->rect().center();
    QTest::mousePress(ruku, Qt::LeftButton, {}, from);
    // The button is let go 220 pixels to the left and 10 up, a mostly level drag. It starts on a
    // card, which would open if this were taken for a click.
    QTest::mouseRelease(ruku, Qt::LeftButton, {}, from - QPoint(220, 10));
    EXPECT_TRUE(card(record(QStringLiteral("fardhu-subuh"))));
    // Still 1, so no detail page was pushed by the release.
    EXPECT_EQ(stack->depth(), 1);

    auto *tab = shown<QAbstractButton>(stack.get(), QStringLiteral("Sholat Fardhu"));
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->isChecked());
    tab->setFocus();
    // The drag has already moved from the first tab to the second, so one Right key must reach the
    // third.
    QTest::keyClick(tab, Qt::Key_Right);
    EXPECT_TRUE(card(record(QStringLiteral("sunnah-dhuha"))));
    EXPECT_TRUE(shown<QAbstractButton>(stack.get(), QStringLiteral("Sholat Sunnah"))->isChecked());
}

TEST_F(SholatScreenTest, ACardDownloadsThenPlaysAndPauses) {
    const SholatModel r = record(QStringLiteral("sholat-ruku"));
    serve(r);
    QAbstractButton *c = card(r);
    ASSERT_TRUE(c);
    auto *download = shown<QAbstractButton>(c, QStringLiteral("Unduh Audio"));
    ASSERT_TRUE(download);
    // The play button is offered only once the recording is on disk.
    EXPECT_FALSE(findByName(c, QStringLiteral("Putar Audio (Laki-laki)")));
    download->click();
    // The pieces sent 40 ms apart keep the download running long enough for the spinner to be
    // caught.
    EXPECT_TRUE(waitUntil([&] { return c->findChild<ui::Spinner *>()->isVisible(); }));
    EXPECT_FALSE(findByName(c, QStringLiteral("Unduh Audio")));
    EXPECT_TRUE(snackBar(SholatTexts::downloadSucceeded(r.title())));
    // The wording is spelled out besides the helper's result, so a change inside
    // downloadSucceeded() is noticed too.
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Audio \"%1\" (suara laki-laki) berhasil diunduh.").arg(r.title()));

    auto *play = shown<QAbstractButton>(c, QStringLiteral("Putar Audio (Laki-laki)"));
    ASSERT_TRUE(play);
    // The spinner stays a child of the card after the download and is merely hidden, so the test
    // asks for its visibility, not its existence.
    EXPECT_FALSE(c->findChild<ui::Spinner *>()->isVisible());
    play->click();
    EXPECT_TRUE(shown(c, QStringLiteral("Jeda Audio (Laki-laki)")));
    // Clicks on the card's own buttons must not count as clicks on the card, which would open the
    // detail page at depth 2.
    EXPECT_EQ(stack->depth(), 1);
    shown<QAbstractButton>(c, QStringLiteral("Jeda Audio (Laki-laki)"))->click();
    EXPECT_TRUE(shown(c, QStringLiteral("Putar Audio (Laki-laki)")));
    // The name of the button alone cannot tell paused from stopped, so the provider's state is
    // read as well.
    EXPECT_EQ(audio->playerState(), AudioProvider::PlayerState::Paused);
}

TEST_F(SholatScreenTest, ASecondDownloadWhileOneRunsFailsWithTheMessage) {
    const SholatModel first = record(QStringLiteral("sholat-ruku"));
    const SholatModel second = record(QStringLiteral("sholat-sujud"));
    // The first reply is held for 600 ms, which keeps that download running while the second card
    // is clicked.
    serve(first, 600);
    serve(second);
    shown<QAbstractButton>(card(first), QStringLiteral("Unduh Audio"))->click();
    ASSERT_TRUE(waitUntil([&] { return audio->isDownloading(); }));
    QAbstractButton *other = card(second);
    shown<QAbstractButton>(other, QStringLiteral("Unduh Audio"))->click();
    // A refused second download gives the same message as a failed connection.
    EXPECT_TRUE(snackBar(QStringLiteral("Gagal mengunduh audio. Periksa koneksi internet.")));
    EXPECT_TRUE(findByName(other, QStringLiteral("Unduh Audio")));
    // No request reached the server for the second record, so it was turned down before the
    // network was used.
    EXPECT_EQ(server.count(QUrl(second.audioUrl()).path()), 0);
    // The refusal must not disturb the first download, which still ends with its own message.
    EXPECT_TRUE(snackBar(SholatTexts::downloadSucceeded(first.title())));
}

TEST_F(SholatScreenTest, TheDetailPageDownloadsAndPlaysAndTheCardFollows) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    const SholatModel r = record(QStringLiteral("sholat-ruku"));
    // Long enough to be still playing when the page is closed.
    serve(r, 0, 30000);
    card(r)->click();
    QWidget *page = nullptr;
    // The wait also stores the top layer in page; depth 2 makes sure it is the detail page and not
    // the list below.
    ASSERT_TRUE(waitUntil([&] { return (page = stack->top()) && stack->depth() == 2 && page->isVisible(); }));
    EXPECT_TRUE(shown(page, QStringLiteral("Audio Belum Diunduh")));
    // The position slider is missing before the download and, as checked again below, after it
    // too; it comes with playback.
    EXPECT_FALSE(findByName(page, QStringLiteral("Posisi Audio")));
    shown<QAbstractButton>(page, QStringLiteral("Unduh Audio"))->click();
    EXPECT_TRUE(snackBar(SholatTexts::downloadSucceeded(r.title())));
    EXPECT_TRUE(shown(page, QStringLiteral("Audio Murottal Suara Laki-laki")));
    EXPECT_TRUE(shown(page, QStringLiteral("Tersimpan offline \u2022 Siap diputar")));
    EXPECT_FALSE(findByName(page, QStringLiteral("Posisi Audio")));

    shown<QAbstractButton>(page, QStringLiteral("Putar Audio"))->click();
    EXPECT_TRUE(shown(page, QStringLiteral("Jeda")));
    auto *slider = shown<QSlider>(page, QStringLiteral("Posisi Audio"));
    ASSERT_TRUE(slider);
    // The length is known only some time after play is pressed, and both the time label and the
    // seek check need it.
    ASSERT_TRUE(waitUntil([&] { return audio->duration().count() > 0; }));
    EXPECT_TRUE(shown(page, DoaDetailScreen::formatDuration(audio->duration())));
    // The slider spans the recitation: its middle is its middle.
    slider->setValue((slider->minimum() + slider->maximum()) / 2);
    // One second of slack allows for an inexact seek: with 30 s of sound the position must reach
    // about 14 s.
    EXPECT_TRUE(waitUntil([&] { return audio->position() >= audio->duration() / 2 - std::chrono::seconds(1); }));

    stack->pop();
    QAbstractButton *c = card(r);
    // Closing the page does not stop the sound, so the card, fed by the same provider, offers
    // pause.
    EXPECT_TRUE(shown(c, QStringLiteral("Jeda Audio (Laki-laki)")));
}

TEST_F(SholatScreenTest, TheDetailPageSizesItsArabicAndSharesTheRecord) {
    const SholatModel ruku = record(QStringLiteral("sholat-ruku"));
    card(ruku)->click();
    ASSERT_TRUE(waitUntil([&] { return stack->depth() == 2 && stack->top()->isVisible(); }));
    auto *page = qobject_cast<SholatDetailScreen *>(stack->top());
    ASSERT_TRUE(page);
    EXPECT_TRUE(shown(page, QStringLiteral("26")));
    auto *smaller = shown<QAbstractButton>(page, QStringLiteral("Perkecil Huruf"));
    auto *larger = shown<QAbstractButton>(page, QStringLiteral("Perbesar Huruf"));
    for (int i = 0; i < 4; ++i)
        smaller->click();
    // From 26 the four clicks give 24, 22, 20 and 20 again.
    EXPECT_EQ(page->arabicFontSize(), 20);
    EXPECT_TRUE(shown(page, QStringLiteral("20")));
    // At the lower limit the button stays enabled and a click simply changes nothing.
    EXPECT_TRUE(smaller->isEnabled());
    for (int i = 0; i < 11; ++i)
        larger->click();
    // From 20 ten clicks reach 40, and the eleventh has no effect.
    EXPECT_EQ(page->arabicFontSize(), 40);
    EXPECT_TRUE(shown(page, QStringLiteral("40")));
    EXPECT_TRUE(shown(page, QStringLiteral("Poin Penting:")));

    shown<QAbstractButton>(page, QStringLiteral("Bagikan Panduan Sholat"))->click();
    EXPECT_TRUE(shown(stack.get(), SholatTexts::shareText(ruku)));
    // The first pop closes the share layer, the second the detail page. With the list on top
    // again, depth 2 below can only mean the newly opened page.
    stack->pop();
    stack->pop();

    // A record without key points has no such heading.
    card(record(QStringLiteral("sholat-itidal")))->click();
    ASSERT_TRUE(waitUntil([&] { return stack->depth() == 2 && stack->top()->isVisible(); }));
    EXPECT_TRUE(shown(stack->top(), QStringLiteral("Tata Cara Gerakan Sesuai Sunnah")));
    EXPECT_FALSE(findByName(stack->top(), QStringLiteral("Poin Penting:")));
}

} // namespace
} // namespace qalbenta
