/*
 * Checks the texts of the About and update views, then drives the real About screen inside a layer
 * stack against a loopback server. The fixture points the update hosts at this machine before it
 * opens the screen. The tests find widgets by name, click them and poll until sheets, dialogs and
 * snack bars come or go. What the server was asked for and what the opener started show whether an
 * update went further than it may.
 */
#include "support/find.h"
#include "support/update_fixture.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/about/about_screen.h"
#include "views/about/about_texts.h"
#include "views/update/update_texts.h"
#include "views/update/update_views.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTextEdit>
#include <QTest>

#include <memory>

namespace qalbenta {
namespace {

using test::answer;
using test::closedPort;
using test::findByName;
using test::waitUntil;
namespace A = AboutTexts;
namespace U = UpdateTexts;

TEST(AboutTextsTest, AmountsRatingsAndProgress) {
    // The amounts cover no separator (999), one separator and two (1.234.567).
    const std::vector<std::pair<int, const char *>> amounts = {
        {10000, "Rp 10.000"}, {25000, "Rp 25.000"}, {100000, "Rp 100.000"}, {250000, "Rp 250.000"}, {999, "Rp 999"},
        {1234567, "Rp 1.234.567"}};
    for (const auto &[amount, label] : amounts)
        EXPECT_EQ(A::rupiah(amount), QString::fromUtf8(label));
    EXPECT_EQ(A::donationConnecting(100000), QStringLiteral("Menghubungkan ke iPaymu Gateway untuk donasi Rp 100.000..."));
    EXPECT_EQ(A::ratingLabel(5), QStringLiteral("Sangat Bermanfaat & Membantu (5 Bintang)"));
    EXPECT_EQ(A::ratingLabel(3), QStringLiteral("Cukup Baik (3 Bintang)"));
    EXPECT_EQ(A::ratingLabel(1), QStringLiteral("Perlu Ditingkatkan (1 Bintang)"));
    EXPECT_EQ(A::versionChip(), QStringLiteral("Versi 1.2.21 • Build 25"));

    EXPECT_EQ(U::percentText(0), QStringLiteral("0%"));
    // 0.29 * 100 lies just under 29 in a double, so a bare cut would read 28%. At the other end
    // 0.999 must still be cut to 99%, so that 100% is not shown before the transfer is complete.
    EXPECT_EQ(U::percentText(0.29), QStringLiteral("29%"));
    EXPECT_EQ(U::percentText(0.999), QStringLiteral("99%"));
    // Sizes are divided by 1024 * 1024: 13107200 / 1048576 is exactly 12.5, and 70383601 / 1048576
    // is about 67.12.
    EXPECT_EQ(U::transferText(13107200, 70383601), QStringLiteral("12.5 MB / 67.1 MB"));
    EXPECT_EQ(U::versionLine(QStringLiteral("1.2.22")), QStringLiteral("Versi Saat Ini: v1.2.21  ➔  Versi Baru: v1.2.22"));
}

class AboutScreenTest : public test::UpdateFixture {
protected:
    void SetUp() override {
        ui::loadFonts();
        // Set before the base SetUp, so that anything built there already sees this time.
        clock.at = QDateTime(QDate(2026, 12, 29), QTime(21, 0));
        UpdateFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        // No role reaches past this machine; the development server is ours.
        env.set("QALBENTA_PRIMARY_WEB_HOST", QByteArray("https://127.0.0.1:") + QByteArray::number(closedPort()));
        env.set("QALBENTA_SECOND_WEB_HOST", "");
        env.set("QALBENTA_DEV_SERVER", dev.origin().toUtf8());
        base = new QWidget;
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(900, 760);
        stack->show();
        openAboutScreen(base, *updates);
        ASSERT_TRUE(waitUntil([&] { return stack->top() && stack->top()->isVisible(); }));
        page = stack->top();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp failed, and after an early return there is no
        // stack to take down.
        if (!stack)
            return;
        while (stack->pop()) {
        }
        // Objects released with deleteLater() are destroyed only when their events are delivered.
        // No event loop runs here, so this is done by hand while the stack still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
    }
    // Polls, since a sheet or dialog may come up some time after the click that asks for it. Null
    // means that no such button appeared within three seconds.
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(stack.get(), name)) != nullptr; }, 3000);
        return b;
    }
    bool shows(const QString &name) {
        return waitUntil([&] { return findByName(stack.get(), name) != nullptr; }, 3000);
    }
    // True at once when the name is absent, so it proves a closing only after something else has
    // shown that the widget was there.
    bool gone(const QString &name) {
        return waitUntil([&] { return findByName(stack.get(), name) == nullptr; }, 3000);
    }
    // Compares the whole text currently on the bar; a message replaced between two polls is not
    // noticed.
    bool snack(const QString &text) {
        return waitUntil([&] { return stack->snackBarText() == text; }, 5000);
    }
    // The body is what the update info describes, not what the server sends. Tests route the
    // served bytes separately, and letting the two differ produces the size and digest failures.
    AppUpdateInfo verifiedInfo(const QByteArray &body) {
        return test::installerInfo(dev.url(QStringLiteral("/client/app.apk")), body);
    }

    test::LoopbackHttpServer dev;
    // Both pointers are borrowed and never deleted here; page is the layer on top once the screen
    // has opened, and neither may be used after TearDown.
    QWidget *base = nullptr;
    QWidget *page = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
};

