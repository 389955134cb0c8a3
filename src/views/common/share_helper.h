#pragma once

#include "platform/url_opener.h"
#include "ui/layers.h"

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
    void shareViaEmail(QWidget *context, const QString &text, const QString &title);
    void shareViaWhatsApp(QWidget *context, const QString &text);

private:
    void openOrCopy(QWidget *context, const QString &url, const QString &text, const QString &fallbackLabel);

    UrlOpener &opener_;
};

} // namespace qalbenta
