/*
 * Draws the note editor and stores, deletes or discards what was written in it. The constructor
 * lays out title bar, category chips, colour swatches and text fields, and the select and set
 * methods keep each control in step with its member. Saving and deleting run as static coroutines
 * that hold the screen through a QPointer, so they finish their work even when the editor is
 * closed while the storage call is pending. After either one succeeds, a silent sync starts, and
 * the editor closes with a message on the layer stack. openNoteEditScreen puts the editor on the
 * stack and hands a held Escape to leaveByEscape.
 */
#include "views/notes/note_edit_screen.h"

#include "core/utils/launch.h"
#include "platform/clock.h"
#include "providers/notes_provider.h"
#include "providers/sync_provider.h"
#include "ui/chips.h"
#include "ui/color_swatch.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/sheets.h"
#include "ui/text_field.h"
#include "views/notes/note_card.h"
#include "views/notes/notes_texts.h"

#include <QBoxLayout>
#include <QDebug>
#include <QShortcut>

namespace qalbenta {

using namespace ui;

namespace {

// Used for the failure messages; the success messages pass 2000 ms themselves.
constexpr int kSnackMs = 4000;

// A coroutine of its own, so that the callback lives in the coroutine's frame until the sync has
// ended.
QCoro::Task<void> silently(SyncProvider *sync, std::function<void()> done) {
    co_await sync->triggerSyncSilently(std::move(done));
}

// Captures the provider and not the editor: the reload comes after the editor has closed, so the
// provider must outlive the sync.
std::function<void()> reloadOf(NotesProvider *notes) {
    return [notes] { launch(notes->loadNotes(), "Error loading notes:"); };
}

} // namespace

// The returned task is dropped on purpose. A QCoro task starts at once and goes on without its
// handle, so the caller never waits.
void startSilentSync(SyncProvider &sync, std::function<void()> done) { silently(&sync, std::move(done)); }

// The initialisers read note_ and not the parameter, which has been moved from by then. This
// relies on note_ being declared before selectedCategory_, selectedColorValue_ and isPinned_.
// Without a note the editor starts with "Umum", opaque white and no pin.
NoteEditScreen::NoteEditScreen(NotesProvider &notes, SyncProvider &sync, const Clock &clock,
                               std::optional<NoteModel> note, QWidget *parent)
    : Surface(&Palette::background, parent), notes_(notes), sync_(sync), clock_(clock), note_(std::move(note)),
      selectedCategory_(note_ ? note_->category : QStringLiteral("Umum")),
      selectedColorValue_(note_ ? note_->colorValue : 0xFFFFFFFFu), isPinned_(note_ && note_->isPinned) {
    // The fill is a function that reads the member when called, so selectColor only has to store
    // the value and ask for a repaint.
    setFill([this] { return noteBackground(selectedColorValue_); });
    setAccessibleName(NotesTexts::editorTitle(!note_));
    // Written on the note's own colour: the fields paint no surface.
    const QString titleHint = QStringLiteral("Judul Catatan...");
    titleField_ = new TextField(titleHint, titleHint, FieldFrame::Quiet);
    QFont titleFont = typeface(Type::Headline);
    titleFont.setWeight(QFont::Bold);
    titleField_->setFont(titleFont);
    titleField_->setMaxLength(NotesTexts::kTitleLimit);
    const QString bodyHint =
        QStringLiteral("Tulis isi catatan di sini (faedah kajian, hafalan, doa, resolusi ibadah)...");
    contentField_ = new TextArea(bodyHint, bodyHint, FieldFrame::Quiet);
    if (note_) {
        titleField_->setText(note_->title);
        contentField_->setPlainText(note_->content);
    }

    QWidget *removeAtBottom = nullptr;
    if (note_) {
        auto *remove = new Button(QStringLiteral("Hapus Catatan Ini"), Icon::DeleteOutline, Button::Style::Outlined);
        remove->setTone({&Palette::danger, &Palette::danger});
        connect(remove, &QAbstractButton::clicked, this, &NoteEditScreen::deleteNote);
        removeAtBottom = remove;
    }
    // A new note has no delete button: the empty item takes no room.
    QWidget *page =
        Column{buildCategories(), buildSwatches(), new Divider, titleField_, stretch(contentField_), removeAtBottom}
            .spacing(space::m)
            .margins(space::l, space::s);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Column{buildTitleBar(), stretch(contentColumn(page))}.spacing(0).margins(0, 0));
    // An existing note opens ready for writing in its body, a new one in its title. The cast gives
    // both branches one pointer type.
    setFocusProxy(note_ ? static_cast<QWidget *>(contentField_) : titleField_);
    auto *saveKey = new QShortcut(QKeySequence::Save, this);
    // Limits the shortcut to focus inside this editor, so that it does not answer for other pages
    // in the same window.
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveKey, &QShortcut::activated, this, &NoteEditScreen::saveNote);
}

