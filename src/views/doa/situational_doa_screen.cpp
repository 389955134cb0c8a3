/*
 * Shows doas picked by mood or by search and plays their recordings on a player owned by the page.
 * Its state is the chosen mood, the query, the id being played and a playing flag; methods change
 * these members and then announce, and the bindings set up by the build methods read them again.
 * The player's state reports enter through a small listener. Playback is started by a coroutine
 * that can outlast both the click and the page, so it checks both the page and its own turn after
 * waiting.
 */
#include "views/doa/situational_doa_screen.h"

#include "core/utils/change_notifier.h"
#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/scroll_page.h"
#include "ui/search_field.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "views/common/share_helper.h"
#include "views/doa/situational_doa_texts.h"

#include <qcoro/qcorofuture.h>

#include <QBoxLayout>
#include <QFuture>
#include <QPromise>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kFailureSnackBarMs = 4000;
constexpr double kArabicSize = 21;
constexpr double kArabicLineHeight = 1.85;

QString chipLabel(const SituationalMood &mood) { return mood.emoji + QLatin1Char(' ') + mood.label; }

// An id that is not in the table gives the first mood instead of failing, so the table must hold
// at least one entry.
const SituationalMood &moodById(const QString &id) {
    const auto &moods = SituationalDoaData::moods();
    const auto it = std::find_if(moods.begin(), moods.end(), [&id](const SituationalMood &m) { return m.id == id; });
    return it != moods.end() ? *it : moods.front();
}

} // namespace

// The page's own announcement: every change of its state rebuilds what
// reads it.
class SituationalDoaChanges : public ChangeNotifier {
public:
    using ChangeNotifier::ChangeNotifier;
    // Call it after the members are set: the notice carries no data, and the watchers read the
    // page itself.
    void announce() { notifyListeners(); }
};

// Passes the player's state reports on to the page. It holds the page by reference, which is why
// the destructor detaches it from the player first.
class SituationalDoaScreen::PlayerListener final : public AudioPlayer::Listener {
public:
    explicit PlayerListener(SituationalDoaScreen &screen) : screen_(screen) {}
    void onStateChanged(AudioPlayer::State state) override { screen_.applyPlayerState(state); }
    // The page shows no position, and a failure ends in the stopped report.
    void onPositionChanged(qint64) override {}
    void onDurationChanged(qint64) override {}
    void onCompleted() override {}
    void onError(const QString &) override {}

private:
    SituationalDoaScreen &screen_;
};

// The backend may give no player; the page then still shows, filters and copies its doas, and a
// press on play ends in a failure message. The notifier is created before the build methods run,
// because their bindings watch it.
SituationalDoaScreen::SituationalDoaScreen(AudioBackend &backend, ShareHelper &share, QWidget *parent)
    : Surface(&Palette::background, parent), share_(share), changes_(new SituationalDoaChanges(this)),
      listener_(std::make_unique<PlayerListener>(*this)), player_(backend.createPlayer()),
      doas_(SituationalDoaData::doas()) {
    setAccessibleName(QStringLiteral("Doa Sesuai Suasana Hati"));
    if (player_)
        player_->setListener(listener_.get());

    auto *search = new SearchField(QStringLiteral("Cari doa, kondisi, atau kata kunci..."));
    connect(search, &QLineEdit::textChanged, this, &SituationalDoaScreen::setSearchQuery);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    // One scrolling column, so that the controls and the cards share their
    // edges whether or not the scroll bar shows.
    auto *page = scrollPage(
        Column{search, buildMoodStrip(), buildMoodHeader(), gap(space::xs), buildList()}.spacing(space::m).margins(
            space::l, space::m));
    // A new choice of mood starts at the top of its list.
    bind(page, watch(changes_, [this](const SituationalDoaChanges &) { return selectedMoodId_ + searchQuery_; }),
         [](QScrollArea *a, const QString &) { a->verticalScrollBar()->setValue(0); });
    layout->addWidget(page, 1);
}

SituationalDoaScreen::~SituationalDoaScreen() {
    // Releasing the player ends its recitation; nothing it says reaches the
    // page any more.
    if (player_)
        player_->setListener(nullptr);
    // Dropping the player also drops the callback it holds, which lets a playAudio still waiting
    // for an answer come to its end.
    player_.reset();
}

std::vector<SituationalDoaItem> SituationalDoaScreen::filteredDoas() const {
    return SituationalDoaTexts::filteredDoas(doas_, selectedMoodId_, searchQuery_);
}

