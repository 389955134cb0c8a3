/*
 * Holds the signed-in account's notes in memory and answers category and search queries from that
 * copy. Each write goes to the database first and then reads the whole list again, so notes_ is
 * replaced or emptied by loadNotes alone and not edited in place. Loads and writes are coroutines
 * that may outlive the provider, so after each wait they check the life token before touching a
 * member, and a load also checks that no newer one has begun.
 */
#include "providers/notes_provider.h"

#include "core/utils/launch.h"

#include <QDebug>

#include <algorithm>

namespace qalbenta {
namespace {

// Must equal the initial selectedCategory_ in the header, or the list would start out filtered by
// a category.
const auto kAll = QStringLiteral("Semua");
const auto kUntitled = QStringLiteral("Catatan Tanpa Judul");

} // namespace

NotesProvider::NotesProvider(LocalDbService &database, const Clock &clock, QObject *parent)
    : ChangeNotifier(parent), database_(database), clock_(clock) {
    // No account is set yet, so this load only empties the list and announces; updateAuthUser
    // starts the first real read.
    launch(loadNotes(), "Error loading notes:");
}

const QStringList &NotesProvider::categories() {
    static const QStringList list{kAll,
                                  QStringLiteral("Umum"),
                                  QStringLiteral("Kajian"),
                                  QStringLiteral("Target Ibadah"),
                                  QStringLiteral("Doa Pribadi"),
                                  QStringLiteral("Muhasabah")};
    return list;
}

const std::vector<NoteModel> &NotesProvider::allNotes() const {
    static const std::vector<NoteModel> none;
    return hasAccount() ? notes_ : none;
}

std::vector<NoteModel> NotesProvider::filteredNotes() const {
    const QString query = searchQuery_.trimmed().toLower();
    const std::vector<NoteModel> &notes = allNotes();
    // folded_ runs parallel to notes_ and the loop below indexes both with i. That holds because
    // notes is either notes_ itself or empty, and because loadNotes clears foldedValid_ whenever
    // it changes notes_.
    if (!query.isEmpty() && !foldedValid_) {
        folded_.clear();
        folded_.reserve(notes_.size());
        for (const NoteModel &note : notes_)
            folded_.push_back({note.title.toLower(), note.content.toLower()});
        foldedValid_ = true;
    }
    const bool anyCategory = selectedCategory_ == kAll;
    std::vector<NoteModel> found;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const NoteModel &note = notes[i];
        if (!anyCategory && note.category != selectedCategory_)
            continue;
        if (!query.isEmpty() && !folded_[i].title.contains(query) && !folded_[i].content.contains(query))
            continue;
        found.push_back(note);
    }
    return found;
}

int NotesProvider::pendingSyncCount() const {
    const auto &notes = allNotes();
    return static_cast<int>(std::count_if(notes.begin(), notes.end(),
                                          [](const NoteModel &n) { return n.syncStatus != QLatin1String("synced"); }));
}

QCoro::Task<void> NotesProvider::updateAuthUser(QString email, bool loggedIn) {
    const QString account = email.trimmed().toLower();
    // The same address in other case or with outer spaces is no change and starts no reload.
    if (account == currentEmail_ && loggedIn == isLoggedIn_)
        co_return;
    currentEmail_ = account;
    isLoggedIn_ = loggedIn;
    co_await loadNotes();
}

QCoro::Task<void> NotesProvider::loadNotes() {
    // Counted up even when signed out, so that a read still under way for the previous account
    // finds itself outdated and is dropped.
    const quint64 generation = ++loadGeneration_;
    if (!hasAccount()) {
        notes_.clear();
        foldedValid_ = false;
        isLoading_ = false;
        notifyListeners();
        co_return;
    }
    const LifeToken token = alive();
    isLoading_ = true;
    notifyListeners();
    const QString account = currentEmail_;
    std::vector<NoteModel> loaded;
    bool ok = true;
    try {
        loaded = co_await database_.getAllActiveNotes(account);
    } catch (const std::exception &e) {
        ok = false;
        qDebug().noquote() << "Error loading notes from SQLite: " + QString::fromUtf8(e.what());
    }
    // The token comes first, since loadGeneration_ is gone with the provider. An overtaken load
    // leaves isLoading_ alone: the newer load settles it.
    if (!token || generation != loadGeneration_)
        co_return;
    if (ok) {
        notes_ = std::move(loaded);
        foldedValid_ = false;
    }
    isLoading_ = false;
    notifyListeners();
}

void NotesProvider::selectCategory(const QString &category) {
    selectedCategory_ = category;
    notifyListeners();
}

void NotesProvider::setSearchQuery(const QString &text) {
    searchQuery_ = text;
    notifyListeners();
}

QCoro::Task<void> NotesProvider::addNote(NewNote draft) {
    if (!hasAccount())
        co_return;
    const LifeToken token = alive();
    // One reading of the clock serves both stamps and the millisecond number, so all three agree.
    const QDateTime now = clock_.now();
    NoteModel note;
    note.title = draft.title.trimmed().isEmpty() ? kUntitled : draft.title.trimmed();
    note.content = draft.content.trimmed();
    note.category = draft.category;
    note.colorValue = draft.colorValue;
    note.isPinned = draft.isPinned;
    note.userEmail = currentEmail_;
    note.createdAt = now;
    note.updatedAt = now;
    note.syncStatus = QStringLiteral("pending_insert");
    co_await database_.insertNewNote(note, now.toMSecsSinceEpoch());
    if (!token)
        co_return;
    co_await loadNotes();
}

QCoro::Task<void> NotesProvider::updateNote(NoteModel note) {
    if (!hasAccount())
        co_return;
    const LifeToken token = alive();
    // Stamps the coroutine's own copy; the list shows the edit only once the reload has read it
    // back.
    note.updatedAt = clock_.now();
    note.userEmail = currentEmail_;
    co_await database_.saveEditedNote(note);
    if (!token)
        co_return;
    co_await loadNotes();
}

QCoro::Task<void> NotesProvider::deleteNote(QString id) {
    const LifeToken token = alive();
    co_await database_.markNoteForDeletion(id);
    if (!token)
        co_return;
    co_await loadNotes();
}

} // namespace qalbenta