// Creates pin_ and save_, which setPinned, saveNote and runSave use without a null test; it
// therefore has to run in the constructor.
QWidget *NoteEditScreen::buildTitleBar() {
    pin_ = new IconButton(Icon::PinOutline, NotesTexts::pinTooltip(false));
    // The button is made with the unpinned look, and this call corrects it for a note that is
    // already pinned.
    setPinned(isPinned_);
    connect(pin_, &QAbstractButton::clicked, this, [this] { setPinned(!isPinned_); });
    save_ = new IconButton(Icon::ContentSave, QStringLiteral("Simpan"));
    connect(save_, &QAbstractButton::clicked, this, &NoteEditScreen::saveNote);
    // A note that was never stored has nothing to delete, so its bar carries pin and save only.
    if (!note_)
        return pageBar(this, NotesTexts::editorTitle(true), {pin_, save_});
    auto *remove = new IconButton(Icon::DeleteOutline, QStringLiteral("Hapus Catatan"));
    remove->setColorRole(&Palette::danger);
    connect(remove, &QAbstractButton::clicked, this, &NoteEditScreen::deleteNote);
    return pageBar(this, NotesTexts::editorTitle(false), {pin_, remove, save_});
}

QWidget *NoteEditScreen::buildCategories() {
    for (const QString &category : NotesTexts::editorCategories(selectedCategory_)) {
        auto *chip = new ChoiceChip(category);
        connect(chip, &QAbstractButton::clicked, this, [this, category] { selectCategory(category); });
        categoryChips_.push_back(chip);
    }
    // Has to follow the loop: selectCategory checks the chips found in categoryChips_, which is
    // empty before it.
    selectCategory(selectedCategory_);
    return new ChipStrip(categoryChips_);
}

// Each swatch paints noteBackground of its colour but hands the stored value to selectColor. On a
// dark page the two may differ, and only the stored value may reach the note.
QWidget *NoteEditScreen::buildSwatches() {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::xs);
    for (const NoteColorChoice &choice : noteColorChoices()) {
        const std::uint32_t argb = choice.argb;
        auto *swatch = new ColorSwatch(QStringLiteral("Warna ") + QString::fromUtf8(choice.name),
                                       [argb] { return noteBackground(argb); });
        connect(swatch, &QAbstractButton::clicked, this, [this, argb] { selectColor(argb); });
        layout->addWidget(swatch);
        swatches_.push_back(swatch);
    }
    layout->addStretch(1);
    // Marks the swatch of the current colour once all of them exist. A stored colour that is not
    // among the choices leaves every swatch unchecked and stays in selectedColorValue_, so saving
    // keeps it.
    selectColor(selectedColorValue_);
    return row;
}

// Sets every chip, not only the pressed one, so the former choice is unchecked in the same pass.
// The chip's text is the key, so it must equal the category name exactly.
void NoteEditScreen::selectCategory(const QString &category) {
    selectedCategory_ = category;
    for (ChoiceChip *chip : categoryChips_)
        chip->setChecked(chip->text() == category);
}