QWidget *SituationalDoaScreen::buildTitleBar() {
    return pageBar(this, QStringLiteral("Doa Sesuai Suasana Hati"));
}

QWidget *SituationalDoaScreen::buildMoodStrip() {
    std::vector<ChoiceChip *> chips;
    // The mood's id becomes the chip's key, which the click handler and the checked mark below
    // both use.
    for (const SituationalMood &mood : SituationalDoaData::moods())
        chips.push_back(new ChoiceChip(chipLabel(mood), mood.id));
    auto *strip = new ChipStrip(chips);
    for (ChoiceChip *chip : chips) {
        connect(chip, &QAbstractButton::clicked, this, [this, strip, chip] {
            // Done before the selection, so a chip already chosen is still scrolled into view
            // although selectMood then returns at once.
            strip->reveal(chip);
            selectMood(chip->key());
        });
        // The check mark follows the page's mood and not the click, so choosing one chip also
        // unchecks the previous one.
        bind(chip, watch(changes_, [this](const SituationalDoaChanges &) { return selectedMoodId_; }),
             [](ChoiceChip *c, const QString &mood) { c->setChecked(c->key() == mood); });
    }
    // The strip is there only while the query is empty: one typed character hides it. Clearing the
    // field brings it back with the same mood, as setSearchQuery leaves selectedMoodId_ alone.
    return bind(strip, watch(changes_, [this](const SituationalDoaChanges &) { return searchQuery_.isEmpty(); }),
                [](QWidget *w, bool browsing) { w->setVisible(browsing); });
}

QWidget *SituationalDoaScreen::buildMoodHeader() {
    // The emoji, label and description start empty and get their contents from the mood binding
    // below.
    auto *emoji = new Text({}, Type::Headline);
    // The colour emoji reads at about twice the text's size.
    QFont large = typeface(Type::Headline);
    large.setPixelSize(34);
    emoji->setTextFont(large);
    auto *label = text({}, Type::Title, &Palette::primaryText);
    label->setMaxLines(2);
    auto *description = text({}, Type::Body, &Palette::textMuted);
    auto *header = (new Panel(Row{aligned(emoji, Qt::AlignVCenter),
                                  aligned(stretch(Column{label, description}.spacing(2)), Qt::AlignVCenter)}
                                  .spacing(space::m)))
                       ->fill(&Palette::tint)
                       ->border(&Palette::primary, 1, 70)
                       ->radius(16)
                       ->padding(space::l, space::m);
    // The lambda copies the three widget pointers; these widgets sit inside the header that the
    // binding belongs to.
    bind(header, watch(changes_, [this](const SituationalDoaChanges &) { return selectedMoodId_; }),
         [=](QWidget *, const QString &id) {
             const SituationalMood &mood = moodById(id);
             emoji->setText(mood.emoji);
             label->setText(mood.label);
             description->setText(mood.description);
         });
    // A second binding on the same header handles its visibility apart from its texts, by the same
    // rule as the mood strip.
    return bind(header, watch(changes_, [this](const SituationalDoaChanges &) { return searchQuery_.isEmpty(); }),
                [](QWidget *w, bool browsing) { w->setVisible(browsing); });
}

QWidget *SituationalDoaScreen::buildList() {
    // The message lives in the same column as the cards, so one binding can switch between them.
    auto *emptyText = text(QStringLiteral("Tidak ada doa yang cocok dengan pencarian."), Type::Body, &Palette::textMuted);
    emptyText->setAlignment(Qt::AlignHCenter);
    QWidget *empty = Column{gap(space::xl), aligned(new IconView(Icon::Magnify, 44, &Palette::textMuted), Qt::AlignHCenter),
                            emptyText}
                         .spacing(space::m);
    QWidget *list = Column{}.spacing(space::l);
    // Pairs a doa's id with its card for the filter below. The pointers do not own the cards; the
    // list widget does, once they are in its layout.
    std::vector<std::pair<QString, QWidget *>> cards;
    // Goes through the whole table and not the filtered list, since a doa without a card here
    // could not be shown later.
    for (const SituationalDoaItem &item : doas_) {
        QWidget *card = buildDoaCard(item);
        cards.emplace_back(item.id, card);
        list->layout()->addWidget(card);
    }
    list->layout()->addWidget(empty);
    // The cast holds only as long as Column builds its widget on a box layout.
    static_cast<QBoxLayout *>(list->layout())->addSpacing(space::xl);
    // The cards are built once; a filter only shows and hides them, since
    // both kinds of list keep table order.
    bind(list,
         watch(changes_,
               [this](const SituationalDoaChanges &) {
                   // Reduces the filtered doas to their ids, which is all the cards need to decide
                   // whether they show.
                   QStringList ids;
                   for (const SituationalDoaItem &item : filteredDoas())
                       ids.append(item.id);
                   return ids;
               }),
         [cards, empty](QWidget *, const QStringList &ids) {
             // With cards a, b and c and the ids a and c, card b is hidden. With no ids all cards
             // are hidden and the message takes their place.
             for (const auto &[id, card] : cards)
                 card->setVisible(ids.contains(id));
             empty->setVisible(ids.isEmpty());
         });
    return list;
}

