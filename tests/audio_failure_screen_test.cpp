// The whole program's window on a machine whose audio host cannot be
// reached: what the user sees after pressing play.
#include "main/qalbenta_app.h"
#include "support/find.h"
#include "support/fresh_home.h"
#include "support/module_backend.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/test_engine.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/type.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHostAddress>
#include <QTcpServer>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

const QString kFailed = QStringLiteral("Gagal memutar audio: ");
const QString kPlayAll = QStringLiteral("Putar Semua Berurutan (Play All)");

class AudioFailureScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.loaded()) << backend.error().toStdString();
        // Every archive on a loopback port where nothing listens.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        const QByteArray dead = "http://127.0.0.1:" + QByteArray::number(probe.serverPort());
        probe.close();
        for (const char *key : {"QALBENTA_DUA_AUDIO_HOST", "QALBENTA_VERSE_AUDIO_HOST", "QALBENTA_SURAH_AUDIO_HOST",
                                "QALBENTA_FALLBACK_SURAH_HOST"})
            env.set(key, dead);
        engine.publish(kAudioPluginName, static_cast<AudioBackend *>(&backend));
        ui::loadFonts();
        app = std::make_unique<QalbentaApp>(engine, &clock);
        app->resize(1280, 720);
        app->show();
        auto *tab = findByName<QAbstractButton>(app.get(), QStringLiteral("Zikir"));
        ASSERT_TRUE(tab);
        tab->click();
        stack = app->findChild<ui::LayerStack *>();
        ASSERT_TRUE(stack);
    }
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(app.get(), name)) != nullptr; }, 5000);
        return b;
    }
    bool toldOfFailure() {
        return waitUntil([&] { return stack->snackBarText().startsWith(kFailed); }, 30000);
    }
    // A card's badge or a bar that still says a recording is held.
    bool showsAnythingAsCurrent() {
        return findByName(app.get(), QStringLiteral("JEDA")) || findByName(app.get(), QStringLiteral("DIPUTAR")) ||
               findByName(app.get(), QStringLiteral("Hentikan / Stop"));
    }

    test::FreshHome home;
    test::ScopedEnv env;
    test::ModuleBackend backend;
    test::TestEngine engine;
    test::TestClock clock{QDateTime(QDate(2026, 11, 3), QTime(9, 10))};
    std::unique_ptr<QalbentaApp> app;
    ui::LayerStack *stack = nullptr;
};

TEST_F(AudioFailureScreenTest, APlayAllThatCannotReachItsHostEndsAndSaysSo) {
    QAbstractButton *playAll = button(kPlayAll);
    ASSERT_TRUE(playAll);
    playAll->click();
    ASSERT_TRUE(toldOfFailure());
    // The banner is idle again and offers the same start.
    EXPECT_TRUE(waitUntil([&] { return button(kPlayAll) && !showsAnythingAsCurrent(); }));
}

TEST_F(AudioFailureScreenTest, ACardWhoseRecordingCannotStartIsNotLeftPaused) {
    QAbstractButton *play = button(QStringLiteral("Putar Audio Murottal"));
    ASSERT_TRUE(play);
    play->click();
    ASSERT_TRUE(toldOfFailure());
    EXPECT_TRUE(waitUntil([&] { return !showsAnythingAsCurrent(); }));
    // Its play button starts it again, and the user is told again.
    stack->dismissSnackBar(stack->snackBarText());
    ASSERT_TRUE(waitUntil([&] { return stack->snackBarText().isEmpty(); }));
    button(QStringLiteral("Putar Audio Murottal"))->click();
    EXPECT_TRUE(toldOfFailure());
}

} // namespace
} // namespace qalbenta
