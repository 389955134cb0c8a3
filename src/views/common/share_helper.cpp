/*
 * Offers a text for sharing through a sheet of buttons and carries out the chosen action. Each
 * button closes the sheet first and then runs its action, which either writes to the clipboard or
 * starts a coroutine that opens a link. The link routes meet in openOrCopy(), which falls back to
 * the clipboard when opening fails. Screens are held through QPointer because they may close while
 * a sheet is open or a link is pending.
 */
#include "views/common/share_helper.h"

#include "core/utils/launch.h"
#include "core/utils/share_text.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/sheets.h"
#include "ui/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QScrollArea>

#include <algorithm>
#include <functional>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kSnackBarMs = 2000;

// A free function, so it can run after the helper is gone. The text is copied in any case; only
// the confirmation depends on the caller still existing.
void copyText(const QPointer<QWidget> &caller, const QString &text, const QString &label,
              LayerStack::SnackBarTone tone) {
    QGuiApplication::clipboard()->setText(text);
    if (caller)
        showSnackBar(caller, label, kSnackBarMs, tone);
}

// As tall as its text up to the cap, and scrolls beyond it.
class PreviewScroll : public QScrollArea {
public:
    static constexpr int kMaxHeight = 180;

    // The scroll area takes ownership of the text. Making it resizable lets the text follow the
    // viewport's width and wrap, which is why horizontal scrolling can be off.
    explicit PreviewScroll(Text *text) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBar(new ScrollBar);
        setWidgetResizable(true);
        setWidget(text);
        viewport()->setAutoFillBackground(false);
        // Must come after setWidget(), which turns the background fill on; set earlier, it would
        // be undone and hide the panel's colour.
        text->setAutoFillBackground(false);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Announces that the height depends on the width, together with the override below, so
        // layouts ask heightForWidth().
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        // A text needing 120 pixels gets 120; one needing 400 gets 180 and scrolls.
        return std::min(kMaxHeight, widget()->heightForWidth(width));
    }
    [[nodiscard]] QSize sizeHint() const override { return {240, heightForWidth(240)}; }
    // Lets a layout shrink the preview below its preferred height, with the rest reached by
    // scrolling.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace

// Does nothing when the context has no layer stack. The button actions keep a pointer to this
// helper, so it must outlive the open sheet.
void ShareHelper::showShareSheet(QWidget *context, const QString &text, const QString &title) {
    LayerStack *stack = LayerStack::of(context);
    if (!stack)
        return;

    auto *heading = new Text(title, Type::Title);
    heading->setMaxLines(1);
    auto *subtitle = new Text(QStringLiteral("Bagikan ke teman, keluarga, grup WhatsApp, atau Email"), Type::Caption);
    subtitle->setColorRole(&Palette::textMuted);
    auto *close = new IconButton(Icon::Close, QStringLiteral("Tutup"));
    auto *preview = new Text(text, Type::Body);
    auto *whatsApp = new Button(QStringLiteral("WhatsApp"), Icon::Chat);
    whatsApp->setTone({&Palette::chatGreen, &Palette::onPrimary});
    auto *email = new Button(QStringLiteral("Kirim Email"), Icon::Email);
    email->setTone({&Palette::mailBlue, &Palette::onPrimary});
    auto *other = new Button(QStringLiteral("Aplikasi Lain"), Icon::Share, Button::Style::Outlined);
    auto *copy = new Button(QStringLiteral("Salin Teks"), Icon::Copy, Button::Style::Outlined);

    auto *badge = (new Panel(new IconView(Icon::Share, 22, &Palette::primaryText)))
                      ->fill(&Palette::tint)
                      ->border(&Palette::tint, 1, 0)
                      ->radius(21)
                      ->padding(10);
    auto *previewBox = (new Panel(new PreviewScroll(preview)))
                           ->fill(&Palette::background)
                           ->border(&Palette::border)
                           ->radius(12)
                           ->padding(space::m);

    QWidget *content = Column{Row{aligned(badge, Qt::AlignVCenter), stretch(Column{heading, subtitle}.spacing(2)),
                                  aligned(close, Qt::AlignTop)}
                                  .spacing(space::m),
                              previewBox, Row{stretch(whatsApp), stretch(email)}.spacing(space::m),
                              Row{stretch(other), stretch(copy)}.spacing(space::m)}
                           .spacing(space::l);
    content->setAccessibleName(QStringLiteral("Bagikan"));

    auto *sheet = new Sheet(content);
    QPointer<QWidget> openSheet = sheet;
    // Guarded, because the screen may be destroyed before a button is pressed; the actions then
    // receive null and show no confirmation.
    QPointer<QWidget> caller = context;
    // The sheet goes first, so that what the action shows lands on the screen.
    auto onPress = [stack, openSheet, content](QAbstractButton *button, std::function<void()> action) {
        // The content is the connection's context, so the stored action and its copies of the text
        // are released with the sheet.
        QObject::connect(button, &QAbstractButton::clicked, content, [stack, openSheet, action = std::move(action)] {
            if (openSheet)
                stack->close(openSheet);
            action();
        });
    };
    // An empty action: closing the sheet is all this button does.
    onPress(close, [] {});
    // The lambdas hold their own copies of the text and title, since the references passed in may
    // be invalid by the time of the click.
    onPress(whatsApp, [this, caller, text] { launch(shareViaWhatsApp(caller, text), "Sharing failed:"); });
    onPress(email, [this, caller, text, title] { launch(shareViaEmail(caller, text, title), "Sharing failed:"); });
    onPress(other, [this, caller, text] { shareViaSystem(caller, text); });
    onPress(copy, [this, caller, text] { copyToClipboard(caller, text); });
    // Shown last, when all the buttons are already connected.
    stack->push(sheet, LayerStack::Kind::Sheet);
}

void ShareHelper::copyToClipboard(QWidget *context, const QString &text, const QString &label,
                                  LayerStack::SnackBarTone tone) {
    // The raw pointer becomes a QPointer here, so a null context still copies and just skips the
    // confirmation.
    copyText(context, text, label, tone);
}

void ShareHelper::shareViaSystem(QWidget *context, const QString &text) {
    copyToClipboard(context, text);
}

// Text and title are taken by value because a coroutine can outlive the caller's strings;
// references could dangle after a suspension. The context is wrapped in a QPointer before the
// first wait for the same reason.
QCoro::Task<void> ShareHelper::shareViaEmail(QWidget *context, QString text, QString title) {
    QPointer<QWidget> caller = context;
    const QString url = mailLink(title, text);
    const QString label = QStringLiteral("Teks siap ditempel di Email");
    co_await openOrCopy(caller, url, text, label);
}

// Same path as the mail route, with a different link and a label naming where to paste.
QCoro::Task<void> ShareHelper::shareViaWhatsApp(QWidget *context, QString text) {
    QPointer<QWidget> caller = context;
    const QString url = whatsAppShareUrl(text);
    const QString label = QStringLiteral("Teks siap ditempel di WhatsApp");
    co_await openOrCopy(caller, url, text, label);
}

QCoro::Task<void> ShareHelper::openOrCopy(QPointer<QWidget> context, QString url, QString text, QString fallbackLabel) {
    // The helper and the screen may both be gone by the answer: after the
    // wait only the copy runs, and it shows nothing on a closed screen.
    UrlOpener &opener = opener_;
    // Everything used after this point is a parameter or local kept in the coroutine's frame, and
    // no member may be read below. A successful opening ends silently, leaving the clipboard
    // untouched.
    const LaunchResult opened = co_await opener.openUrl(url);
    if (!opened.ok)
        copyText(context, text, fallbackLabel, LayerStack::SnackBarTone::Neutral);
}

} // namespace qalbenta
