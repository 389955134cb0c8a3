/*
 * Checks how text leaves the application: the links built for mail and WhatsApp, and the share
 * sheet whose buttons use them. The link tests encode awkward text and read it back with Qt's own
 * URL parser. The sheet tests run the real helper on a layer stack with a fake opener, which
 * records each URL and answers later with success or failure. They then look at the stack's depth,
 * the clipboard and the snack bar; a known text is put on the clipboard first, so an unwanted copy
 * shows up. Tests that need several rounds call SetUp() again to get a fresh stack.
 */
#include "core/utils/share_text.h"
#include "platform/deployment.h"
#include "platform/url_opener.h"
#include "support/find.h"
#include "support/no_opener.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/type.h"
#include "views/common/share_helper.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

TEST(ShareTextTest, EncodesEverythingButTheUnreservedMarks) {
    // Characters beyond ASCII are encoded byte by byte from UTF-8: é becomes the two bytes C3 A9,
    // and the emoji, a surrogate pair in a QString, becomes four bytes and not two separate
    // halves.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("Az09"), QStringLiteral("Az09")},
        {QStringLiteral("-_.!~*'()"), QStringLiteral("-_.!~*'()")},
        {QStringLiteral("Doa Pagi"), QStringLiteral("Doa%20Pagi")},
        {QStringLiteral("a\nb"), QStringLiteral("a%0Ab")},
        {QStringLiteral("&#?+=/%:@,;$"), QStringLiteral("%26%23%3F%2B%3D%2F%25%3A%40%2C%3B%24")},
        {QStringLiteral("\"<>[]{}|\\^`"), QStringLiteral("%22%3C%3E%5B%5D%7B%7D%7C%5C%5E%60")},
        {QStringLiteral("é"), QStringLiteral("%C3%A9")},
        {QStringLiteral("الله"), QStringLiteral("%D8%A7%D9%84%D9%84%D9%87")},
        {QStringLiteral("🤲"), QStringLiteral("%F0%9F%A4%B2")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(encodeUriComponent(c.in), c.out) << c.in.toStdString();
}

// A mail link does not treat a plus sign as a space, so a subject encoded the way web forms do it
// would arrive with plus signs between its words.
TEST(ShareTextTest, MailLinkHasNoRecipientAndSpacesAsPercent20) {
    EXPECT_EQ(
        mailLink(QStringLiteral("Jadwal Imsakiyah 1446 H"), QStringLiteral("Imsak 04:21 & Subuh 04:31")),
        QStringLiteral("mailto:?subject=Jadwal%20Imsakiyah%201446%20H&body=Imsak%2004%3A21%20%26%20Subuh%2004%3A31"));
}

// Whatever the text holds, a URL parser finds exactly it in the one query key.
TEST(ShareTextTest, TheWholeTextArrivesInTheMailBodyAndOnTheSharePage) {
    // Holds the characters that would do harm unescaped: & would start another query item, # would
    // cut the rest off as a fragment, and % would be read as the start of an escape.
    const QString text = QStringLiteral("Hadits #1: \"Amal?\" 1+1 & 50%\nالحمد لله — Ramaḍān ✨ x=y;z");
    const QString title = QStringLiteral("Doa & Zikir #3?");

    const QUrl mail(mailLink(title, text), QUrl::StrictMode);
    ASSERT_TRUE(mail.isValid());
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(mail.path().isEmpty());
    const QUrlQuery mailQuery(mail);
    // An & left unescaped in the title or the text would raise this count.
    EXPECT_EQ(mailQuery.queryItems().size(), 2);
    EXPECT_EQ(mailQuery.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), title);
    EXPECT_EQ(mailQuery.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), text);

    const QUrl page(whatsAppShareUrl(text), QUrl::StrictMode);
    ASSERT_TRUE(page.isValid());
    EXPECT_EQ(page.scheme(), QStringLiteral("https"));
    // The expected host comes from the deployment settings, so the test holds for whichever share
    // host is set.
    EXPECT_EQ(page.host(), QUrl(Deployment::origin(DeploymentKey::ShareHost)).host());
    EXPECT_EQ(page.path(), QStringLiteral("/send"));
    // Null, not just empty: the # in the text must not have started a fragment.
    EXPECT_TRUE(page.fragment().isNull());
    const QUrlQuery pageQuery(page);
    ASSERT_EQ(pageQuery.queryItems().size(), 1);
    EXPECT_EQ(pageQuery.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), text);
}