// Swatch i is compared with choice i, so swatches_ must never hold more entries than
// noteColorChoices().
void NoteEditScreen::selectColor(std::uint32_t argb) {
    selectedColorValue_ = argb;
    // The swatches stand in the order of the choices.
    for (std::size_t i = 0; i < swatches_.size(); ++i)
        swatches_[i]->setChecked(noteColorChoices()[i].argb == argb);
    // The page behind the fields has the note's colour, so it is repainted along with the
    // swatches.
    update();
}

void NoteEditScreen::setPinned(bool pinned) {
    isPinned_ = pinned;
    pin_->setIcon(pinned ? Icon::Pin : Icon::PinOutline);
    pin_->setColorRole(pinned ? &Palette::goldText : &Palette::primaryText);
    pin_->setTooltipText(NotesTexts::pinTooltip(pinned));
}

// Reached from the button and from the shortcut, so disabling the button is not enough: saving_
// stops a second press from storing a new note twice. After a success it stays set, because the
// editor closes.
void NoteEditScreen::saveNote() {
    if (saving_)
        return;
    saving_ = true;
    save_->setEnabled(false);
    // A snapshot taken at the press: what is typed while the save is pending is not part of it.
    Draft draft{titleField_->text(), contentField_->toPlainText(), selectedCategory_, selectedColorValue_, isPinned_};
    launch(runSave(this, &notes_, &sync_, note_, clock_.now(), std::move(draft)), "Error saving note:");
}

