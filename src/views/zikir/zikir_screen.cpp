/*
 * Puts the cards of the current period in a virtual list, under a header with the period toggle,
 * the play-all banner and the progress row. Controls call the provider or the player, and change
 * notices from these two bring the result back to the widgets. Both notices lead to refreshCards,
 * which rebuilds the list if the period has changed and then refreshes the cards that exist. While
 * the screen is hidden that work is skipped, and showEvent makes up for it. listTime_ records
 * which period the rows belong to, and lastFollowedAudioId_ which recitation the list last
 * scrolled to.
 */
#include "views/zikir/zikir_screen.h"

#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/segments.h"
#include "ui/sheets.h"
#include "views/common/play_all_banner.h"
#include "views/common/player_bar.h"
#include "views/zikir/zikir_actions.h"
#include "views/zikir/zikir_card.h"
#include "views/zikir/zikir_counter_dialog.h"
#include "views/zikir/zikir_texts.h"

#include <QTimer>

#include <QBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

// Returns a palette role and not a fixed color, so the callers hand on which accent to use and
// need no color value of their own.
ColorRole accentOf(ZikirTime time) {
    return time == ZikirTime::morning ? &Palette::morningAccent : &Palette::eveningAccent;
}

} // namespace

// Two equal halves, the current period filled with its accent.
class PeriodToggle : public Segments {
public:
    explicit PeriodToggle(ZikirProvider &zikir)
        : Segments({new Button(QStringLiteral("Zikir Pagi"), Icon::Sun, Button::Style::Plain),
                    new Button(QStringLiteral("Zikir Petang"), Icon::Moon, Button::Style::Plain)}),
          zikir_(zikir), morning_(static_cast<Button *>(option(0))), evening_(static_cast<Button *>(option(1))) {
        // A press only asks for the period. The toggle's look changes through the binding below,
        // so it also follows a change of period made elsewhere.
        connect(morning_, &QAbstractButton::clicked, this,
                [this] { launch(zikir_.setZikirTime(ZikirTime::morning), "Error loading dhikr counts:"); });
        connect(evening_, &QAbstractButton::clicked, this,
                [this] { launch(zikir_.setZikirTime(ZikirTime::evening), "Error loading dhikr counts:"); });
        bind(this, watch(&zikir_, &ZikirProvider::currentTime), [](PeriodToggle *t, ZikirTime time) { t->show(time); });
    }

private:
    void show(ZikirTime time) {
        const Tone active{accentOf(time), &Palette::onPrimary};
        const Tone idle{&Palette::textMuted, &Palette::textMuted};
        morning_->setTone(time == ZikirTime::morning ? active : idle);
        evening_->setTone(time == ZikirTime::evening ? active : idle);
        setCurrent(time == ZikirTime::morning ? 0 : 1, accentOf(time));
    }

    ZikirProvider &zikir_;
    Button *morning_;
    Button *evening_;
};