// Records each hand-off, answers as told a while later, and can run
// something as the desktop is being reached.
class FakeOpener final : public UrlOpener {
public:
    // Takes the URL by value, because a coroutine goes on after its caller's argument may be gone.
    // The URL is recorded and the hook is run before the first suspension, that is, at the moment
    // of hand-off.
    QCoro::Task<LaunchResult> openUrl(QString url) override {
        urls.append(url);
        if (during)
            during();
        // Fixed before the wait, so changing the setting while an answer is pending does not alter
        // that answer.
        const LaunchResult answer{succeeds, succeeds ? QString() : QStringLiteral("no handler")};
        const LaunchResult given = co_await test::answerLater(answer);
        // Counted after the delay, so a test can tell a request that was made from one that was
        // answered.
        ++answered;
        co_return given;
    }
    // Reports failure without starting anything.
    QCoro::Task<LaunchResult> startProgram(QString) override {
        co_return LaunchResult{false, QStringLiteral("not started")};
    }

    QStringList urls;
    int answered = 0;
    bool succeeds = true;
    std::function<void()> during;
};

// The clipboard's content before each action. Finding it there afterwards means that nothing was
// copied.
const QString kSentinel = QStringLiteral("sebelumnya");
const QString kText = QStringLiteral("Jadwal Imsakiyah\nImsak 04:21 & Subuh 04:31 #Ramadhan");
const QString kTitle = QStringLiteral("Imsakiyah Jakarta");

class ShareSheetTest : public ::testing::Test {
protected:
    // Also called in the middle of tests to start a new round, which is why it closes any earlier
    // stack first. It does not reset the opener; a test that needs that does it itself.
    void SetUp() override {
        ui::loadFonts();
        closeStack();
        auto *base = new QWidget;
        // Stands for the screen that asks to share. It is a child of the base, so a test can
        // delete it while the stack lives on.
        screen = new QWidget(base);
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(800, 700);
        stack->show();
        QGuiApplication::clipboard()->setText(kSentinel);
    }
    void TearDown() override { closeStack(); }
    // The stack's destructor does not survive a layer that is still open, so
    // each stage closes its layers before it goes.
    void closeStack() {
        // There is nothing to close on the first SetUp().
        if (!stack)
            return;
        while (stack->pop()) {
        }
        // Popped layers may still be waiting for deletion; they are deleted while the stack
        // exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
    }
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(stack.get(), name)) != nullptr; }, 3000);
        return b;
    }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    // Declared before the helper, which is built from it and so must be destroyed first.
    FakeOpener opener;
    ShareHelper helper{opener};
    // Becomes null by itself when the screen is deleted, so closing the base later does not leave
    // a dangling pointer here.
    QPointer<QWidget> screen;
    std::unique_ptr<ui::LayerStack> stack;
};

TEST_F(ShareSheetTest, ShowsTheHeaderThePreviewAndTheFourChoices) {
    helper.showShareSheet(screen, kText, kTitle);
    EXPECT_EQ(stack->depth(), 1);
    for (const QString &name : {QStringLiteral("Bagikan"), kTitle,
                                QStringLiteral("Bagikan ke teman, keluarga, grup WhatsApp, atau Email"), kText})
        EXPECT_TRUE(waitUntil([&] { return findByName(stack.get(), name) != nullptr; }, 3000)) << name.toStdString();
    for (const QString &name : {QStringLiteral("Tutup"), QStringLiteral("WhatsApp"), QStringLiteral("Kirim Email"),
                                QStringLiteral("Aplikasi Lain"), QStringLiteral("Salin Teks")})
        EXPECT_TRUE(button(name)) << name.toStdString();
    // Showing the sheet must neither open a link nor touch the clipboard; that waits for a button.
    EXPECT_TRUE(opener.urls.isEmpty());
    EXPECT_EQ(clipboard(), kSentinel);
}

