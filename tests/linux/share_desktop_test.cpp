/*
 * Presses "Kirim Email" in the share sheet through the accessibility interface, once on a desktop
 * without a mailto handler and once with one. With a handler, the test expects the mail link in
 * the handler's record. Without one, it expects the text on the clipboard and a snack bar saying
 * so. Each round builds its own desktop, opener, helper and layer stack, so nothing carries over
 * but the clipboard, which is reset.
 */
#include "core/utils/share_text.h"
#include "linux/private_desktop.h"
#include "platform/url_opener.h"
#include "support/find.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/type.h"
#include "views/common/share_helper.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QGuiApplication>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::PrivateDesktop;
using test::waitUntil;

const QString kSentinel = QStringLiteral("sebelumnya");
// The newline, ampersand, hash and Arabic letters are what a link can lose on its way to another
// program, so a cut or altered link would not match.
const QString kText = QStringLiteral("Jadwal Imsakiyah\nImsak 04:21 & Subuh 04:31 #Ramadhan ذكر");
const QString kTitle = QStringLiteral("Imsakiyah Jakarta");

// The share sheet on a desktop with the real opener, pressed as a screen
// reader presses it.
TEST(ShareSheetOnTheDesktop, KirimEmailOpensTheMailHandlerOrCopiesWhenThereIsNone) {
    ui::loadFonts();
    for (const bool mailHandler : {false, true}) {
        SCOPED_TRACE(mailHandler ? "with a mail handler" : "without a mail handler");
        PrivateDesktop desktop;
        if (mailHandler)
            desktop.addHandler(QStringLiteral("mailto"));
        DesktopUrlOpener opener;
        ShareHelper helper{opener};
        auto *base = new QWidget;
        auto *screen = new QWidget(base);
        auto stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(800, 700);
        stack->show();
        // A known text replaces what the clipboard held, so finding kText there later proves that
        // this round copied it.
        QGuiApplication::clipboard()->setText(kSentinel);

        helper.showShareSheet(screen, kText, kTitle);
        QAbstractButton *email = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (email = findByName<QAbstractButton>(stack.get(), QStringLiteral("Kirim Email"))); }));
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(email);
        ASSERT_TRUE(button && button->actionInterface());
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

        if (mailHandler) {
            // The handler writes its record in its own time, so the test polls until there is
            // something to compare.
            EXPECT_TRUE(
                waitUntil([&] { return !PrivateDesktop::read(desktop.received(QStringLiteral("mailto"))).isEmpty(); }));
            // That nothing is copied then is the share sheet's own test.
            EXPECT_EQ(PrivateDesktop::read(desktop.received(QStringLiteral("mailto"))), mailLink(kTitle, kText));
        } else {
            EXPECT_TRUE(
                waitUntil([&] { return stack->snackBarText() == QStringLiteral("Teks siap ditempel di Email"); }));
            EXPECT_EQ(QGuiApplication::clipboard()->text(), kText);
        }
        EXPECT_EQ(stack->depth(), 0);
        // The stack owns the screen it stands on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
    }
}

} // namespace
} // namespace qalbenta
