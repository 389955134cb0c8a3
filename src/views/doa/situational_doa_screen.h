#pragma once

#include "data/situational_doa_data.h"
#include "platform/audio_player.h"
#include "ui/surface.h"

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace qalbenta {

class ShareHelper;
class SituationalDoaChanges;

// Short prayers chosen by the user's state of mind: a search over all of
// them, or the chips of eight moods. The page plays recitations on a player
// of its own, which never meets the shared player; nothing is kept between
// openings.
class SituationalDoaScreen : public ui::Surface {
    Q_OBJECT
public:
    SituationalDoaScreen(AudioBackend &backend, ShareHelper &share, QWidget *parent = nullptr);
    ~SituationalDoaScreen() override;

    [[nodiscard]] const QString &selectedMoodId() const { return selectedMoodId_; }
    [[nodiscard]] const QString &searchQuery() const { return searchQuery_; }
    [[nodiscard]] const std::optional<QString> &playingId() const { return playingId_; }
    [[nodiscard]] bool isPlaying() const { return isPlaying_; }
    // A new list at every read.
    [[nodiscard]] std::vector<SituationalDoaItem> filteredDoas() const;

private:
    class PlayerListener;

    QWidget *buildTitleBar();
    QWidget *buildMoodStrip();
    QWidget *buildMoodHeader();
    QWidget *buildList();
    QWidget *buildDoaCard(const SituationalDoaItem &item);

    void selectMood(const QString &id);
    void setSearchQuery(const QString &query);
    void copyToClipboard(const SituationalDoaItem &item);
    void applyPlayerState(AudioPlayer::State state);
    // Started by a card and not waited for; a second tap runs its own.
    static QCoro::Task<void> playAudio(QPointer<SituationalDoaScreen> screen, SituationalDoaItem item);
    void showPlayFailure(const QString &error);

    ShareHelper &share_;
    SituationalDoaChanges *changes_;
    std::unique_ptr<PlayerListener> listener_;
    std::unique_ptr<AudioPlayer> player_;
    std::vector<SituationalDoaItem> doas_;
    QString selectedMoodId_ = QStringLiteral("cemas");
    QString searchQuery_;
    std::optional<QString> playingId_;
    bool isPlaying_ = false;
    // Each start counts; a start that another has overtaken keeps quiet.
    quint64 playGeneration_ = 0;
};

// Pushes the page over the layer stack that holds the widget.
void openSituationalDoaScreen(QWidget *from, AudioBackend &backend, ShareHelper &share);

} // namespace qalbenta
