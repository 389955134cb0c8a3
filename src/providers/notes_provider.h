#pragma once

#include "core/database/local_db_service.h"
#include "core/utils/change_notifier.h"
#include "models/note_model.h"
#include "platform/clock.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace qalbenta {

// What the editor gives for a new note.
struct NewNote {
    QString title{};
    QString content{};
    QString category = QStringLiteral("Umum");
    std::uint32_t colorValue = 0xFFFFFFFFu;
    bool isPinned = false;
};

// The signed-in account's visible notes with the list's category filter and
// search text. Signed out it shows nothing and changes nothing.
class NotesProvider : public ChangeNotifier {
    Q_OBJECT
public:
    NotesProvider(LocalDbService &database, const Clock &clock, QObject *parent = nullptr);

    // "Semua" first: a filter only, never a note's category.
    [[nodiscard]] static const QStringList &categories();

    [[nodiscard]] const std::vector<NoteModel> &allNotes() const;
    [[nodiscard]] std::vector<NoteModel> filteredNotes() const;
    [[nodiscard]] int pendingSyncCount() const;
    [[nodiscard]] const QString &selectedCategory() const { return selectedCategory_; }
    [[nodiscard]] const QString &searchQuery() const { return searchQuery_; }
    [[nodiscard]] bool isLoading() const { return isLoading_; }
    [[nodiscard]] const QString &currentEmail() const { return currentEmail_; }
    [[nodiscard]] bool isLoggedIn() const { return isLoggedIn_; }

    QCoro::Task<void> updateAuthUser(QString email, bool loggedIn);
    // A failed read is logged and the previous list stays.
    QCoro::Task<void> loadNotes();
    void selectCategory(const QString &category);
    void setSearchQuery(const QString &text);

    // Database failures of these three reach the caller and skip the reload.
    QCoro::Task<void> addNote(NewNote note);
    QCoro::Task<void> updateNote(NoteModel note);
    QCoro::Task<void> deleteNote(QString id);

private:
    [[nodiscard]] bool hasAccount() const { return isLoggedIn_ && !currentEmail_.isEmpty(); }

    LocalDbService &database_;
    const Clock &clock_;
    std::vector<NoteModel> notes_;
    // notes_' titles and texts lower-cased, made at the first search after a
    // load, so that a keystroke over thousands of notes allocates nothing.
    struct Folded {
        QString title;
        QString content;
    };
    mutable std::vector<Folded> folded_;
    mutable bool foldedValid_ = false;
    QString selectedCategory_ = QStringLiteral("Semua");
    QString searchQuery_;
    bool isLoading_ = false;
    QString currentEmail_;
    bool isLoggedIn_ = false;
    // Only the load started last may set the list, so a slow read for an
    // earlier account never shows under the next one.
    quint64 loadGeneration_ = 0;
};

} // namespace qalbenta