TEST_F(ShareSheetTest, APreviewTallerThan180ScrollsAndAShortOneDoesNot) {
    const struct {
        QString text;
        bool scrolls;
    } cases[] = {
        {QStringLiteral("Satu baris."), false},
        {QStringLiteral("Baris panjang pada pratinjau.\n").repeated(30), true},
    };
    for (const auto &c : cases) {
        helper.showShareSheet(screen, c.text, kTitle);
        auto *sheet = stack->top();
        ASSERT_TRUE(sheet);
        QScrollArea *preview = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (preview = sheet->findChild<QScrollArea *>()) && preview->isVisible(); }));
        // The preview's height and scroll range are reliable once the layout has run.
        QApplication::processEvents();
        EXPECT_LE(preview->height(), 180);
        EXPECT_GT(preview->height(), 0);
        // A scroll bar with a maximum of zero has nowhere to go, which means that the whole text
        // fits.
        EXPECT_EQ(preview->verticalScrollBar()->maximum() > 0, c.scrolls) << c.text.size();
        stack->pop();
    }
}

TEST_F(ShareSheetTest, EachButtonClosesTheSheetFirstThenActs) {
    // When the desktop accepts the link, the clipboard is left alone and no message is shown. When
    // it refuses, the text is copied and the message says where to paste it. The two rows with an
    // empty URL copy at once and must not reach the opener.
    const struct {
        QString button;
        bool openerSucceeds;
        QString url;
        QString clipboard;
        QString snackBar;
    } cases[] = {
        {QStringLiteral("WhatsApp"), true, whatsAppShareUrl(kText), kSentinel, {}},
        {QStringLiteral("WhatsApp"), false, whatsAppShareUrl(kText), kText,
         QStringLiteral("Teks siap ditempel di WhatsApp")},
        {QStringLiteral("Kirim Email"), true, mailLink(kTitle, kText), kSentinel, {}},
        {QStringLiteral("Kirim Email"), false, mailLink(kTitle, kText), kText,
         QStringLiteral("Teks siap ditempel di Email")},
        {QStringLiteral("Aplikasi Lain"), true, {}, kText, QStringLiteral("Teks berhasil disalin ke Clipboard")},
        {QStringLiteral("Salin Teks"), true, {}, kText, QStringLiteral("Teks berhasil disalin ke Clipboard")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button.toStdString() + (c.openerSucceeds ? " opens" : " fails"));
        // Gives each row a new stack and puts the known text back, so that an earlier copy or
        // message cannot be taken for this row's.
        SetUp();
        opener.urls.clear();
        opener.answered = 0;
        opener.succeeds = c.openerSucceeds;
        // Stays at -1 if the opener is never called, which cannot be mistaken for the zero
        // expected below.
        int depthAtHandOff = -1;
        opener.during = [&] { depthAtHandOff = stack->depth(); };

        helper.showShareSheet(screen, kText, kTitle);
        QAbstractButton *b = button(c.button);
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);

        EXPECT_EQ(stack->depth(), 0);
        EXPECT_EQ(opener.urls, c.url.isEmpty() ? QStringList() : QStringList{c.url});
        if (!c.url.isEmpty()) {
            // The sheet was already off the stack when the link was handed over.
            EXPECT_EQ(depthAtHandOff, 0);
            // Nothing is decided before the desktop answers.
            EXPECT_EQ(clipboard(), kSentinel);
            ASSERT_TRUE(waitUntil([&] { return opener.answered == 1; }));
        }
        EXPECT_EQ(clipboard(), c.clipboard);
        EXPECT_EQ(stack->snackBarText(), c.snackBar);
    }
}

TEST_F(ShareSheetTest, TheFallbackConfirmationStaysForAboutTwoSeconds) {
    opener.succeeds = false;
    QElapsedTimer shown;
    auto sharing = helper.shareViaEmail(screen, kText, kTitle);
    ASSERT_TRUE(waitUntil([&] { return opener.answered == 1; }));
    // Started after the answer arrived, so the opener's own delay is not counted.
    shown.start();
    ASSERT_EQ(stack->snackBarText(), QStringLiteral("Teks siap ditempel di Email"));
    // Waits longer than the 3.5 seconds allowed below, so a message that stays somewhat too long
    // is reported with its measured time.
    ASSERT_TRUE(waitUntil([&] { return stack->snackBarText().isEmpty(); }, 5000));
    EXPECT_GE(shown.elapsed(), 1800); // a coarse timer may fire 5% early
    EXPECT_LT(shown.elapsed(), 3500);
}

