#include "views/common/share_helper.h"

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

// As tall as its text up to the cap, and scrolls beyond it.
class PreviewScroll : public QScrollArea {
public:
    static constexpr int kMaxHeight = 180;

    explicit PreviewScroll(Text *text) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBar(new ScrollBar);
        setWidgetResizable(true);
        setWidget(text);
        viewport()->setAutoFillBackground(false);
        text->setAutoFillBackground(false);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        return std::min(kMaxHeight, widget()->heightForWidth(width));
    }
    [[nodiscard]] QSize sizeHint() const override { return {240, heightForWidth(240)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace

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
    QPointer<QWidget> caller = context;
    // The sheet goes first, so that what the action shows lands on the screen.
    auto onPress = [stack, openSheet, content](QAbstractButton *button, std::function<void()> action) {
        QObject::connect(button, &QAbstractButton::clicked, content, [stack, openSheet, action = std::move(action)] {
            if (openSheet)
                stack->close(openSheet);
            action();
        });
    };
    onPress(close, [] {});
    onPress(whatsApp, [this, caller, text] { shareViaWhatsApp(caller, text); });
    onPress(email, [this, caller, text, title] { shareViaEmail(caller, text, title); });
    onPress(other, [this, caller, text] { shareViaSystem(caller, text); });
    onPress(copy, [this, caller, text] { copyToClipboard(caller, text); });
    stack->push(sheet, LayerStack::Kind::Sheet);
}

void ShareHelper::copyToClipboard(QWidget *context, const QString &text, const QString &label,
                                  LayerStack::SnackBarTone tone) {
    QPointer<QWidget> caller = context;
    QGuiApplication::clipboard()->setText(text);
    if (caller)
        showSnackBar(caller, label, kSnackBarMs, tone);
}

void ShareHelper::shareViaSystem(QWidget *context, const QString &text) {
    copyToClipboard(context, text);
}

void ShareHelper::shareViaEmail(QWidget *context, const QString &text, const QString &title) {
    openOrCopy(context, mailLink(title, text), text, QStringLiteral("Teks siap ditempel di Email"));
}

void ShareHelper::shareViaWhatsApp(QWidget *context, const QString &text) {
    openOrCopy(context, whatsAppShareUrl(text), text, QStringLiteral("Teks siap ditempel di WhatsApp"));
}

void ShareHelper::openOrCopy(QWidget *context, const QString &url, const QString &text, const QString &fallbackLabel) {
    // Reaching the desktop's handler can take a while; the screen may close meanwhile.
    QPointer<QWidget> caller = context;
    if (!opener_.openUrl(url))
        copyToClipboard(caller, text, fallbackLabel);
}

} // namespace qalbenta
