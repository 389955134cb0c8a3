/*
 * Shows the signed-in account's notes with search, category filter, sync button and a floating
 * button for a new note, or an invitation to sign in. The widgets are built once in the
 * constructor; afterwards refreshBody switches their visibility and fills the list from the
 * provider's filtered notes. Changes in the notes and auth providers go through scheduleRefresh,
 * which merges them into one refresh per turn of the event loop. Search text and category live in
 * the notes provider, so the controls here write to it and follow its announcements. Deleting and
 * syncing run as static coroutines that outlive the screen if they must.
 */
#include "views/notes/notes_screen.h"

#include "core/utils/launch.h"
#include "providers/auth_provider.h"
#include "providers/notes_provider.h"
#include "providers/sync_provider.h"
#include "ui/avatar.h"
#include "ui/binding.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/pull_to_refresh.h"
#include "ui/search_field.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/virtual_list.h"
#include "views/notes/note_card.h"
#include "views/notes/note_edit_screen.h"
#include "views/notes/notes_texts.h"

#include <QBoxLayout>
#include <QDebug>
#include <QTimer>

#include <algorithm>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kSnackMs = 4000; // the toolkit's default length

// Everything a card shows; an equal list builds nothing again.
bool sameCards(const std::vector<NoteModel> &a, const std::vector<NoteModel> &b) {
    // The form with both ends also compares the lengths, so a shorter list is unequal and is not
    // read past its end. Order counts too: the same notes in another order are a different list.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const NoteModel &x, const NoteModel &y) {
        return x.id == y.id && x.updatedAt == y.updatedAt && x.syncStatus == y.syncStatus && x.title == y.title &&
               x.content == y.content && x.category == y.category && x.colorValue == y.colorValue &&
               x.isPinned == y.isPinned;
    });
}

// The title bar's sync button: a spinner while a sync runs, else a green
// cloud when nothing waits, or an amber one with a red count. It stays
// pressable while a sync runs, so that the user hears why nothing starts.
struct SyncLook {
    bool syncing = false;
    int pending = 0;
};

// Icon, colour and badge follow the count alone, and the spinner is set apart from them. With
// three notes waiting during a sync, the button has the upload icon, a badge of 3 and the busy
// state. The badge is set at zero too, which replaces an earlier count.
void presentSync(IconButton *button, SyncLook look) {
    const bool clear = look.pending == 0;
    button->setIcon(clear ? Icon::CloudCheck : Icon::CloudUpload);
    button->setColorRole(clear ? &Palette::primaryText : &Palette::warningText);
    button->setBadge(look.pending);
    button->setBusy(look.syncing);
    button->setTooltipText(NotesTexts::syncTooltip(look.pending));
}

} // namespace

// Both bodies and the title bar are built here whatever the login state, because refreshBody shows
// and hides them without null tests. The providers are watched only after everything exists.
NotesScreen::NotesScreen(NotesProvider &notes, SyncProvider &sync, AuthProvider &auth, const Clock &clock,
                         OpenSignIn openSignIn, QWidget *parent)
    : Surface(&Palette::background, parent), notes_(notes), sync_(sync), auth_(auth), clock_(clock),
      openSignIn_(std::move(openSignIn)) {
    setAccessibleName(QStringLiteral("Catatan Muslim"));
    signedOut_ = buildSignedOut();
    signedIn_ = buildSignedIn();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Column{buildTitleBar(), stretch(signedOut_), stretch(signedIn_)}.spacing(0));

    onChange(this, &notes_, [](NotesScreen *s) { s->scheduleRefresh(); });
    onChange(this, &auth_, [](NotesScreen *s) { s->scheduleRefresh(); });

    // The one silent sync of this list, after its first frame: a tab in the
    // shell runs it at start-up even while another tab is shown.
    QTimer::singleShot(0, this, [this] { startSilentSync(sync_, reloadWhileShown()); });
}

// Refreshes at every showing, since scheduleRefresh skips the work while the screen is hidden and
// changes may have passed by.
void NotesScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Whether the screen is a page can be told only once it stands in its place, not in the
    // constructor. It is settled at the first showing and then kept.
    if (!shownOnce_) {
        shownOnce_ = true;
        // Only a list opened as a page of its own has a way back.
        LayerStack *stack = LayerStack::of(this);
        // A list shown as a tab is not itself the top of the stack, so it gets no back button.
        isPage_ = stack && stack->depth() > 0 && stack->top() == this;
        backButton_->setVisible(isPage_);
    }
    refreshBody();
}