TEST_F(ShareSheetTest, DismissingTheSheetDoesNothingElse) {
    // Each entry gets the sheet's content widget and closes the sheet in a different way: by its
    // button, by a click beside it, and by a drag.
    const std::function<void(QWidget * sheet)> dismissals[] = {
        [this](QWidget *) { QTest::mouseClick(button(QStringLiteral("Tutup")), Qt::LeftButton); },
        // The scrim holds the surface, which holds the content.
        [](QWidget *sheet) {
            // Two parents up is the scrim; a point near its corner lies outside the surface.
            QTest::mouseClick(sheet->parentWidget()->parentWidget(), Qt::LeftButton, {}, {5, 5});
        },
        [](QWidget *sheet) {
            // A drag down past a third of the surface.
            QWidget *surface = sheet->parentWidget();
            const QPointF from(surface->width() / 2.0, 8);
            // The drag covers the surface's full height, so it passes the threshold whatever size
            // the sheet has.
            const QPointF to(from.x(), from.y() + surface->height());
            // Each event is made just before it is sent: the events of one
            // device share their point, so a later one would move an earlier one.
            const auto send = [surface](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
                // A move event names no button as its cause but reports the left one as held; on
                // release it is the other way round.
                QMouseEvent event(type, at, surface->mapToGlobal(at), button, held, {});
                QApplication::sendEvent(surface, &event);
            };
            send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        },
    };
    int i = 0;
    for (const auto &dismiss : dismissals) {
        SCOPED_TRACE(i++);
        helper.showShareSheet(screen, kText, kTitle);
        ASSERT_TRUE(button(QStringLiteral("Tutup")));
        QWidget *content = findByName(stack.get(), QStringLiteral("Bagikan"));
        ASSERT_TRUE(content);
        QApplication::processEvents(); // the sheet takes its place
        dismiss(content);
        EXPECT_TRUE(waitUntil([&] { return stack->depth() == 0; }, 3000));
        // Gives anything queued by the closing a chance to run, so a late copy or message would be
        // caught by the checks below.
        QApplication::processEvents();
        EXPECT_TRUE(opener.urls.isEmpty());
        EXPECT_EQ(clipboard(), kSentinel);
        EXPECT_TRUE(stack->snackBarText().isEmpty());
    }
}

TEST_F(ShareSheetTest, AScreenClosedBeforeTheCopyGetsTheTextAndNoConfirmation) {
    // Closed while the desktop's handler was being reached.
    opener.succeeds = false;
    auto sharing = helper.shareViaWhatsApp(screen, kText);
    // The request is already with the opener, but its answer has not come. The helper has to
    // finish without the screen: the text is still copied, and the message, which has no screen to
    // belong to, is left out.
    delete screen.data();
    ASSERT_TRUE(waitUntil([&] { return opener.answered == 1; }));
    EXPECT_FALSE(screen);
    EXPECT_EQ(clipboard(), kText);
    EXPECT_TRUE(stack->snackBarText().isEmpty());

    // Closed while its share sheet was open.
    SetUp();
    helper.showShareSheet(screen, kText, kTitle);
    QAbstractButton *copy = button(QStringLiteral("Salin Teks"));
    ASSERT_TRUE(copy);
    // The sheet lives in the stack and not under the screen, so its button still works after the
    // screen is gone.
    delete screen.data();
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(stack->depth(), 0);
    EXPECT_EQ(clipboard(), kText);
    EXPECT_TRUE(stack->snackBarText().isEmpty());
}

TEST_F(ShareSheetTest, CopyingShowsTheGivenLabelOverTheCallingScreen) {
    // Called directly, without a sheet: the label passed in is shown as it stands in place of the
    // sheet's usual message.
    helper.copyToClipboard(screen, kText, QStringLiteral("Jadwal disalin"));
    EXPECT_EQ(clipboard(), kText);
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Jadwal disalin"));
    EXPECT_TRUE(opener.urls.isEmpty());
}

} // namespace
} // namespace qalbenta
