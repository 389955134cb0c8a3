#pragma once

#include "models/note_model.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace qalbenta {

class AuthProvider;
class Clock;
class NotesProvider;
class SyncProvider;

namespace ui {
class Text;
}

class RecentNoteEntry;

// Texts of the recent-notes section, computed outside the widget.
struct RecentNotesTexts {
    // "Akun: ali@example.com", or the guest line.
    [[nodiscard]] static QString accountLine(bool loggedIn, const QString &email);
    // "Belum ada catatan tersimpan untuk akun ali@example.com."
    [[nodiscard]] static QString emptyText(const QString &email);
    // The first three notes, in the list's own order.
    [[nodiscard]] static std::vector<NoteModel> recentNotes(const std::vector<NoteModel> &all);
};

// The home's last section: the signed-in account's three first notes, or an
// invitation to write one or to sign in. Follows the account and the notes
// as they announce changes.
class RecentNotesSection : public QWidget {
    Q_OBJECT
public:
    // openSignIn opens the sign-in dialog over `from`; onNavigateToTab(4)
    // shows the notes tab. A note opens in the editor as a page.
    RecentNotesSection(AuthProvider &auth, NotesProvider &notes, SyncProvider &sync, const Clock &clock,
                       std::function<void(QWidget *from)> openSignIn, std::function<void(int)> onNavigateToTab,
                       QWidget *parent = nullptr);

private:
    // Fills the widgets built once from the account and the notes.
    void rebuild();

    AuthProvider &auth_;
    NotesProvider &notes_;
    SyncProvider &sync_;
    const Clock &clock_;
    std::function<void(QWidget *)> openSignIn_;
    std::function<void(int)> onNavigateToTab_;

    ui::Text *accountLine_ = nullptr;
    ui::Text *emptyLine_ = nullptr;
    QWidget *signedOut_ = nullptr;
    QWidget *empty_ = nullptr;
    QWidget *list_ = nullptr;
    std::vector<RecentNoteEntry *> entries_;
};

} // namespace qalbenta