void NotesScreen::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeNewNoteButton();
}

// Only watches: the event goes on to the body in any case, because the base result is returned.
bool NotesScreen::eventFilter(QObject *watched, QEvent *event) {
    if (newNote_ && watched == newNote_->parentWidget() && event->type() == QEvent::Resize)
        placeNewNoteButton();
    return QWidget::eventFilter(watched, event);
}

// Made for callbacks that may come after the screen is destroyed; then nothing is loaded. The test
// is for existence, not visibility, so a hidden tab reloads as well.
std::function<void()> NotesScreen::reloadWhileShown() {
    QPointer<NotesScreen> self = this;
    NotesProvider *notes = &notes_;
    return [self, notes] {
        if (self)
            launch(notes->loadNotes(), "Error loading notes:");
    };
}

// Shared by the account button, "Ganti Akun" and the signed-out page. Without a handler the press
// does nothing.
void NotesScreen::signIn() {
    if (openSignIn_)
        openSignIn_(this);
}

QWidget *NotesScreen::buildTitleBar() {
    auto *account = new IconButton(Icon::AccountSwitch, NotesTexts::accountTooltip(auth_.email()));
    bind(account, watch(&auth_, &AuthProvider::email),
         [](IconButton *b, const QString &email) { b->setTooltipText(NotesTexts::accountTooltip(email)); });
    connect(account, &QAbstractButton::clicked, this, &NotesScreen::signIn);
    accountAction_ = account;

    auto *syncButton = new IconButton(Icon::CloudCheck, {});
    // Reads both providers afresh at each call, as the look combines the running state of one with
    // the pending count of the other. That is why the button watches both.
    auto look = [this] { return SyncLook{sync_.isSyncing(), notes_.pendingSyncCount()}; };
    // Draws the state at opening, before either provider has announced anything.
    presentSync(syncButton, look());
    onChange(syncButton, &sync_, [look](IconButton *b) { presentSync(b, look()); });
    onChange(syncButton, &notes_, [look](IconButton *b) { presentSync(b, look()); });
    // Not blocked while a sync runs: runSyncPress shows whatever message the attempt returns.
    connect(syncButton, &QAbstractButton::clicked, this, [this] {
        launch(runSyncPress(this, &sync_, reloadWhileShown()), "Sync press:");
    });
    syncAction_ = syncButton;

    titleBar_ = pageBar(this, QStringLiteral("Catatan Muslim"), {account, syncButton});
    // The page bar makes the back button itself, so it is found by its accessible name. That name
    // has to stay equal to the page bar's text, because showEvent uses backButton_ without a null
    // test.
    for (auto *b : titleBar_->findChildren<IconButton *>()) {
        if (b->accessibleName() == QLatin1String("Kembali"))
            backButton_ = b;
    }
    return titleBar_;
}

QWidget *NotesScreen::buildSignedOut() {
    auto *heading = ui::text(QStringLiteral("Catatan & Muhasabah Per Akun"), Type::Headline);
    heading->setAlignment(Qt::AlignHCenter);
    auto *body = ui::text(QStringLiteral("Silakan masuk atau pilih akun Anda terlebih dahulu. Setiap akun menyimpan dan "
                                         "menyinkronkan catatan pribadi masing-masing."),
                          Type::Body, &Palette::textMuted);
    body->setAlignment(Qt::AlignHCenter);
    auto *signInButton = new Button(QStringLiteral("Masuk / Pilih Akun"), Icon::AccountSwitch);
    connect(signInButton, &QAbstractButton::clicked, this, &NotesScreen::signIn);
    auto *lock = new IconView(Icon::Lock, 64, &Palette::primaryText);
    // One flexible space above and two below place the block somewhat higher than the middle.
    return contentColumn(Column{flex(), aligned(lock, Qt::AlignHCenter), gap(space::s), heading, body, gap(space::s),
                                aligned(signInButton, Qt::AlignHCenter), flex(), flex()}
                             .spacing(space::m)
                             .margins(space::xl, space::xl));
}