// The provider and the player are kept by reference here and passed on to the cards, the banner
// and the player bar, so both must outlive the screen.
ZikirScreen::ZikirScreen(ZikirProvider &zikir, AudioProvider &audio, QWidget *parent)
    : Surface(&Palette::background, parent), zikir_(zikir), audio_(audio) {
    setAccessibleName(QStringLiteral("Zikir Pagi & Petang Sunnah"));
    list_ = new VirtualList;
    // Arabic is dear to shape: a screen's worth ahead at once, the rest while
    // the program is idle.
    list_->setLookAhead(300);
    list_->setBuildAheadWhenIdle(true);
    list_->setFactory([this](int index) -> QWidget * {
        // The rows are those of the period the list shows. The other period
        // is current as soon as its toggle is pressed, and shown once its
        // counts are in; a card pressed in between would act on the record
        // of the same place in the other list, so it does nothing.
        const ZikirTime time = listTime_.value_or(zikir_.currentTime());
        const auto &records = time == ZikirTime::morning ? zikir_.morningList() : zikir_.eveningList();
        // The card keeps a reference to the record itself, not to its place in the list.
        const ZikirModel &record = *records[static_cast<size_t>(index)];
        // Captures the period and the index by value, because the card's callbacks run long after
        // this factory call has returned.
        auto select = [this, time, index] {
            if (zikir_.currentTime() != time)
                return false;
            zikir_.setActiveZikirIndex(index);
            return true;
        };
        auto *card = new ZikirCard(record, index, static_cast<int>(records.size()), audio_,
                                   {[this, select] {
                                        // The counter calls act on the active record, so select
                                        // has to come first. A tap on the card at index 3 makes 3
                                        // the active index and then counts there.
                                        if (select())
                                            runZikirStore(this, zikir_.incrementActiveCounter());
                                    },
                                    [this, select] {
                                        if (select())
                                            runZikirStore(this, zikir_.resetActiveCounter());
                                    },
                                    [this, select] {
                                        if (!select())
                                            return;
                                        // The dialog is given no index: it shows the active
                                        // record, which select has just set.
                                        if (auto *stack = LayerStack::of(this))
                                            stack->push(new ZikirCounterDialog(zikir_), LayerStack::Kind::Page);
                                    }});
        // Rows can be built long after the last change notice, and the constructor sets neither
        // count nor colors, so a new card needs its first refresh here.
        card->refresh(zikir_.arabicFontSize());
        return card;
    });

    // The period toggle, the banner and the progress scroll away with the
    // cards, so that a short window leaves the cards the room.
    list_->setHeader(Column{new PeriodToggle(zikir_), buildPlayAllBanner(), buildProgressRow()}.spacing(space::m));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(list_, 1);
    layout->addWidget(new PlayerBar(audio_, QStringLiteral("Memutar Audio Dzikir..."), QStringLiteral("Audio Murottal Sesuai Sunnah")));

    onChange(this, &zikir_, [](ZikirScreen *s) { s->refreshCards(); });
    // Cards are refreshed before the scroll is asked for, so a changed period has its rows in
    // place by then.
    onChange(this, &audio_, [](ZikirScreen *s) {
        s->refreshCards();
        s->followAudio();
    });
}

void ZikirScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Changes that came while the screen was hidden were skipped by refreshCards. Qt marks a
    // widget visible before it sends the show event, so the call does its work here.
    refreshCards();
}

QWidget *ZikirScreen::buildTitleBar() {
    auto *settings = new IconButton(Icon::Tune, QStringLiteral("Pengaturan Bacaan"));
    auto *reset = new IconButton(Icon::Restart, QStringLiteral("Reset Semua Hitungan"));
    connect(settings, &QAbstractButton::clicked, this, &ZikirScreen::showSettingsBottomSheet);
    connect(reset, &QAbstractButton::clicked, this, &ZikirScreen::confirmResetAll);
    auto *title = new Text(QStringLiteral("Zikir Pagi & Petang Sunnah"), Type::Headline);
    title->setAlignment(Qt::AlignHCenter);
    title->setMaxLines(2);
    // In the content's column, so that a wide window keeps the actions over the cards.
    return contentColumn(
        Row{aligned(backWhenPage(88), Qt::AlignVCenter), aligned(stretch(title), Qt::AlignVCenter), settings, reset}
            .spacing(space::s)
            .margins(space::s, space::s));
}

QWidget *ZikirScreen::buildPlayAllBanner() {
    auto look = [this] {
        const auto &playlist = audio_.playlist();
        // Playlist mode alone is not enough: at least one item must have an id starting with "m-"
        // or "e-". A playlist without such an id leaves the banner in its idle look.
        const bool active = audio_.isPlaylistMode() &&
                            std::any_of(playlist.begin(), playlist.end(), [](const AudioPlaylistItem &i) {
                                return i.id.startsWith(QLatin1String("m-")) || i.id.startsWith(QLatin1String("e-"));
                            });
        const ZikirTime time = zikir_.currentTime();
        const int n = static_cast<int>(zikir_.currentList().size());
        if (!active)
            return PlayAllBanner::Look{false, ZikirTexts::idleBannerTitle(time), ZikirTexts::idleBannerSubtitle(n),
                                       accentOf(time)};
        return PlayAllBanner::Look{true, ZikirTexts::activeBannerTitle(time, audio_.playlistIndex(), n),
                                   audio_.currentTitle().value_or(QStringLiteral("Sedang memutar audio...")),
                                   accentOf(time)};
    };
    auto *banner = new PlayAllBanner(audio_,
                                     {QStringLiteral("Putar Semua Berurutan (Play All)"),
                                      QStringLiteral("Bacaan Sebelumnya"), QStringLiteral("Bacaan Berikutnya"),
                                      QStringLiteral("Lanjutkan (Resume)"), QStringLiteral("Jeda (Pause)"),
                                      QStringLiteral("Hentikan / Stop")},
                                     look);
    connect(banner, &PlayAllBanner::playAllRequested, this, &ZikirScreen::startPlayAllZikir);
    // The look also depends on the current period and its number of records, so the banner has to
    // be refreshed on changes of the dhikr provider too.
    onChange(banner, &zikir_, [](PlayAllBanner *b) { b->refresh(); });
    return banner;
}

