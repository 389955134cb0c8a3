#pragma once

#include "models/note_model.h"
#include "ui/surface.h"

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace qalbenta {

class AuthProvider;
class Clock;
class NotesProvider;
class SyncProvider;

namespace ui {
class Button;
class ChoiceChip;
class SearchField;
class Text;
class VirtualList;
} // namespace ui

// The signed-in account's notes: search, category chips, one card per note
// with its sync state, the sync button and a floating "Catatan Baru".
// Signed out it shows only the way to sign in. The filter and the search
// text live in the notes state, so every notes list shows the same ones.
class NotesScreen : public ui::Surface {
    Q_OBJECT
public:
    using OpenSignIn = std::function<void(QWidget *from)>;

    NotesScreen(NotesProvider &notes, SyncProvider &sync, AuthProvider &auth, const Clock &clock,
                OpenSignIn openSignIn, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTitleBar();
    QWidget *buildSignedOut();
    QWidget *buildSignedIn();
    QWidget *buildAccountStrip();
    QWidget *buildSearch();
    QWidget *buildCategoryChips();
    QWidget *buildEmptyState();
    QWidget *buildCard(int index);
    void scheduleRefresh();
    void refreshBody();
    void placeNewNoteButton();
    void openEditor(const std::optional<NoteModel> &note);
    void signIn();
    std::function<void()> reloadWhileShown();

    void deleteByButton(const NoteModel &note);
    void deleteBySwipe(const NoteModel &note, std::function<void(bool)> settled);
    static QCoro::Task<void> runSyncPress(QPointer<NotesScreen> screen, SyncProvider *sync,
                                          std::function<void()> reload);
    static QCoro::Task<void> runPull(SyncProvider *sync, std::function<void()> reload);
    static QCoro::Task<void> runDelete(QPointer<NotesScreen> screen, NotesProvider *notes, SyncProvider *sync,
                                       QString id, QString done, int milliseconds, std::function<void(bool)> settled);

    NotesProvider &notes_;
    SyncProvider &sync_;
    AuthProvider &auth_;
    const Clock &clock_;
    OpenSignIn openSignIn_;
    bool isPage_ = false;
    bool shownOnce_ = false;
    bool refreshPending_ = false;

    std::vector<NoteModel> shown_;
    bool listed_ = false;
    QWidget *titleBar_ = nullptr;
    QWidget *backButton_ = nullptr;
    QWidget *accountAction_ = nullptr;
    QWidget *syncAction_ = nullptr;
    QWidget *signedOut_ = nullptr;
    QWidget *signedIn_ = nullptr;
    ui::SearchField *search_ = nullptr;
    std::vector<ui::ChoiceChip *> chips_;
    ui::VirtualList *list_ = nullptr;
    QWidget *loading_ = nullptr;
    QWidget *empty_ = nullptr;
    ui::Text *emptyText_ = nullptr;
    ui::Button *newNote_ = nullptr;
};

// Pushes a notes list over the layer stack that holds the widget.
void openNotesScreen(QWidget *from, NotesProvider &notes, SyncProvider &sync, AuthProvider &auth, const Clock &clock,
                     NotesScreen::OpenSignIn openSignIn);

} // namespace qalbenta
