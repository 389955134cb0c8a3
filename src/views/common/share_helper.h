#pragma once

#include "platform/url_opener.h"
#include "ui/layers.h"

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qalbenta {

// Hands a text to the user's other channels. The desktop has no share
// dialog, so sharing opens a mail link or the messaging service's share
// page, and falls back to the clipboard. "context" is the calling screen;
// confirmations appear over it, and only while it is still open.
class ShareHelper {
public:
    explicit ShareHelper(UrlOpener &opener) : opener_(opener) {}

    // Opens the share sheet over the context's layer stack and returns at once.
    void showShareSheet(QWidget *context, const QString &text, const QString &title);
    void copyToClipboard(QWidget *context, const QString &text,
                         const QString &label = QStringLiteral("Teks berhasil disalin ke Clipboard"),
                         ui::LayerStack::SnackBarTone tone = ui::LayerStack::SnackBarTone::Neutral);
    // "Other applications": on the desktop that is the clipboard.
    void shareViaSystem(QWidget *context, const QString &text);
    // Open the link and wait for the desktop's answer; when no handler took
    // it, copy the text with a label that says where to paste it.
    QCoro::Task<void> shareViaEmail(QWidget *context, QString text, QString title);
    QCoro::Task<void> shareViaWhatsApp(QWidget *context, QString text);

private:
    QCoro::Task<void> openOrCopy(QPointer<QWidget> context, QString url, QString text, QString fallbackLabel);

    UrlOpener &opener_;
};

} // namespace qalbenta