// The body stacks list, spinner and empty state under one header; refreshBody lets exactly one of
// the three be seen at a time.
QWidget *NotesScreen::buildSignedIn() {
    list_ = new VirtualList;
    list_->setRowSpacing(space::m);
    // Room under the last note for the floating "Catatan Baru", so it can be read.
    list_->setMargins(space::l, space::m, 2 * space::xl + 48);
    // Rows are made on demand from shown_, so shown_ must be up to date before the list is told to
    // rebuild or given a new count.
    list_->setFactory([this](int index) { return buildCard(index); });
    list_->setAccessibleName(QStringLiteral("Daftar Catatan"));
    new PullToRefresh(list_, [this] { return runPull(&sync_, reloadWhileShown()); });

    auto *spinner = new Spinner(32);
    spinner->setAccessibleName(QStringLiteral("Memuat catatan"));
    loading_ = Column{flex(), aligned(spinner, Qt::AlignHCenter), flex()};

    // The same side margins as the list's rows, so header and cards line up.
    QWidget *header =
        Column{contentColumn(Column{buildAccountStrip(), buildSearch(), buildCategoryChips()}.spacing(space::m).margins(
                   0, space::s))}
            .margins(space::l, 0);
    QWidget *body = Column{header, stretch(list_), stretch(loading_), stretch(buildEmptyState())}.spacing(0);

    newNote_ = new Button(QStringLiteral("Catatan Baru"), Icon::Plus);
    // A child of the body but not in its layout, so it can float over the list. placeNewNoteButton
    // has to set its geometry by hand.
    newNote_->setParent(body);
    LayerStack::keepClearOfSnackBars(newNote_);
    // The body is laid out after this screen's own resize, so it is watched itself.
    body->installEventFilter(this);
    connect(newNote_, &QAbstractButton::clicked, this, [this] { openEditor(std::nullopt); });
    return body;
}

QWidget *NotesScreen::buildAccountStrip() {
    auto *avatar = new Avatar(44);
    QFont initials = typeface(Type::BodyStrong);
    // Two fifths of the avatar's height in whole pixels: a height of 44 gives 88 / 5 = 17.
    initials.setPixelSize(avatar->height() * 2 / 5);
    avatar->setFont(initials);
    // The same initials serve as the picture's text and as its name for the screen reader, and
    // both follow a change of account.
    bind(avatar, watch(&auth_, &AuthProvider::initials), [](Avatar *a, const QString &s) {
        a->setInitials(s);
        a->setAccessibleName(s);
    });
    auto *name = new Text({}, Type::BodyStrong);
    name->setMaxLines(1);
    bind(name, watch(&auth_, &AuthProvider::displayName),
         [](Text *t, const QString &s) { t->setText(NotesTexts::accountHeading(s)); });
    auto *email = ui::text({}, Type::Caption, &Palette::textMuted, 1);
    bind(email, watch(&auth_, &AuthProvider::email),
         [](Text *t, const QString &s) { t->setText(NotesTexts::accountSubtitle(s)); });
    auto *change = new Button(QStringLiteral("Ganti Akun"), {}, Button::Style::Outlined);
    change->setCompact(true);
    connect(change, &QAbstractButton::clicked, this, &NotesScreen::signIn);
    QWidget *row = Row{aligned(avatar, Qt::AlignVCenter), aligned(stretch(Column{name, email}.spacing(2)), Qt::AlignVCenter),
                       aligned(change, Qt::AlignVCenter)}
                       .spacing(space::m);
    return (new Panel(row))->fill(&Palette::tint)->border(&Palette::primary, 1, 60)->radius(14)->padding(space::m);
}

QWidget *NotesScreen::buildSearch() {
    search_ = new SearchField(QStringLiteral("Cari catatan kajian, doa, ibadah..."));
    // A search still in force (typed in another notes list) shows in the field.
    search_->setText(notes_.searchQuery());
    // Connected after the field has been filled, so that opening the screen does not send the
    // query back to the provider.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) { notes_.setSearchQuery(text); });
    // The way back from provider to field, for a query changed elsewhere. The comparison ends the
    // circle: typing "doa" sets the query, the announcement finds "doa" already in the field, and
    // the text is left alone.
    bind(search_, watch(&notes_, &NotesProvider::searchQuery), [](SearchField *f, const QString &q) {
        if (f->text() != q)
            f->setText(q);
    });
    return search_;
}