TEST_F(AboutScreenTest, ShowsTheCardsAndHoldsANarrowWindow) {
    for (const QString &name : {A::kProductName, A::versionChip(), A::kUpdateTitle, A::kMakers, A::kDonationTitle,
                                A::kHadithArabic, A::kHadithSource, A::kRatingTitle}) {
        EXPECT_TRUE(shows(name)) << name.toStdString();
    }
    // The same width the narrow rating test uses: a larger minimum would keep the page from
    // fitting such a window.
    EXPECT_LE(page->minimumSizeHint().width(), 420);
}

TEST_F(AboutScreenTest, RatingSheetWantsAReviewAndForgetsEverything) {
    button(A::kRateButton)->click();
    auto *review = findByName<QTextEdit>(stack.get(), A::kReviewLabel);
    ASSERT_TRUE(waitUntil([&] { return (review = findByName<QTextEdit>(stack.get(), A::kReviewLabel)); }));
    // Spaces alone must count as no review, so a check for an empty field would not be enough.
    QTest::keyClicks(review, QStringLiteral("   "));
    button(A::kSendReview)->click();
    EXPECT_TRUE(snack(A::kReviewMissing));
    // The refusal leaves the sheet open, with the send button still there for the second attempt.
    EXPECT_NE(button(A::kSendReview), nullptr);

    button(A::starName(2))->click();
    EXPECT_TRUE(shows(A::ratingLabel(2)));
    QTest::keyClicks(review, QStringLiteral("Sangat membantu zikir pagi."));
    button(A::kSendReview)->click();
    EXPECT_TRUE(snack(A::kReviewThanks));
    EXPECT_TRUE(gone(A::kSendReview));

    // The last sheet was sent with two stars and a text; a new one must start at five stars with
    // an empty field. The field is looked up again because the old pointer belongs to the closed
    // sheet.
    button(A::kRateButton)->click();
    EXPECT_TRUE(shows(A::ratingLabel(5)));
    ASSERT_TRUE(waitUntil([&] { return (review = findByName<QTextEdit>(stack.get(), A::kReviewLabel)); }));
    EXPECT_TRUE(review->toPlainText().isEmpty());
}

