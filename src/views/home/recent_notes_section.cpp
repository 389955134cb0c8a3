/*
 * Shows the newest state of the account's notes as one of three blocks: a sign-in prompt, an empty
 * box with a button to write, or a short list of rows. All blocks and rows are made once in the
 * constructor, and rebuild() then only refills and shows or hides them. It runs once at the end of
 * construction and again whenever the auth or the notes provider reports a change. Presses on the
 * rows and the write button open the note editor, while sign-in and "see all" go through the
 * callbacks handed in.
 */
#include "views/home/recent_notes_section.h"

#include "providers/auth_provider.h"
#include "providers/notes_provider.h"
#include "ui/binding.h"
#include "ui/colored_card.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "views/notes/note_card.h"
#include "views/notes/note_edit_screen.h"
#include "views/notes/notes_texts.h"

#include <QBoxLayout>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace qalbenta {

using namespace ui;

namespace {

// Sets both how many rows are built and how many notes recentNotes() returns at most, so each
// returned note has a row to go to.
constexpr size_t kShown = 3;

} // namespace

QString RecentNotesTexts::accountLine(bool loggedIn, const QString &email) {
    if (!loggedIn)
        return QStringLiteral("Belum masuk akun (Mode Tamu)");
    // The address is shown trimmed and in lower case, as in emptyText(), so both lines spell it
    // alike however it was typed.
    return QStringLiteral("Akun: ") + email.trimmed().toLower();
}

QString RecentNotesTexts::emptyText(const QString &email) {
    return QStringLiteral("Belum ada catatan tersimpan untuk akun ") + email.trimmed().toLower() +
           QStringLiteral(".");
}

std::vector<NoteModel> RecentNotesTexts::recentNotes(const std::vector<NoteModel> &all) {
    // Copies the front of the list in the order given, without sorting, so the caller's order
    // decides what counts as recent. The minimum keeps the end iterator in range: 5 notes give 3,
    // 2 give 2, none gives an empty list.
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), kShown))};
}

// One recent note on its own colour: an icon, the title and the first line
// of the text, the sync mark and a chevron. Built once and refilled as the
// list changes.
class RecentNoteEntry : public ColoredCardButton {
public:
    RecentNoteEntry() {
        setShape(14, 1);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        title_ = ui::text({}, Type::BodyStrong, &Palette::text, 1);
        content_ = ui::text({}, Type::Caption, &Palette::textMuted, 1);
        sync_ = new IconView(Icon::CloudCheck, 20, &Palette::primaryText);
        QWidget *row = Row{aligned(new IconView(Icon::NoteTextOutline, 24, &Palette::primaryText), Qt::AlignVCenter),
                           stretch(Column{title_, content_}.spacing(2)),
                           aligned(sync_, Qt::AlignVCenter),
                           aligned(new IconView(Icon::ChevronRight, 20, &Palette::textMuted), Qt::AlignVCenter)}
                           .spacing(space::m);
        // The row covers the button; without this its labels and icons would be the mouse's target
        // instead of the button beneath.
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(space::l, space::m, space::m, space::m);
        layout->addWidget(row);
    }