QWidget *ZikirScreen::buildProgressRow() {
    auto *bar = new ProgressBar(8);
    bind(bar, watch(&zikir_, &ZikirProvider::completionProgress), [](ProgressBar *b, double v) { b->setValue(v); });
    bind(bar, watch(&zikir_, &ZikirProvider::currentTime),
         [](ProgressBar *b, ZikirTime t) { b->setColorRole(accentOf(t)); });
    auto *label = new Text({}, Type::Label);
    label->setColorRole(&Palette::textMuted);
    // The watched value is the finished text, built from three readings of the provider, so a
    // change in one of them reaches the label through a single binding.
    bind(label, watch(&zikir_, [](const ZikirProvider &z) {
             return ZikirTexts::progressLabel(z.totalCompletedCount(), static_cast<int>(z.currentList().size()),
                                              z.completionProgress());
         }),
         [](Text *t, const QString &s) { t->setText(s); });
    return Row{aligned(stretch(bar), Qt::AlignVCenter), label}.spacing(space::m);
}

void ZikirScreen::rebuildList() {
    // Set before setCount, because the factory reads listTime_ to choose the list that its index
    // refers to.
    listTime_ = zikir_.currentTime();
    list_->setCount(static_cast<int>(zikir_.currentList().size()));
}

void ZikirScreen::refreshCards() {
    if (!isVisible())
        return;
    // On the first visible call listTime_ is empty, which compares unequal to every period, so
    // this also does the first fill of the list.
    if (listTime_ != zikir_.currentTime())
        rebuildList();
    for (int i = 0; i < list_->count(); ++i) {
        // Rows that have not been built give null and are skipped; the factory refreshes them when
        // it makes them.
        if (auto *card = static_cast<ZikirCard *>(list_->rowWidget(i)))
            card->refresh(zikir_.arabicFontSize());
    }
}

void ZikirScreen::followAudio() {
    const auto id = audio_.currentAudioId();
    // The player also reports changes that keep the same id, such as a pause. Comparing with the
    // last followed id keeps those from pulling the list back after the user has scrolled away.
    if (id && id != lastFollowedAudioId_) {
        lastFollowedAudioId_ = id;
        scrollToZikirCard(*id);
    }
}

void ZikirScreen::scrollToZikirCard(const QString &id) {
    // Waits for the next turn of the event loop, so that the change being handled is finished
    // first. The timer is tied to this screen and does not fire once it is destroyed. Visibility
    // and the list are read when it fires, and an id that is not in the current period scrolls
    // nowhere.
    QTimer::singleShot(0, this, [this, id] {
        if (!isVisible())
            return;
        const auto &records = zikir_.currentList();
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i]->id() == id)
                list_->scrollToIndex(static_cast<int>(i), 0.1, 500);
        }
    });
}

void ZikirScreen::startPlayAllZikir() {
    const QString label = ZikirTexts::periodLabel(zikir_.currentTime());
    QList<AudioPlaylistItem> items;
    for (const auto &record : zikir_.currentList()) {
        // Records with neither a URL nor an asset path are left out, so a playlist position can
        // differ from the card's index: if record 1 of 0, 1, 2 has no audio, record 2 becomes item
        // 1. Scrolling therefore goes by id.
        if (record->audioUrl().isEmpty() && record->assetPath().value_or(QString()).isEmpty())
            continue;
        items.push_back({record->id(), label + QStringLiteral(": ") + record->title(), record->audioUrl(),
                         record->assetPath()});
    }
    // Has to stand before the calls to front below, which need at least one item.
    if (items.empty()) {
        showSnackBar(this, QStringLiteral("Tidak ada audio dzikir yang tersedia."), 4000);
        return;
    }
    // Noted before playback starts, so that followAudio does not scroll a second time when the
    // player reports this first item.
    lastFollowedAudioId_ = items.front().id;
    scrollToZikirCard(items.front().id);
    // Comes last because the move gives the items away; the id of the first one has to be read
    // before it.
    launch(audio_.startPlaylist(std::move(items), 0), "Player:");
}