// Static, with its arguments by value, because the editor may be destroyed at the co_await. The
// screen is tested before each use; the two providers must live until the end.
QCoro::Task<void> NoteEditScreen::runSave(QPointer<NoteEditScreen> screen, NotesProvider *notes, SyncProvider *sync,
                                          std::optional<NoteModel> original, QDateTime now, Draft draft) {
    const QString title = draft.title.trimmed();
    const QString content = draft.content.trimmed();
    // A title of two spaces and a body of one line break both trim to nothing. The editor then
    // closes and nothing is stored, for a new note and an edited one alike.
    if (title.isEmpty() && content.isEmpty()) {
        if (LayerStack *stack = screen ? LayerStack::of(screen) : nullptr)
            stack->close(screen);
        co_return;
    }
    // Covers the storage call only, so a failing sync is never reported as a failed save.
    try {
        if (!original) {
            NewNote created{title, content, draft.category, draft.colorValue, draft.isPinned};
            co_await notes->addNote(std::move(created));
        } else {
            // Starts from a copy of the original, so its id and whatever the editor does not show
            // are carried over. The time is that of the press, not of the moment the write ends.
            NoteModel edited = *original;
            edited.title = NotesTexts::storedTitle(title);
            edited.content = content;
            edited.category = draft.category;
            edited.colorValue = draft.colorValue;
            edited.isPinned = draft.isPinned;
            edited.updatedAt = now;
            co_await notes->updateNote(std::move(edited));
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error saving note:" << e.what();
        // Nothing was stored: the editor stays with the text, so nothing is lost.
        if (screen) {
            // Needed for another attempt, and for Escape as well, which leaveByEscape ignores
            // while saving_ is set.
            screen->saving_ = false;
            screen->save_->setEnabled(true);
            showSnackBar(screen, QStringLiteral("Catatan gagal disimpan. Periksa ruang penyimpanan perangkat, lalu coba lagi."),
                         kSnackMs, LayerStack::SnackBarTone::Error);
        }
        co_return;
    }
    // A sync when automatic sync applies, which the silent one decides once
    // the stored settings are in; a note saved while a sync runs goes up
    // with that sync's follow-up.
    startSilentSync(*sync, reloadOf(notes));
    // Found through the screen while it is still on the stack; the message then goes to the stack
    // itself, since the editor is closed first. If the user has already left, the note is stored
    // and the sync started, but no message appears.
    LayerStack *stack = screen ? LayerStack::of(screen) : nullptr;
    if (!stack)
        co_return;
    stack->close(screen);
    stack->showSnackBar(QStringLiteral("Catatan berhasil disimpan di penyimpanan lokal."), 2000,
                        LayerStack::SnackBarTone::Brand);
}

bool NoteEditScreen::hasUnsavedChanges() const {
    // Compared as a save would store them: blanks at the ends do not count.
    const QString title = titleField_->text().trimmed();
    const QString content = contentField_->toPlainText().trimmed();
    // Category, colour and pin do not count for a new note, because runSave stores nothing without
    // text.
    if (!note_)
        return !title.isEmpty() || !content.isEmpty();
    // The stored texts are trimmed as well; otherwise a note stored with a blank at its end would
    // count as changed before anything is typed.
    return title != note_->title.trimmed() || content != note_->content.trimmed() ||
           selectedCategory_ != note_->category || selectedColorValue_ != note_->colorValue ||
           isPinned_ != note_->isPinned;
}

void NoteEditScreen::leaveByEscape() {
    LayerStack *stack = LayerStack::of(this);
    // Escape belongs to whatever lies on top, such as the question below. During a save it does
    // nothing, since runSave closes the editor or gives it back.
    if (!stack || stack->top() != this || saving_)
        return;
    if (!hasUnsavedChanges()) {
        stack->close(this);
        return;
    }
    // The editor may be gone by the time the question is answered. "Lanjut Menulis" carries an
    // empty action and so leaves the text as it is.
    QPointer<NoteEditScreen> self = this;
    showDialog(this, QStringLiteral("Buang Perubahan?"),
               QStringLiteral("Catatan ini belum disimpan. Perubahan yang Anda tulis akan hilang."),
               {{QStringLiteral("Lanjut Menulis"), true, {}},
                {QStringLiteral("Buang"), false,
                 [self] {
                     if (LayerStack *s = self ? LayerStack::of(self) : nullptr)
                         s->close(self);
                 },
                 true}});
}

void NoteEditScreen::deleteNote() {
    if (!note_)
        return;
    QPointer<NoteEditScreen> self = this;
    // The id is copied, because note_ disappears with the editor while the question or the
    // deletion may still be under way.
    const QString id = note_->id;
    confirmNoteDeletion(this, note_->title, [self, id](bool yes) {
        if (yes && self)
            launch(runDelete(self, &self->notes_, &self->sync_, id), "Error deleting note:");
    });
}

// Follows the pattern of runSave. On failure the editor stays open with its text; on success the
// sync starts even if the editor has gone in the meantime.
QCoro::Task<void> NoteEditScreen::runDelete(QPointer<NoteEditScreen> screen, NotesProvider *notes, SyncProvider *sync,
                                            QString id) {
    try {
        co_await notes->deleteNote(id);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error deleting note:" << e.what();
        if (screen)
            showSnackBar(screen, QStringLiteral("Catatan gagal dihapus. Silakan coba lagi."), kSnackMs,
                         LayerStack::SnackBarTone::Error);
        co_return;
    }
    startSilentSync(*sync);
    LayerStack *stack = screen ? LayerStack::of(screen) : nullptr;
    if (!stack)
        co_return;
    stack->close(screen);
    stack->showSnackBar(QStringLiteral("Catatan berhasil dihapus."), 2000, LayerStack::SnackBarTone::Brand);
}

void openNoteEditScreen(QWidget *from, NotesProvider &notes, SyncProvider &sync, const Clock &clock,
                        std::optional<NoteModel> note) {
    // Without a layer stack around the widget no editor is created.
    auto *stack = LayerStack::of(from);
    if (!stack)
        return;
    auto *editor = new NoteEditScreen(notes, sync, clock, std::move(note));
    stack->push(editor, LayerStack::Kind::Page);
    // The stack does not close the editor on Escape by itself but announces it through escapeHeld,
    // which gives leaveByEscape the chance to ask first.
    stack->setDismissible(editor, false);
    // The signal is the stack's, so the content is compared to pick out this editor. With the
    // editor as context, the connection ends when it is destroyed.
    QObject::connect(stack, &LayerStack::escapeHeld, editor, [editor](QWidget *content) {
        if (content == editor)
            editor->leaveByEscape();
    });
}

} // namespace qalbenta
