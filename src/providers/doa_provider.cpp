/*
 * Loads the doa catalogue, marks the stored favourites on its records and filters it on request. A
 * favourite lives in two places, the record's own mark and favoriteIds_, which is what gets saved;
 * loadDoas and toggleFavorite keep the two in step. The setters change one filter and announce,
 * and filteredList applies the filters afresh at each call.
 */
#include "providers/doa_provider.h"

#include "platform/preferences.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace qalbenta {
namespace {

// The caller must pass the query already lowered, as filteredList does once for the whole pass; a
// capital letter in it would never match.
bool matches(const DoaModel &doa, const QString &loweredQuery) {
    // Plain Unicode lower case on both sides; diacritics are not folded.
    for (const QString *field : {&doa.title(), &doa.translation(), &doa.latin()}) {
        if (field->toLower().contains(loweredQuery))
            return true;
    }
    return label(doa.category()).toLower().contains(loweredQuery);
}

} // namespace

DoaProvider::DoaProvider(Preferences &preferences, const QString &assetFolder, QObject *parent)
    : ChangeNotifier(parent), preferences_(preferences) {
    loadDoas(assetFolder);
}

void DoaProvider::loadDoas(const QString &assetFolder) {
    doas_ = DoaData::getDoaList(assetFolder);
    try {
        const QStringList stored = preferences_.stringList(kFavoritesKey).value_or(QStringList());
        favoriteIds_.clear();
        // A repeated id keeps its first place. Ids without a record stay in the list, so the next
        // save writes them back instead of losing them.
        for (const QString &id : stored) {
            if (!favoriteIds_.contains(id))
                favoriteIds_.append(id);
        }
        for (const auto &doa : doas_)
            doa->isFavorite_ = favoriteIds_.contains(doa->id());
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error loading favorite doas:" << e.what();
    }
    notifyListeners();
}

DoaList DoaProvider::filteredList() const {
    const QString query = searchQuery_.toLower();
    DoaList out;
    for (const auto &doa : doas_) {
        if (showFavoritesOnly_ && !doa->isFavorite())
            continue;
        if (selectedCategory_ && *selectedCategory_ != doa->category())
            continue;
        if (!query.isEmpty() && !matches(*doa, query))
            continue;
        // Adds the same record, not a copy, so a mark flipped later also shows in lists handed out
        // before.
        out.push_back(doa);
    }
    return out;
}

void DoaProvider::setCategory(std::optional<DoaCategory> category) {
    selectedCategory_ = category;
    notifyListeners();
}

void DoaProvider::setSearchQuery(const QString &query) {
    searchQuery_ = query;
    notifyListeners();
}

void DoaProvider::toggleShowFavoritesOnly() {
    showFavoritesOnly_ = !showFavoritesOnly_;
    notifyListeners();
}

void DoaProvider::toggleFavorite(const QString &id) {
    const auto it = std::find_if(doas_.begin(), doas_.end(), [&id](const auto &doa) { return doa->id() == id; });
    if (it == doas_.end())
        return;
    DoaModel &doa = **it;
    doa.isFavorite_ = !doa.isFavorite_;
    if (doa.isFavorite_) {
        // A new mark goes to the end, so unmarking and marking again moves an id to last place.
        if (!favoriteIds_.contains(id))
            favoriteIds_.append(id);
    } else {
        favoriteIds_.removeAll(id);
    }
    // The mark stays for this run even when the file cannot be written.
    if (!preferences_.setStringList(kFavoritesKey, favoriteIds_))
        qWarning().noquote() << "Error saving favorite doas: the preference file could not be written";
    notifyListeners();
}

} // namespace qalbenta