QWidget *NotesScreen::buildCategoryChips() {
    for (const QString &category : NotesProvider::categories()) {
        auto *chip = new ChoiceChip(category);
        // The press goes to the provider only; the checks are then set by apply, for all chips
        // together, so two lists on the same provider agree.
        connect(chip, &QAbstractButton::clicked, this, [this, category] { notes_.selectCategory(category); });
        chips_.push_back(chip);
    }
    auto *strip = new ChipStrip(chips_);
    // The chips show the provider's category, at every announcement.
    auto apply = [this](QWidget *) {
        for (ChoiceChip *chip : chips_)
            chip->setChecked(chip->text() == notes_.selectedCategory());
    };
    // Sets the checks once for the opening state; later announcements of the provider repeat it.
    apply(strip);
    onChange(strip, &notes_, apply);
    return strip;
}

QWidget *NotesScreen::buildEmptyState() {
    auto *icon = new IconView(Icon::NoteTextOutline, 64, &Palette::textMuted);
    // Starts without text, because the wording depends on the search query and the account, which
    // refreshBody passes in each time.
    emptyText_ = ui::text({}, Type::Body, &Palette::textMuted);
    emptyText_->setAlignment(Qt::AlignHCenter);
    empty_ = contentColumn(Column{flex(), aligned(icon, Qt::AlignHCenter), emptyText_, flex(), flex()}
                               .spacing(space::m)
                               .margins(space::xl, space::xl));
    // Hidden until refreshBody has found that nothing is loading and no note matches.
    empty_->hide();
    return empty_;
}

// The index must lie within shown_, as it is not checked. The note is copied into the actions
// because shown_ may be replaced while the card, or a question it asked, is still open.
QWidget *NotesScreen::buildCard(int index) {
    const NoteModel note = shown_[static_cast<size_t>(index)];
    return new NoteCard(note, {[this, note] { openEditor(note); }, [this, note] { deleteByButton(note); },
                               [this, note](std::function<void(bool)> settled) {
                                   deleteBySwipe(note, std::move(settled));
                               }});
}

// However many announcements arrive in one turn, the first one sets the timer and the others
// return here.
void NotesScreen::scheduleRefresh() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
    // Coalesced to the next turn of the loop: a card's own button may be the
    // one whose press removes the card.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so that a change announced during it schedules another one
        // instead of being lost.
        refreshPending_ = false;
        // A hidden screen skips the work; showEvent catches up when it is shown again.
        if (isVisible())
            refreshBody();
    });
}

// Brings the whole screen in line with the providers and can be called at any time after
// construction. Signed out, it stops after the visibility changes and leaves shown_ as it was.
void NotesScreen::refreshBody() {
    const bool signedIn = auth_.isLoggedIn();
    signedOut_->setVisible(!signedIn);
    signedIn_->setVisible(signedIn);
    accountAction_->setVisible(signedIn);
    syncAction_->setVisible(signedIn);
    if (!signedIn)
        return;
    placeNewNoteButton();

    const bool loading = notes_.isLoading();
    std::vector<NoteModel> next = notes_.filteredNotes();
    const bool none = next.empty();
    loading_->setVisible(loading);
    // Empty only once loading is over; otherwise the "no notes" text would appear while the notes
    // are still on their way.
    empty_->setVisible(!loading && none);
    list_->setVisible(!loading && !none);
    emptyText_->setText(NotesTexts::emptyText(notes_.searchQuery(), auth_.email()));
    // While loading, the cards stay as they are, as the list is hidden anyway. An unchanged list
    // is left alone and its cards are kept. listed_ lets the first result through even when it
    // equals the initially empty shown_.
    if (loading || (listed_ && sameCards(next, shown_)))
        return;
    listed_ = true;
    // Taken before the move, which empties next and overwrites the old count.
    const bool sameCount = next.size() == shown_.size();
    shown_ = std::move(next);
    // A title edited among five notes leaves the count at five, so the rows have to be rebuilt
    // explicitly. When one of five is deleted, setCount(4) carries the change. Either way the
    // factory reads the new shown_.
    if (sameCount)
        list_->rebuild();
    else
        list_->setCount(static_cast<int>(shown_.size()));
}

void NotesScreen::placeNewNoteButton() {
    // The body's resize can arrive while construction is still going on, before signedIn_ is
    // assigned.
    if (!newNote_ || !signedIn_)
        return;
    const QSize size = newNote_->sizeHint();
    const QRect area = newNote_->parentWidget()->rect();
    // At the end of the content column, not of a wide window.
    const int columnRight = std::min(area.right(), area.center().x() + 760 / 2);
    newNote_->setGeometry(columnRight - size.width() - space::xl, area.bottom() - size.height() - space::xl,
                          size.width(), size.height());
    // Keeps the button above its siblings, the list among them, which share its parent.
    newNote_->raise();
}

