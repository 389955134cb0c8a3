/*
 * Drives the Google sign-in dialog as a user would, finding its controls by name, typing and
 * clicking, with a local HTTP server giving the answers. For each test the fixture builds fresh
 * preferences, providers and a layer stack; open() starts the dialog's coroutine on that stack and
 * closed() waits for it to end. A test sets the server's reply before the click that needs it,
 * then checks the visible texts, the account in AuthProvider and the snack bar. Much of this
 * happens over several turns of the event loop, so the helpers wait for a condition instead of
 * testing it once.
 */
#include "core/services/google_auth_service.h"
#include "core/services/note_sync_engine.h"
#include "core/services/notification_service.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/auth_provider.h"
#include "providers/sync_provider.h"
#include "support/find.h"
#include "support/loopback_http_server.h"
#include "support/no_credentials.h"
#include "support/no_opener.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/wait.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/account/account_texts.h"
#include "views/account/google_auth_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::LoopbackHttpServer;
using test::NoCredentials;
using test::ScriptedReply;
using test::waitUntil;

const QString kAuthPath = QStringLiteral("/api/auth_session.php");
const QString kDevAuthPath = QStringLiteral("/qalbenta/api/auth_session.php");

// Reports nothing pending and gives default results at once, so a sign-in here needs no database.
class IdleEngine final : public NoteSyncEngine {
public:
    QCoro::Task<bool> hasPendingNotes(QString) override { co_return false; }
    QCoro::Task<SyncResult> performSync(PostgresConfig, QString) override { co_return SyncResult{}; }
    QCoro::Task<ConnectionTestResult> testConnectionDetailed(PostgresConfig, std::function<void(QString)>) override {
        co_return ConnectionTestResult{};
    }
};

// Answers yes to every call and drops the handler it is given, so no event can come back through
// it.
class QuietChannel final : public MethodChannel {
public:
    [[nodiscard]] QString name() const override { return QString::fromLatin1(NotificationService::kChannelName); }
    QCoro::Task<QCborValue> invokeMethod(QString, QCborValue) override { co_return QCborValue(true); }
    void setMethodCallHandler(Handler) override {}
};

// Counts the pages that would be opened and reports success, so the tests can follow the browser
// path without starting a browser.
class CountingOpener final : public UrlOpener {
public:
    int opened = 0;
    QCoro::Task<LaunchResult> openUrl(QString) override {
        ++opened;
        const LaunchResult answer{true, {}};
        co_return co_await test::answerLater(answer);
    }
    QCoro::Task<LaunchResult> startProgram(QString) override {
        co_return LaunchResult{false, QStringLiteral("not started")};
    }
};

// The delay holds the answer back, which gives a test time to look at the dialog while its request
// is still running.
ScriptedReply json(const char *body, int delayMs = 0) {
    ScriptedReply r;
    r.body = body;
    r.delayMs = delayMs;
    return r;
}

class GoogleAuthDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded before any widget is built, because text widths, and with them the layout tests,
        // depend on the font.
        ui::loadFonts();
        ASSERT_TRUE(dir.isValid());
        // Each server picks its own address at run time, so the hosts can be set only here. The
        // empty dev server drops out of the endpoints, which keeps requests away from a server
        // that happens to run on the same machine.
        env.set("QALBENTA_PRIMARY_WEB_HOST", primary.origin().toUtf8());
        env.set("QALBENTA_SECOND_WEB_HOST", bridgeHost.origin().toUtf8());
        env.set("QALBENTA_DEV_SERVER", "");
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        // Both providers are built on the same preferences object, so it has to exist first and
        // outlive them.
        auth = std::make_unique<AuthProvider>(*prefs);
        sync = std::make_unique<SyncProvider>(*prefs, credentials, engine, clock);
        base = new QWidget;
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(900, 900);
        stack->show();
    }
    void TearDown() override {
        // The order matters: ending the session first lets a pending browser wait finish, then the
        // layers are closed, and only then can the dialog's coroutine be expected to end.
        test::await(service.cancelActiveSession());
        while (stack->pop()) {
        }
        // Widgets given to deleteLater are freed only when this event is delivered. Sending it by
        // hand frees them while the services they use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Null when a test never opened the dialog. Otherwise the coroutine still has to write its
        // end into this object, so it is waited for.
        if (shown)
            waitUntil([&] { return shown->done; });
        stack.reset();
    }
    void open() {
        // The coroutine writes through the bare pointer passed below, so an earlier dialog must
        // have closed before open() is called again and replaces its outcome.
        shown = std::make_unique<test::Outcome<bool>>();
        // Kept in a member and not awaited, because show() ends only when the dialog closes and
        // the test has to act before that.
        running = test::driveVoid(GoogleAuthDialog::show(base, AccountServices{*auth, *sync, service}), shown.get());
        ASSERT_TRUE(waitUntil([&] { return stack->depth() == 1 && stack->top()->isVisible(); }));
    }
    // Waits for show() to return, which is more than the layer being gone: what the dialog does on
    // its way out is done by then too.
    bool closed() {
        return waitUntil([&] { return shown->done; });
    }
    // Waits up to three seconds for the control to appear and gives null if it doesn't, so a
    // caller checks the result before using it.
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(stack.get(), name)) != nullptr; }, 3000);
        return b;
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    void click(const QString &name) {
        QAbstractButton *b = button(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        ASSERT_TRUE(b->isEnabled()) << name.toStdString();
        // A control just shown is placed by the next layout pass.
        ASSERT_TRUE(waitUntil([&] { return !b->rect().isEmpty(); }));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Looks once, without waiting, and may give null. Tests first wait for a text or button of the
    // same form, so that the field is there.
    QLineEdit *field(const QString &name) { return findByName<QLineEdit>(stack.get(), name); }
    // The text must match in full. Hidden labels don't count, and isVisible() is also false for a
    // label whose parent is hidden.
    bool shows(const QString &s) {
        return waitUntil(
            [&] {
                for (auto *t : stack->findChildren<ui::Text *>())
                    if (t->text() == s && t->isVisible())
                        return true;
                return false;
            },
            3000);
    }
    // Succeeds as soon as no visible label has the text, so one that hasn't come up yet counts as
    // hidden too. Where a text has to go away, check with shows() first that it was there.
    bool hidden(const QString &s) {
        return waitUntil(
            [&] {
                for (auto *t : stack->findChildren<ui::Text *>())
                    if (t->text() == s && t->isVisible())
                        return false;
                return true;
            },
            3000);
    }
    // The row's check mark tells the current account apart.
    bool marked(QAbstractButton *row) {
        // Any visible IconView inside the row counts, so this relies on the check mark being the
        // only one a row shows.
        for (auto *icon : row->findChildren<ui::IconView *>())
            if (icon->isVisible())
                return true;
        return false;
    }

    // The order of the members is part of the design: later ones are built from earlier ones, such
    // as http from manager and service from http, notifications and clock. They are destroyed in
    // reverse, so nothing outlives what it refers to.
    LoopbackHttpServer primary;
    // Serves nothing: the bridge page opens in the browser only.
    LoopbackHttpServer bridgeHost;
    test::ScopedEnv env;
    QTemporaryDir dir;
    test::TestClock clock;
    NoCredentials credentials;
    IdleEngine engine;
    QNetworkAccessManager manager;
    HttpClient http{&manager};
    QuietChannel channel;
    CountingOpener opener;
    NotificationService notifications{channel, opener};
    GoogleAuthService service{http, notifications, clock};
    // Pointers, because these can be built only in SetUp, once the temporary folder is known to
    // exist.
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<AuthProvider> auth;
    std::unique_ptr<SyncProvider> sync;
    QWidget *base = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
    // Declared before the task below, so the task is destroyed first and can't write to an outcome
    // that is gone.
    std::unique_ptr<test::Outcome<bool>> shown;
    QCoro::Task<void> running;
};

TEST_F(GoogleAuthDialogTest, NoSavedAccountsNoList) {
    open();
    EXPECT_TRUE(shows(QStringLiteral("Masuk / Daftar Akun Gmail")));
    EXPECT_TRUE(hidden(QStringLiteral("Akun di Perangkat Ini:")));
    // A single look is enough, since the dialog's title is already shown. button() would wait its
    // full three seconds for something that should not be there.
    EXPECT_EQ(findByName(stack.get(), QStringLiteral("Hapus Riwayat")), nullptr);
    EXPECT_NE(button(QStringLiteral("Masuk Resmi dengan Akun Google")), nullptr);

    // A tap beside the dialog leaves it open; "Tutup" closes it.
    QTest::mouseClick(stack->top()->parentWidget(), Qt::LeftButton, {}, QPoint(4, 4));
    // Gives a wrongly accepted tap the chance to close the dialog before the depth is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(stack->depth(), 1);
    click(QStringLiteral("Tutup"));
    EXPECT_TRUE(closed());
}

TEST_F(GoogleAuthDialogTest, SavedAccountsSwitchRemoveAndClear) {
    // Each switch saves the account and makes it the current one, so Ali, the last, has the marked
    // row.
    auth->switchAccount(QStringLiteral("siti@gmail.com"), QStringLiteral("Siti Aisyah"));
    auth->switchAccount(QStringLiteral("umar@gmail.com"), QStringLiteral("Umar"));
    auth->switchAccount(QStringLiteral("ali@gmail.com"), QStringLiteral("Ali"));
    open();
    EXPECT_TRUE(shows(QStringLiteral("Akun di Perangkat Ini:")));
    QAbstractButton *ali = button(AccountTexts::accountRowName(QStringLiteral("Ali"), QStringLiteral("ali@gmail.com")));
    QAbstractButton *umar =
        button(AccountTexts::accountRowName(QStringLiteral("Umar"), QStringLiteral("umar@gmail.com")));
    ASSERT_TRUE(ali && umar);
    EXPECT_TRUE(marked(ali));
    EXPECT_FALSE(marked(umar));

    // Forgetting the current account signs out; the other rows stay, unmarked.
    findByName<QAbstractButton>(ali, QStringLiteral("Hapus dari perangkat ini"))->click();
    ASSERT_TRUE(waitUntil([&] { return !auth->isLoggedIn(); }));
    EXPECT_TRUE(waitUntil([&] {
        return !findByName(stack.get(),
                           AccountTexts::accountRowName(QStringLiteral("Ali"), QStringLiteral("ali@gmail.com")));
    }));
    // Looked up again, because removing an account can rebuild the list and leave the old pointer
    // dangling.
    umar = button(AccountTexts::accountRowName(QStringLiteral("Umar"), QStringLiteral("umar@gmail.com")));
    ASSERT_NE(umar, nullptr);
    EXPECT_FALSE(marked(umar));
    EXPECT_EQ(stack->depth(), 1);

    // A tap on a row switches to it, closes and confirms.
    ASSERT_TRUE(waitUntil([&] { return !umar->rect().isEmpty(); }));
    QTest::mouseClick(umar, Qt::LeftButton);
    EXPECT_TRUE(closed());
    // The dialog acts on the provider itself, so the switch is checked there and not only in the
    // message.
    EXPECT_EQ(auth->email(), QStringLiteral("umar@gmail.com"));
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Beralih ke akun Umar (umar@gmail.com)"));

    // "Hapus Riwayat" empties the list at once, without a question.
    open();
    click(QStringLiteral("Hapus Riwayat"));
    EXPECT_TRUE(hidden(QStringLiteral("Akun di Perangkat Ini:")));
    EXPECT_FALSE(auth->isLoggedIn());
    // The texts could vanish while the accounts stay saved, so the saved profiles are checked as
    // well.
    EXPECT_TRUE(auth->allAvailableProfiles().empty());
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(GoogleAuthDialogTest, MailedCodeFlow) {
    open();
    click(QStringLiteral("Daftar / Masuk via Kode OTP Gmail"));
    ASSERT_TRUE(shows(QStringLiteral("Verifikasi Langsung ke Kotak Masuk Gmail:")));
    EXPECT_NE(button(QStringLiteral("Tutup Form Verifikasi OTP Gmail")), nullptr);

    // Local checks show their message and send nothing.
    const QString badEmail = QStringLiteral("Masukkan alamat Gmail yang valid (contoh: nama.anda@gmail.com).");
    // One empty input and one address whose domain has no dot; both must be turned down before a
    // request is made.
    for (const char *typed : {"", "ali@gmail"}) {
        field(QStringLiteral("Alamat Gmail Anda *"))->setText(QString::fromUtf8(typed));
        click(QStringLiteral("Kirim Kode OTP ke Gmail"));
        EXPECT_TRUE(shows(badEmail)) << typed;
    }
    EXPECT_EQ(primary.count(kAuthPath), 0);
    // Closing and opening the form clears the error.
    click(QStringLiteral("Tutup Form Verifikasi OTP Gmail"));
    click(QStringLiteral("Daftar / Masuk via Kode OTP Gmail"));
    EXPECT_TRUE(hidden(badEmail));

    // The 200 ms delay keeps the request open while the locked field is checked below.
    primary.route(kAuthPath, json(R"({"status":"success","message":"Kode terkirim ke kotak masuk Anda."})", 200));
    // Spaces around the address and capital letters must not make the local check refuse it.
    field(QStringLiteral("Alamat Gmail Anda *"))->setText(QStringLiteral(" Ali@Gmail.com "));
    click(QStringLiteral("Kirim Kode OTP ke Gmail"));
    // While the request runs the fields are locked.
    EXPECT_FALSE(field(QStringLiteral("Alamat Gmail Anda *"))->isEnabled());
    EXPECT_TRUE(shows(QStringLiteral("Kode terkirim ke kotak masuk Anda.")));
    EXPECT_NE(button(QStringLiteral("Kirim Ulang Kode OTP")), nullptr);

    // A second send clears the info box while it runs.
    click(QStringLiteral("Kirim Ulang Kode OTP"));
    EXPECT_TRUE(hidden(QStringLiteral("Kode terkirim ke kotak masuk Anda.")));
    // The same text has to come back. As it was seen to vanish just before, this must be the
    // second answer and not the first one left standing.
    EXPECT_TRUE(shows(QStringLiteral("Kode terkirim ke kotak masuk Anda.")));

    QLineEdit *code = field(QStringLiteral("Masukkan 6-Digit Kode OTP dari Email:"));
    ASSERT_NE(code, nullptr);
    // Typed key by key, because setText would bypass a validator. The letter is refused, so
    // "12a345" leaves 12345.
    QTest::keyClicks(code, QStringLiteral("12a345"));
    EXPECT_EQ(code->text(), QStringLiteral("12345"));
    click(QStringLiteral("Verifikasi OTP & Masuk"));
    EXPECT_TRUE(shows(QStringLiteral("Masukkan 6 digit kode OTP yang dikirim ke email Anda.")));
    // Still the two sends from before: the five-digit code was stopped in the dialog and never
    // reached the server.
    EXPECT_EQ(primary.count(kAuthPath), 2);

    // The same path serves sending and verifying, so the reply is replaced before the code is
    // sent.
    primary.route(kAuthPath, json(R"({"status":"success","email":"ali@gmail.com","name":"Ali bin Abi"})"));
    // The 6 completes the code and the 7 is refused, since the field stops at six digits.
    QTest::keyClicks(code, QStringLiteral("67"));
    EXPECT_EQ(code->text(), QStringLiteral("123456"));
    click(QStringLiteral("Verifikasi OTP & Masuk"));
    EXPECT_TRUE(closed());
    EXPECT_EQ(auth->email(), QStringLiteral("ali@gmail.com"));
    EXPECT_EQ(auth->userName(), QStringLiteral("Ali bin Abi"));
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Alhamdulillah! Berhasil masuk dengan akun: ali@gmail.com"));
}

// An answer stands where the user looks, and after a code is sent its field
// is in view, at a laptop's height and at the narrowest window.
TEST_F(GoogleAuthDialogTest, AnswersAndTheNextFieldAreScrolledIntoView) {
    // True only if the whole widget lies in the visible part of the scroll area around it. A
    // widget that is null, hidden or outside a scroll area gives false, so waitUntil can keep
    // asking while the dialog is still changing.
    const auto inView = [&](QWidget *w) {
        auto *scroll = w ? qobject_cast<QScrollArea *>(w->parentWidget()) : nullptr;
        for (QWidget *p = w; p && !scroll; p = p->parentWidget())
            scroll = qobject_cast<QScrollArea *>(p);
        if (!w || !scroll || !w->isVisible())
            return false;
        // Measured against the viewport, the position already includes the scrolling: a widget
        // scrolled 50 pixels above the edge has its top at -50 and fails.
        const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        return scroll->viewport()->rect().contains(r);
    };
    for (const QSize size : {QSize(1280, 720), QSize(420, 860)}) {
        SCOPED_TRACE(size.width());
        stack->resize(size);
        open();
        click(QStringLiteral("Daftar / Masuk via Kode OTP Gmail"));
        const QString badEmail = QStringLiteral("Masukkan alamat Gmail yang valid (contoh: nama.anda@gmail.com).");
        field(QStringLiteral("Alamat Gmail Anda *"))->setText(QStringLiteral("ali@gmail"));
        click(QStringLiteral("Kirim Kode OTP ke Gmail"));
        ASSERT_TRUE(shows(badEmail));
        // Being shown isn't enough here. The scrolling can follow a later layout pass, so the
        // position is waited for separately.
        EXPECT_TRUE(waitUntil([&] { return inView(findByName<ui::Text>(stack.get(), badEmail)); }));

        primary.route(kAuthPath, json(R"({"status":"success","message":"Kode terkirim ke kotak masuk Anda."})", 200));
        field(QStringLiteral("Alamat Gmail Anda *"))->setText(QStringLiteral("ali@gmail.com"));
        click(QStringLiteral("Kirim Kode OTP ke Gmail"));
        ASSERT_TRUE(shows(QStringLiteral("Kode terkirim ke kotak masuk Anda.")));
        EXPECT_TRUE(waitUntil([&] { return inView(field(QStringLiteral("Masukkan 6-Digit Kode OTP dari Email:"))); }));
        // Closed before the next size, since open() expects exactly one layer on the stack.
        click(QStringLiteral("Tutup"));
        ASSERT_TRUE(closed());
    }
}

// Four saved accounts at the narrowest window: the ways to sign in are in
// view when the dialog opens, and no row runs under the scroll bar.
TEST_F(GoogleAuthDialogTest, FourSavedAccountsLeaveTheSignInWaysInViewAtTheNarrowestWidth) {
    for (const char *name : {"Umar Faruq", "Siti Khadijah", "Ali Hasan", "Aisyah Rahma"}) {
        const QString n = QString::fromUtf8(name);
        auth->switchAccount(n.toLower().replace(QLatin1Char(' '), QLatin1Char('.')) + QStringLiteral("@example.com"),
                            n);
    }
    // With whole set, all of the widget must be visible. Without it only the left and right edges
    // count, because a row may well be scrolled out of view above or below.
    const auto inView = [&](QWidget *w, bool whole) {
        QScrollArea *scroll = nullptr;
        for (QWidget *p = w; p && !scroll; p = p->parentWidget())
            scroll = qobject_cast<QScrollArea *>(p);
        if (!w || !scroll || !w->isVisible())
            return false;
        const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        const QRect view = scroll->viewport()->rect();
        // QRect::right() is the last pixel inside, left + width - 1. In a view 400 wide that is
        // 399, so a row of 400 fits and one of 401 does not.
        return whole ? view.contains(r) : r.left() >= view.left() && r.right() <= view.right();
    };
    for (const QSize size : {QSize(420, 600), QSize(420, 860), QSize(1280, 720)}) {
        SCOPED_TRACE(size.height());
        stack->resize(size);
        open();
        ASSERT_TRUE(shows(QStringLiteral("Akun di Perangkat Ini:")));
        for (const char *control : {"Daftar / Masuk via Kode OTP Gmail", "Masuk Resmi dengan Akun Google"})
            EXPECT_TRUE(waitUntil([&] { return inView(button(QString::fromUtf8(control)), true); })) << control;
        for (const char *name : {"Umar Faruq", "Siti Khadijah", "Ali Hasan", "Aisyah Rahma"}) {
            const QString n = QString::fromUtf8(name);
            QWidget *row = button(AccountTexts::accountRowName(
                n, n.toLower().replace(QLatin1Char(' '), QLatin1Char('.')) + QStringLiteral("@example.com")));
            EXPECT_TRUE(inView(row, false)) << name;
        }
        click(QStringLiteral("Tutup"));
        ASSERT_TRUE(closed());
    }
}

TEST_F(GoogleAuthDialogTest, BridgeCodeDuringBrowserWaitSignsInOnce) {
    open();
    click(QStringLiteral("Masuk Resmi dengan Akun Google"));
    ASSERT_TRUE(shows(QStringLiteral("Menunggu Konfirmasi Google di Browser")));
    EXPECT_TRUE(shows(QStringLiteral("Kode Konfirmasi 6-Digit dari Browser:")));
    // Counted at the opener, so this also shows that one click asks for one page.
    EXPECT_EQ(opener.opened, 1);

    // "Batal" brings back the sign-in buttons; the bridge box stays open.
    click(QStringLiteral("Batal"));
    EXPECT_NE(button(QStringLiteral("Masuk Resmi dengan Akun Google")), nullptr);
    EXPECT_TRUE(hidden(QStringLiteral("Menunggu Konfirmasi Google di Browser")));
    EXPECT_TRUE(shows(QStringLiteral("Kode Konfirmasi 6-Digit dari Browser:")));
    // The buttons coming back would not prove that the wait has ended, so the service is asked
    // too.
    EXPECT_FALSE(service.hasActiveSession());

    click(QStringLiteral("Masuk Resmi dengan Akun Google"));
    // The code must be entered while the browser wait is running, as that overlap is what this
    // test is about.
    ASSERT_TRUE(waitUntil([&] { return service.hasActiveSession(); }));
    QLineEdit *code = field(QStringLiteral("Kode Konfirmasi 6-Digit dari Browser:"));
    // Five digits give the local message. The 1 typed further down completes 749201.
    QTest::keyClicks(code, QStringLiteral("74920"));
    click(QStringLiteral("Verifikasi Kode & Masuk"));
    EXPECT_TRUE(shows(QStringLiteral("Masukkan 6 digit kode konfirmasi dari halaman browser.")));

    // Attached only now, so that it counts the changes made by the sign-in and nothing earlier.
    QSignalSpy announcements(auth.get(), &ChangeNotifier::changed);
    // From here every request to this path is told of success, whichever part of the service sends
    // it, so a second sign-in would have its chance.
    primary.route(kAuthPath, json(R"({"status":"success","email":"umar@gmail.com","name":"Umar"})", 100));
    QTest::keyClicks(code, QStringLiteral("1"));
    click(QStringLiteral("Verifikasi Kode & Masuk"));
    EXPECT_TRUE(closed());
    ASSERT_TRUE(waitUntil([&] { return !service.hasActiveSession(); }));
    // Lets a late second announcement arrive before the count is read; without this turn it could
    // be missed.
    QCoreApplication::processEvents();
    EXPECT_EQ(announcements.count(), 1);
    EXPECT_EQ(auth->email(), QStringLiteral("umar@gmail.com"));
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Alhamdulillah! Berhasil masuk dengan akun: umar@gmail.com"));
}

TEST_F(GoogleAuthDialogTest, LateAnswerAfterCloseChangesNothing) {
    open();
    click(QStringLiteral("Punya Kode 6-Digit dari Browser?"));
    ASSERT_TRUE(shows(QStringLiteral("Kode Konfirmasi 6-Digit dari Browser:")));
    // The 300 ms leave time to close the dialog before the answer arrives.
    primary.route(kAuthPath, json(R"({"status":"success","email":"umar@gmail.com"})", 300));
    QTest::keyClicks(field(QStringLiteral("Kode Konfirmasi 6-Digit dari Browser:")), QStringLiteral("749201"));
    click(QStringLiteral("Verifikasi Kode & Masuk"));
    // The request must have reached the server before the dialog closes, or there would be no late
    // answer to drop.
    ASSERT_TRUE(waitUntil([&] { return primary.count(kAuthPath) == 1; }));
    click(QStringLiteral("Tutup"));
    EXPECT_TRUE(closed());
    // Wait for the answer to arrive and be dropped.
    auto *late = new test::Outcome<GoogleAuthResult>;
    // A second request, sent later and with the same delay, serves as a timer: once it is
    // answered, the first one's time has passed as well. It goes to the service directly, so its
    // own success signs nobody in.
    auto probe = test::drive(service.verifyWith6DigitCode(QStringLiteral("749201")), late);
    // If this fails the test returns while the coroutine may still write to the outcome. That is
    // why it lives on the heap and is deleted only after it is done.
    ASSERT_TRUE(waitUntil([&] { return late->done; }));
    delete late;
    EXPECT_FALSE(auth->isLoggedIn());
    EXPECT_TRUE(stack->snackBarText().isEmpty());
}

} // namespace
} // namespace qalbenta
