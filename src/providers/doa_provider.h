#pragma once

#include "core/utils/change_notifier.h"
#include "data/doa_data.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qalbenta {

class Preferences;

// The doa catalogue with the user's favourites and the list's filters. Only
// the favourites are saved; the category, the search text and the
// favourites-only switch last as long as the program runs.
class DoaProvider final : public ChangeNotifier {
    Q_OBJECT
public:
    static constexpr const char *kFavoritesKey = "favorite_doa_ids";

    // assetFolder holds the shipped recordings below "assets/".
    DoaProvider(Preferences &preferences, const QString &assetFolder, QObject *parent = nullptr);

    [[nodiscard]] const DoaList &doas() const { return doas_; }
    [[nodiscard]] const std::optional<DoaCategory> &selectedCategory() const { return selectedCategory_; }
    [[nodiscard]] const QString &searchQuery() const { return searchQuery_; }
    // In the order they were marked; ids that name no record are kept.
    [[nodiscard]] const QStringList &favoriteIds() const { return favoriteIds_; }
    [[nodiscard]] bool showFavoritesOnly() const { return showFavoritesOnly_; }

    // A new list of the records passing the favourites switch, the category
    // and the search, in catalogue order.
    [[nodiscard]] DoaList filteredList() const;

    // Each announces, also when the value stays the same.
    void setCategory(std::optional<DoaCategory> category);
    // Kept exactly as typed: a text of spaces is a search for spaces.
    void setSearchQuery(const QString &query);
    void toggleShowFavoritesOnly();
    // Flips the mark and saves the favourites before announcing; an id that
    // names no record does nothing at all.
    void toggleFavorite(const QString &id);

private:
    // The catalogue, then the stored favourites marked on it.
    void loadDoas(const QString &assetFolder);

    Preferences &preferences_;
    DoaList doas_;
    std::optional<DoaCategory> selectedCategory_;
    QString searchQuery_;
    QStringList favoriteIds_;
    bool showFavoritesOnly_ = false;
};

} // namespace qalbenta