QWidget *SituationalDoaScreen::buildDoaCard(const SituationalDoaItem &item) {
    auto *title = text(item.title, Type::Title);
    auto *situation = text(item.situation, Type::Caption, &Palette::textMuted);
    auto *copy = new IconButton(Icon::Copy, QStringLiteral("Salin Teks Doa"));
    // The handler keeps its own copy of the item, so it does not depend on the reference passed to
    // this method.
    connect(copy, &QAbstractButton::clicked, this, [this, item] { copyToClipboard(item); });

    QWidget *actions = Row{aligned(copy, Qt::AlignVCenter)}.spacing(space::xs);
    // A doa without an audio address gets no play button, and its row holds the copy button alone.
    if (!item.audioUrl.isEmpty()) {
        auto *play = new IconButton(Icon::Play, QStringLiteral("Putar Audio Doa"));
        play->setTone({&Palette::primary, &Palette::onPrimary});
        // The page goes in as a QPointer and the item as a copy, because the coroutine may still
        // be waiting when the page is closed.
        connect(play, &QAbstractButton::clicked, this,
                [this, item] { launch(playAudio(QPointer(this), item), "Error playing doa audio:"); });
        bind(play,
             watch(changes_, [this, id = item.id](const SituationalDoaChanges &) {
                 // Both tests are needed. The id is set as soon as a start is requested, while the
                 // flag waits for the player's report, so the pause icon appears once the player
                 // says it is playing. A paused doa keeps its id but shows the play icon.
                 return playingId_ == id && isPlaying_;
             }),
             [](IconButton *b, bool playing) {
                 b->setIcon(playing ? Icon::Pause : Icon::Play);
                 b->setTooltipText(playing ? QStringLiteral("Jeda Audio") : QStringLiteral("Putar Audio Doa"));
             });
        actions->layout()->addWidget(play);
    }
    auto *band = (new Panel(Row{aligned(stretch(Column{title, situation}.spacing(2)), Qt::AlignVCenter),
                                aligned(actions, Qt::AlignVCenter)}
                                .spacing(space::s)))
                     ->fill(&Palette::tint)
                     ->border(&Palette::primary, 1, 0)
                     ->radius(12)
                     ->padding(space::m, space::s);

    auto *arabic = new Text(item.arabic);
    // A local style, so the heavier weight and wider line spacing apply to these cards alone.
    ArabicStyle style = AppThemes::arabicStyle(kArabicSize);
    style.font.setWeight(QFont::Bold);
    style.lineHeight = kArabicLineHeight;
    arabic->setArabicStyle(style);
    arabic->setAlignment(Qt::AlignRight);
    auto *latin = text(item.latin, Type::Body, &Palette::primaryText);
    latin->setItalic(true);

    QWidget *merit =
        (new Panel(Column{Row{aligned(new IconView(Icon::LightbulbOnOutline, 18, &Palette::goldText), Qt::AlignTop),
                              stretch(text(QStringLiteral("Faedah & Anjuran Pengamalan:"), Type::BodyStrong))}
                              .spacing(space::s),
                          text(item.virtue, Type::Body),
                          text(QStringLiteral("Sumber: ") + item.source, Type::Caption, &Palette::textMuted)}
                       .spacing(space::xs)))
            ->fill(&Palette::goldTint)
            ->border(&Palette::secondary, 1, 90)
            ->radius(12)
            ->padding(space::m);

    auto *card = (new Panel(Column{band,
                                   Column{arabic, latin, text(item.translation, Type::Body), merit}
                                       .spacing(space::m)
                                       .margins(space::xs, space::xs)}
                                .spacing(space::m)))
                     ->radius(16)
                     ->padding(space::m)
                     ->elevation(1);
    card->setAccessibleName(item.title);
    return card;
}