void NotesScreen::openEditor(const std::optional<NoteModel> &note) {
    openNoteEditScreen(this, notes_, sync_, clock_, note);
}

void NotesScreen::deleteByButton(const NoteModel &note) {
    QPointer<NotesScreen> self = this;
    // Only the id is kept for the answer, since the note passed by reference may be gone by then.
    const QString id = note.id;
    confirmNoteDeletion(this, note.title, [self, id](bool yes) {
        if (!yes || !self)
            return;
        // The empty last argument means that no card waits for the outcome; runDelete tests for
        // that.
        launch(runDelete(self, &self->notes_, &self->sync_, id, QStringLiteral("Catatan berhasil dihapus."), 2000, {}),
               "Delete:");
    });
}

// Unlike the button's way, the card is still pulled aside here and waits for settled. Every path
// has to call it: false after "Batal", a closed question or a failed deletion, so that the card
// goes back, and true after a deletion.
void NotesScreen::deleteBySwipe(const NoteModel &note, std::function<void(bool)> settled) {
    QPointer<NotesScreen> self = this;
    const QString id = note.id;
    confirmNoteDeletion(this, note.title, [self, id, settled = std::move(settled)](bool yes) {
        if (!yes || !self) {
            settled(false);
            return;
        }
        launch(runDelete(self, &self->notes_, &self->sync_, id, QStringLiteral("Catatan dihapus."), 4000, settled),
               "Delete:");
    });
}

// Serves both ways of deleting; they differ in message, duration and settled. It is static, and
// the screen is tested after the co_await, because it may have been closed meanwhile.
QCoro::Task<void> NotesScreen::runDelete(QPointer<NotesScreen> screen, NotesProvider *notes, SyncProvider *sync,
                                         QString id, QString done, int milliseconds,
                                         std::function<void(bool)> settled) {
    try {
        co_await notes->deleteNote(id);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error deleting note:" << e.what();
        if (screen)
            showSnackBar(screen, QStringLiteral("Catatan gagal dihapus. Silakan coba lagi."), kSnackMs,
                         LayerStack::SnackBarTone::Error);
        // Reported after a failure too; without it a swiped card would stay aside although its
        // note still exists.
        if (settled)
            settled(false);
        co_return;
    }
    // Started whether or not the screen still exists, since the deletion is already stored.
    startSilentSync(*sync);
    if (screen)
        showSnackBar(screen, done, milliseconds, LayerStack::SnackBarTone::Brand);
    if (settled)
        settled(true);
}

// The outcome is always told, unlike with the silent sync. An exception is turned into a failed
// result, so one call below shows both kinds of failure.
QCoro::Task<void> NotesScreen::runSyncPress(QPointer<NotesScreen> screen, SyncProvider *sync,
                                            std::function<void()> reload) {
    SyncResult result;
    try {
        result = co_await sync->triggerSync(reload);
    } catch (const std::exception &e) {
        result = SyncResult::failure(QStringLiteral("Sinkronisasi gagal: ") + QString::fromUtf8(e.what()), {});
    }
    // The sync may take longer than the screen lives; its result is then dropped without a
    // message.
    if (screen)
        showSnackBar(screen, result.message, kSnackMs,
                     result.success ? LayerStack::SnackBarTone::Brand : LayerStack::SnackBarTone::Error);
}

// Shows no message and ignores the returned result. Exceptions end here in the log, so the task
// given to the pull gesture finishes normally in either case.
QCoro::Task<void> NotesScreen::runPull(SyncProvider *sync, std::function<void()> reload) {
    try {
        co_await sync->triggerSync(reload);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Refresh sync failed:" << e.what();
    }
}

void openNotesScreen(QWidget *from, NotesProvider &notes, SyncProvider &sync, AuthProvider &auth, const Clock &clock,
                     NotesScreen::OpenSignIn openSignIn) {
    // Without a layer stack nothing is created. Pushed as a page, the screen finds itself on top
    // at its first showing and offers the back button.
    if (auto *stack = LayerStack::of(from))
        stack->push(new NotesScreen(notes, sync, auth, clock, std::move(openSignIn)), LayerStack::Kind::Page);
}

} // namespace qalbenta
