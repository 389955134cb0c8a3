#pragma once

#include "models/note_model.h"
#include "ui/surface.h"

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qalbenta {

class Clock;
class NotesProvider;
class SyncProvider;

namespace ui {
class ChoiceChip;
class ColorSwatch;
class IconButton;
class TextArea;
class TextField;
} // namespace ui

// Creates a note, or edits one: title, body, category, background colour
// and pin, with save and delete. Leaving by the back button discards the
// changes without asking; Escape, which is easily pressed by mistake, asks
// first when there are any.
class NoteEditScreen : public ui::Surface {
    Q_OBJECT
public:
    // No note: a new one.
    NoteEditScreen(NotesProvider &notes, SyncProvider &sync, const Clock &clock, std::optional<NoteModel> note = {},
                   QWidget *parent = nullptr);

    // What Escape does: closes the editor when nothing would be stored
    // differently, and otherwise asks whether to throw the changes away.
    void leaveByEscape();

protected:

private:
    struct Draft {
        QString title;
        QString content;
        QString category;
        std::uint32_t colorValue = 0xFFFFFFFFu;
        bool isPinned = false;
    };

    QWidget *buildTitleBar();
    QWidget *buildCategories();
    QWidget *buildSwatches();
    void selectCategory(const QString &category);
    void selectColor(std::uint32_t argb);
    void setPinned(bool pinned);
    void saveNote();
    void deleteNote();
    [[nodiscard]] bool hasUnsavedChanges() const;
    static QCoro::Task<void> runSave(QPointer<NoteEditScreen> screen, NotesProvider *notes, SyncProvider *sync,
                                     std::optional<NoteModel> original, QDateTime now, Draft draft);
    static QCoro::Task<void> runDelete(QPointer<NoteEditScreen> screen, NotesProvider *notes, SyncProvider *sync,
                                       QString id);

    NotesProvider &notes_;
    SyncProvider &sync_;
    const Clock &clock_;
    std::optional<NoteModel> note_;
    QString selectedCategory_;
    std::uint32_t selectedColorValue_;
    bool isPinned_;
    bool saving_ = false;

    ui::TextField *titleField_ = nullptr;
    ui::TextArea *contentField_ = nullptr;
    ui::IconButton *pin_ = nullptr;
    ui::IconButton *save_ = nullptr;
    std::vector<ui::ChoiceChip *> categoryChips_;
    std::vector<ui::ColorSwatch *> swatches_;
};

// Pushes the editor over the layer stack that holds the widget.
void openNoteEditScreen(QWidget *from, NotesProvider &notes, SyncProvider &sync, const Clock &clock,
                        std::optional<NoteModel> note = {});

// Starts a silent sync without waiting for it; its outcome reaches only the
// log. It runs only when automatic sync applies (the settings' switch is on
// and the connection is configured), judged once the stored settings are in.
void startSilentSync(SyncProvider &sync, std::function<void()> done = {});

} // namespace qalbenta