// At the narrowest window the refusal of an empty review stands above the
// sheet, clear of the field it asks the user to fill and of the send button.
TEST_F(AboutScreenTest, TheRatingSheetsSnackBarLeavesTheReviewInReachAtTheNarrowestWidth) {
    stack->resize(420, 860);
    button(A::kRateButton)->click();
    QTextEdit *review = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (review = findByName<QTextEdit>(stack.get(), A::kReviewLabel)); }));
    QAbstractButton *send = button(A::kSendReview);
    ASSERT_TRUE(send);
    send->click();
    ASSERT_TRUE(snack(A::kReviewMissing));
    for (QWidget *control : {static_cast<QWidget *>(review), static_cast<QWidget *>(send)}) {
        EXPECT_TRUE(waitUntil([&] {
            QWidget *bar = findByName(stack.get(), A::kReviewMissing);
            // The control's rectangle is mapped to the stack because geometry() is relative to the
            // parent. The two can be compared as long as the bar is a direct child of the stack.
            // Polling gives a bar that is still moving time to settle.
            const QRect r(control->mapTo(stack.get(), QPoint(0, 0)), control->size());
            return bar && bar->isVisible() && !bar->geometry().intersects(r);
        })) << control->accessibleName().toStdString();
    }
}

TEST_F(AboutScreenTest, DonationSheetTakesAnAmountAndStartsFreshEachTime) {
    button(A::kDonateButton)->click();
    ASSERT_NE(button(A::rupiah(25000)), nullptr);
    // 25000 is the amount preselected in each new sheet, which is why it is expected again after
    // 100000 was chosen and the sheet reopened.
    EXPECT_TRUE(button(A::rupiah(25000))->isChecked());
    // Chosen as a screen reader chooses: the chip shown is the amount used.
    ASSERT_TRUE(test::act(button(A::rupiah(100000)), QStringLiteral("Toggle")));
    EXPECT_TRUE(button(A::rupiah(100000))->isChecked());
    EXPECT_FALSE(button(A::rupiah(25000))->isChecked());
    button(A::kContinuePayment)->click();
    EXPECT_TRUE(snack(A::donationConnecting(100000)));
    EXPECT_TRUE(gone(A::kContinuePayment));

    button(A::kDonateButton)->click();
    ASSERT_NE(button(A::rupiah(25000)), nullptr);
    EXPECT_TRUE(button(A::rupiah(25000))->isChecked());
    // The chosen chip clicked again stays chosen.
    button(A::rupiah(25000))->click();
    EXPECT_TRUE(button(A::rupiah(25000))->isChecked());
    button(A::kClose)->click();
    EXPECT_TRUE(gone(A::kContinuePayment));
}

TEST_F(AboutScreenTest, CheckSaysWhetherItReachedAServer) {
    // Nothing answers: the check failed, it did not find the program current.
    button(A::kCheck)->click();
    // Read without waiting: the message has to be set within the click itself.
    EXPECT_EQ(stack->snackBarText(), U::kChecking);
    EXPECT_TRUE(shows(U::kCheckFailedTitle));
    EXPECT_TRUE(shows(U::kCheckFailed));
    EXPECT_FALSE(findByName(stack.get(), U::kUpToDateTitle));
    // The message about the running check must not stay behind once the result is up.
    EXPECT_EQ(stack->snackBarText(), QString());
    button(U::kClose)->click();
    EXPECT_TRUE(gone(U::kCheckFailedTitle));

    // The route is added while the screen is open, so the second check must ask again and not
    // reuse the failure. The served version equals the running one, hence up to date.
    dev.route(QStringLiteral("/qalbenta/version.json"), answer(R"({"version":"1.2.21"})"));
    button(A::kCheck)->click();
    EXPECT_TRUE(shows(U::kUpToDateTitle));
    EXPECT_TRUE(shows(U::upToDateMessage()));
    button(U::kUpToDateButton)->click();
    EXPECT_TRUE(gone(U::kUpToDateTitle));
}