    void setNote(const NoteModel &note) {
        // The entry keeps its own copy, which note() hands to the click handler; it does not
        // depend on the list the note came from.
        note_ = note;
        const std::uint32_t argb = note.colorValue;
        // The colour is passed as a function, so it captures the number by value and not the note,
        // whose reference may be gone when the function runs.
        setColor([argb] { return noteBackground(argb); });
        setAccessibleName(note.title);
        title_->setText(note.title);
        // One line: the text's own line breaks would only be cut away.
        const QString first = note.content.simplified();
        content_->setText(first);
        // A note with blank text shows its title alone, with no empty second line.
        content_->setVisible(!first.isEmpty());
        const bool synced = NotesTexts::isSynced(note.syncStatus);
        sync_->setIcon(synced ? Icon::CloudCheck : Icon::CloudUpload);
        sync_->setColorRole(synced ? &Palette::primaryText : &Palette::warningText);
        sync_->setToolTip(NotesTexts::syncStateTooltip(note.syncStatus));
        sync_->setAccessibleName(sync_->toolTip());
        update();
    }
    [[nodiscard]] const NoteModel &note() const { return note_; }
    // The height comes from the inner layout, and the Fixed vertical policy set in the constructor
    // keeps the list from stretching it.
    [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void keyPressEvent(QKeyEvent *event) override {
        // Return and Enter press the row as a click does; other keys, Space among them, keep the
        // base button's handling.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QAbstractButton::keyPressEvent(event);
    }

private:
    NoteModel note_;
    Text *title_;
    Text *content_;
    IconView *sync_;
};

namespace {

// The boxes of the empty and the signed-out states: an icon, a line, a button.
QWidget *promptBox(Icon icon, Text *line, Button *action) {
    line->setAlignment(Qt::AlignHCenter);
    return (new Panel(Column{aligned(new IconBadge(icon, 48), Qt::AlignHCenter), line,
                             aligned(action, Qt::AlignHCenter)}
                          .spacing(space::m)))
        ->padding(space::l, space::xl);
}

} // namespace

RecentNotesSection::RecentNotesSection(AuthProvider &auth, NotesProvider &notes, SyncProvider &sync,
                                       const Clock &clock, std::function<void(QWidget *)> openSignIn,
                                       std::function<void(int)> onNavigateToTab, QWidget *parent)
    : QWidget(parent), auth_(auth), notes_(notes), sync_(sync), clock_(clock), openSignIn_(std::move(openSignIn)),
      onNavigateToTab_(std::move(onNavigateToTab)) {
    setAccessibleName(QStringLiteral("Catatan Terbaru"));
    accountLine_ = ui::text({}, Type::Caption, &Palette::textMuted, 1);
    auto *seeAll = new Button(QStringLiteral("Lihat Semua"), std::nullopt, Button::Style::Plain);
    seeAll->setCompact(true);
    connect(seeAll, &QAbstractButton::clicked, this, [this] {
        // The callback counts from the tab after the dashboard, so 4 shows the shell's tab 5.
        if (onNavigateToTab_)
            onNavigateToTab_(4);
    });

    auto *write = new Button(QStringLiteral("Tulis Catatan Baru"), Icon::Plus);
    // Passing no note opens the editor for a new one; the rows below pass theirs.
    connect(write, &QAbstractButton::clicked, this,
            [this] { openNoteEditScreen(this, notes_, sync_, clock_, std::nullopt); });
    emptyLine_ = ui::text({}, Type::Body, &Palette::textMuted);
    empty_ = promptBox(Icon::NoteEditOutline, emptyLine_, write);

    auto *signIn = new Button(QStringLiteral("Masuk / Pilih Akun"), Icon::AccountSwitch);
    connect(signIn, &QAbstractButton::clicked, this, [this] {
        if (openSignIn_)
            openSignIn_(this);
    });
    signedOut_ = promptBox(
        Icon::Lock,
        ui::text(QStringLiteral("Masuk ke akun Anda untuk melihat & menulis catatan pribadi."), Type::Body,
                 &Palette::textMuted),
        signIn);

    list_ = new QWidget;
    list_->setAccessibleName(QStringLiteral("Daftar Catatan Terbaru"));
    auto *listLayout = new QVBoxLayout(list_);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(space::s);
    for (size_t i = 0; i < kShown; ++i) {
        auto *entry = new RecentNoteEntry;
        // Connected once per row. The note is read at the moment of the click, so a row that has
        // been refilled opens the note it shows now and not the one it first held.
        connect(entry, &QAbstractButton::clicked, this,
                [this, entry] { openNoteEditScreen(this, notes_, sync_, clock_, entry->note()); });
        listLayout->addWidget(entry);
        entries_.push_back(entry);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Column{Row{stretch(Column{ui::text(QStringLiteral("Catatan Terbaru"), Type::Title),
                                                accountLine_}
                                             .spacing(2)),
                                 aligned(seeAll, Qt::AlignVCenter)}
                                 .spacing(space::s),
                             signedOut_, empty_, list_, flex()}
                          .spacing(space::m));

    // Must come after everything above, since it writes to the labels, blocks and rows; it gives
    // the first state without waiting for a change.
    rebuild();
    onChange(this, &auth_, [](RecentNotesSection *s) { s->rebuild(); });
    onChange(this, &notes_, [](RecentNotesSection *s) { s->rebuild(); });
}

void RecentNotesSection::rebuild() {
    const bool signedIn = auth_.isLoggedIn();
    accountLine_->setText(RecentNotesTexts::accountLine(signedIn, auth_.email()));
    // While the notes still belong to the account before a switch, none of
    // them is shown, and neither is the empty box.
    const bool current = notes_.isLoggedIn() && notes_.currentEmail() == auth_.email();
    // Signed out or in mid-switch this is empty, which hides the list and its rows. The two
    // providers report separately, so a call between their changes is normal and the later one
    // completes the picture.
    const std::vector<NoteModel> recent =
        signedIn && current ? RecentNotesTexts::recentNotes(notes_.allNotes()) : std::vector<NoteModel>{};
    // With 2 notes, rows 0 and 1 are filled and shown and row 2 is hidden. A hidden row keeps its
    // old note, which is replaced before it is shown again.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (i < recent.size())
            entries_[i]->setNote(recent[i]);
        entries_[i]->setVisible(i < recent.size());
    }
    emptyLine_->setText(RecentNotesTexts::emptyText(auth_.email()));
    // At most one block is visible: the prompt when signed out, the list when there are notes, the
    // empty box when the current account has none. In mid-switch all three are hidden.
    signedOut_->setVisible(!signedIn);
    list_->setVisible(!recent.empty());
    empty_->setVisible(signedIn && current && recent.empty());
}

} // namespace qalbenta