// Choosing the current mood again announces nothing. The id is not checked here; moodById covers
// an unknown one.
void SituationalDoaScreen::selectMood(const QString &id) {
    if (id == selectedMoodId_)
        return;
    selectedMoodId_ = id;
    changes_->announce();
}

// The query is kept and compared as typed, so adding a space counts as a change.
void SituationalDoaScreen::setSearchQuery(const QString &query) {
    if (query == searchQuery_)
        return;
    searchQuery_ = query;
    changes_->announce();
}

void SituationalDoaScreen::copyToClipboard(const SituationalDoaItem &item) {
    share_.copyToClipboard(this, SituationalDoaTexts::copyText(item), QStringLiteral("Doa disalin ke papan klip."),
                           LayerStack::SnackBarTone::Brand);
}

// Takes over what the player reports. Stopped and completed also clear the id, whereas a paused
// player keeps it, so the page still knows which doa it was. The announcement follows both
// changes, so the buttons see them together.
void SituationalDoaScreen::applyPlayerState(AudioPlayer::State state) {
    isPlaying_ = state == AudioPlayer::State::Playing;
    if (state == AudioPlayer::State::Stopped || state == AudioPlayer::State::Completed)
        playingId_.reset();
    changes_->announce();
}

// Starts an item, or pauses it if it is the one playing. The page is passed as a QPointer instead
// of being reached through a member call, because it may be deleted while the coroutine waits.
QCoro::Task<void> SituationalDoaScreen::playAudio(QPointer<SituationalDoaScreen> screen, SituationalDoaItem item) {
    if (!screen)
        co_return;
    // Pauses only while the item is really playing. A press on a paused item goes on below, where
    // the player is stopped and given the source again.
    if (screen->playingId_ == item.id && screen->isPlaying_) {
        if (screen->player_)
            screen->player_->pause();
        co_return;
    }
    if (!screen->player_) {
        screen->showPlayFailure(QStringLiteral("the audio player is not available"));
        co_return;
    }
    // The player reports the stopped state before stop() returns, so the
    // last prayer's report is handled before this one takes its place.
    screen->player_->stop();
    // Marks this start as the latest. If A starts as 5 and B as 6 while A is still waiting, A
    // finds 6 instead of 5 afterwards and keeps its result to itself.
    const quint64 generation = ++screen->playGeneration_;
    screen->playingId_ = item.id;
    // Lets the buttons see the new id at once, before the player has answered.
    screen->changes_->announce();

    // A QPromise can be moved but not copied; the shared pointer allows the callback holding it to
    // be copied.
    auto promise = std::make_shared<QPromise<void>>();
    // Stays when the player is released before it answers; the promise then
    // goes with the player's callback and the wait ends.
    auto error = std::make_shared<QString>(QStringLiteral("the audio player was released"));
    // Has to be taken before the promise is moved into the callback below, which leaves the local
    // pointer empty.
    QFuture<void> started = promise->future();
    // Marks the future as started before the player gets a chance to finish it.
    promise->start();
    const AudioSource source{AudioSource::Kind::Url, item.audioUrl};
    // The answer is written before the promise is finished, so the coroutine finds it when it goes
    // on. The callback touches the two shared objects and not the page, so it may arrive after the
    // page is gone.
    screen->player_->play(source, [promise = std::move(promise), error](const QString &e) {
        *error = e;
        promise->finish();
    });
    co_await started;
    // The page is tested first, since reading the generation needs it alive. A start that has been
    // overtaken ends here without a message, even if it failed.
    if (!screen || screen->playGeneration_ != generation)
        co_return;
    // An empty text means the player started without an error; otherwise it holds the player's own
    // message or the one set above.
    if (!error->isEmpty())
        screen->showPlayFailure(*error);
}

// Stays silent when the page is hidden, so the failure does not appear over something else.
void SituationalDoaScreen::showPlayFailure(const QString &error) {
    if (isVisible())
        showSnackBar(this, QStringLiteral("Gagal memutar audio: ") + error, kFailureSnackBarMs);
}

void openSituationalDoaScreen(QWidget *from, AudioBackend &backend, ShareHelper &share) {
    // The page is created only when there is a stack to take it; otherwise no player is made
    // either.
    if (auto *stack = LayerStack::of(from))
        stack->push(new SituationalDoaScreen(backend, share), LayerStack::Kind::Page);
}

} // namespace qalbenta