void ZikirScreen::confirmResetAll() {
    showDialog(this, QStringLiteral("Reset Hitungan?"),
               QStringLiteral("Apakah Anda yakin ingin mengulang kembali seluruh hitungan zikir untuk sesi ini?"),
               {{QStringLiteral("Batal"), false, {}},
                {QStringLiteral("Reset"), true, [this] {
                     // The confirmation text is handed over instead of shown here, so it appears
                     // only after the reset has been stored and not when storing fails.
                     runZikirStore(this, zikir_.resetAllCurrentCounters(),
                                   QStringLiteral("Seluruh hitungan zikir telah direset."));
                 }}});
}

void ZikirScreen::showSettingsBottomSheet() {
    auto *heading = new Text(QStringLiteral("Pengaturan Zikir"), Type::Headline);
    auto *sizeLabel = new Text(QStringLiteral("Ukuran Huruf Arab"), Type::BodyStrong);
    auto *sizeValue = new Text({}, Type::BodyStrong);
    sizeValue->setColorRole(&Palette::primaryText);
    // The label follows the provider and not the slider, so it shows the size that is in force.
    bind(sizeValue, watch(&zikir_, &ZikirProvider::arabicFontSize),
         [](Text *t, double v) { t->setText(ZikirTexts::fontSizeLabel(v)); });
    auto *slider = new Slider(QStringLiteral("Ukuran Huruf Arab"));
    slider->setRange(0, 9);
    slider->setPageStep(1);
    // Ten steps stand for the sizes 18 to 36 in twos: size 24 gives (24 - 18) / 2 = 3, and step 3
    // gives 18 + 2 * 3 = 24 again. An odd size such as 29 falls to step 5, and sizes outside the
    // range go to the nearest end. The value is set before the connection below, so opening the
    // sheet does not write a rounded size back.
    slider->setValue(std::clamp(static_cast<int>((zikir_.arabicFontSize() - 18) / 2), 0, 9));
    connect(slider, &QSlider::valueChanged, this, [this](int step) { zikir_.setArabicFontSize(18 + 2 * step); });

    // Builds one settings row around a getter of the provider and a function that asks for the
    // change.
    auto switchRow = [this](const QString &title, const QString &subtitle, bool (ZikirProvider::*read)() const,
                            std::function<void(bool)> change) {
        auto *sw = new Switch(title);
        bind(sw, watch(&zikir_, read), [](Switch *s, bool on) { s->setChecked(on); });
        // The switch only reports the wish to toggle. The provider stores the new value, and the
        // binding above then sets the switch, so it shows the provider's state. With sw as
        // context, the connection ends together with the switch.
        QObject::connect(sw, &Toggle::toggleRequested, sw, std::move(change));
        auto *sub = new Text(subtitle, Type::Caption);
        sub->setColorRole(&Palette::textMuted);
        return Row{stretch(Column{new Text(title, Type::BodyStrong), sub}.spacing(2)), aligned(sw, Qt::AlignVCenter)}
            .spacing(space::m)
            .widget();
    };
    QWidget *content =
        Column{heading,
               gap(space::s),
               Row{stretch(sizeLabel), sizeValue},
               slider,
               gap(space::s),
               switchRow(QStringLiteral("Getaran Saat Menghitung (Haptic)"),
                         QStringLiteral("Memberikan getaran halus saat tombol tasbih ditekan"),
                         &ZikirProvider::vibrationEnabled, [this](bool v) { zikir_.toggleVibration(v); }),
               switchRow(QStringLiteral("Otomatis Lanjut (Auto-Advance)"),
                         QStringLiteral("Lanjut ke zikir berikutnya otomatis saat target tercapai"),
                         &ZikirProvider::autoAdvanceEnabled, [this](bool v) { zikir_.toggleAutoAdvance(v); })}
            .spacing(space::m);
    content->setAccessibleName(QStringLiteral("Pengaturan Zikir"));
    showSheet(this, content);
}

} // namespace qalbenta