TEST_F(AboutScreenTest, AnUpdateFromThePlainServerIsNeverDownloaded) {
    dev.route(QStringLiteral("/qalbenta/version.json"), answer(R"({"version":"1.2.22","changelog":["Doa baru"]})"));
    button(A::kCheck)->click();
    EXPECT_TRUE(shows(U::versionLine(QStringLiteral("1.2.22"))));
    EXPECT_TRUE(shows(QStringLiteral("Doa baru")));
    // The answer names no size, so the dialog shows its fallback of 67.1 MB.
    EXPECT_TRUE(shows(U::sizeLine(QStringLiteral("67.1 MB"))));
    button(U::kUpdateNow)->click();
    EXPECT_TRUE(snack(U::kUnverifiable));
    EXPECT_FALSE(findByName(stack.get(), U::kDownloadTitle));
    // The refusal must come before any request for the installer, not after the bytes have
    // arrived.
    EXPECT_EQ(dev.count(QStringLiteral("/client/app.apk")), 0);
}

TEST_F(AboutScreenTest, CancelShowsOneSnackBarAndStartsNothing) {
    // 4 MiB in chunks of 64 KiB makes 64 chunks; at 20 ms each the transfer lasts over a second,
    // which leaves time to cancel it midway.
    const QByteArray body(4 * 1024 * 1024, 'c');
    test::ScriptedReply reply = answer(body);
    reply.chunkBytes = 64 * 1024;
    reply.chunkDelayMs = 20;
    dev.route(QStringLiteral("/client/app.apk"), reply);
    // On the heap because a failed ASSERT leaves the test early: the outcome then leaks, where a
    // local one would leave the running task with a dangling pointer.
    auto *done = new test::Outcome<bool>;
    auto running = test::driveVoid(startDownloadAndInstall(page, *updates, verifiedInfo(body)), done);
    ASSERT_TRUE(shows(U::kDownloadTitle));
    // Waits for the first bytes, so that the cancel hits a transfer under way.
    ASSERT_TRUE(waitUntil([&] { return updates->downloadState().received > 0; }));
    // Only its own button closes the progress dialog.
    QTest::keyClick(button(U::kCancel), Qt::Key_Escape);
    EXPECT_TRUE(shows(U::kDownloadTitle));
    button(U::kCancel)->click();
    EXPECT_TRUE(snack(U::kCancelled));
    ASSERT_TRUE(waitUntil([done] { return done->done; }));
    // Asked again after the task has ended, since a late failure message would have replaced this
    // text.
    EXPECT_EQ(stack->snackBarText(), U::kCancelled);
    EXPECT_TRUE(gone(U::kDownloadTitle));
    EXPECT_TRUE(opener.started.isEmpty());
    delete done;
}

TEST_F(AboutScreenTest, TellsHowADownloadEnded) {
    const QByteArray body(1100 * 1024, 'd');
    struct Case {
        const char *name;
        QByteArray served;
        bool startSucceeds;
        // A function, because the text for a failed start contains the installer's path, which is
        // known only from the fixture.
        QString (*message)(const QString &path);
    };
    // The mismatch case serves as many bytes as expected but with other content, so it passes the
    // size check and fails on the digest alone. The 900000 bytes fail on size.
    const std::vector<Case> cases = {
        {"started", body, true, [](const QString &) { return U::kDownloaded; }},
        {"start failed", body, false, [](const QString &path) { return U::startFailedText(path); }},
        {"too small", QByteArray(900000, 's'), true, [](const QString &) { return U::kTooSmall; }},
        {"digest mismatch", QByteArray(1100 * 1024, 'x'), true, [](const QString &) { return U::kDigestMismatch; }},
    };
    // The cases share one address and one version, so a file left by an earlier case must not
    // answer for the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dev.route(QStringLiteral("/client/app.apk"), answer(c.served));
        opener.startSucceeds = c.startSucceeds;
        test::await(startDownloadAndInstall(page, *updates, verifiedInfo(body)));
        EXPECT_TRUE(snack(c.message(updates->installerPath(QStringLiteral("1.2.22")))));
        EXPECT_TRUE(gone(U::kDownloadTitle));
    }
    // The first two cases reach the opener, whether or not the start succeeds; the two refused
    // files never do.
    EXPECT_EQ(opener.started.size(), 2);
}

} // namespace
} // namespace qalbenta
