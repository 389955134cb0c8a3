/*
 * Shows the filtered catalogue of doas under a search field, a mood banner and category chips. The
 * search field, the chips and the favourites switch write to the doa provider, whose announcement
 * schedules a refresh; the refresh copies the provider's filtered list into shown_ and gives the
 * virtual list its new count. The virtual list gets its cards by index from buildCard, so shown_
 * has to be in place before the count. The constructor leaves the list unfilled until the page is
 * shown or the provider announces a change. Cards watch the providers themselves, so a new icon
 * needs no new card.
 */
#include "views/doa/doa_screen.h"

#include "providers/audio_provider.h"
#include "providers/doa_provider.h"
#include "ui/binding.h"
#include "ui/card_button.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/search_field.h"
#include "ui/text.h"
#include "ui/virtual_list.h"
#include "views/doa/doa_detail_screen.h"
#include "views/doa/doa_texts.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace qalbenta {

using namespace ui;

namespace {

// Serves both as the banner's visible label and as its accessible name.
const QString kMoodText = QStringLiteral("Cari Doa Sesuai Suasana Hati (Cemas, Sakit, Utang)");


// One doa in the list. A press anywhere but on its two buttons opens it.
class DoaCard : public Panel {
public:
    // The panel starts on an empty widget because the base class is constructed before doa_ is
    // set; the content is added below. The open callback is called without a test, so it must not
    // be empty.
    DoaCard(std::shared_ptr<DoaModel> doa, DoaProvider &doas, AudioProvider &audio, std::function<void()> open)
        : Panel(new QWidget), doa_(std::move(doa)), open_(std::move(open)) {
        radius(16)->padding(space::l, space::m)->border(&Palette::border)->elevation(1);
        setAccessibleName(doa_->title());
        setCursor(Qt::PointingHandCursor);
        // Tab reaches the card, while a mouse click does not move the focus to it.
        setFocusPolicy(Qt::TabFocus);
        // Makes Qt send the hover events that event() turns into a border; without it the card
        // would not react to the pointer.
        setAttribute(Qt::WA_Hover);

        auto *category = new Chip(label(doa_->category()), {}, {&Palette::tint, &Palette::primaryText});
        auto *play = new IconButton(Icon::CloudDownload, QStringLiteral("Unduh Audio Doa"));
        auto *favorite = new IconButton(Icon::BookmarkOutline, QStringLiteral("Simpan ke Favorit"));
        auto *title = text(doa_->title(), Type::Title);
        auto *arabic = new Text(doa_->arabic());
        arabic->setArabicStyle(AppThemes::arabicStyle(20));
        arabic->setAlignment(Qt::AlignRight);
        // Arabic and translation are cut to two lines each here; the detail page sets no such
        // limit.
        arabic->setMaxLines(2);
        auto *meaning = text(doa_->translation(), Type::Body, &Palette::textMuted);
        meaning->setMaxLines(2);

        // Fetches the empty widget given to the base class above. This relies on Panel keeping its
        // content as the first item of its layout.
        auto *column = new QVBoxLayout(layout()->itemAt(0)->widget());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(space::s);
        column->addWidget(Row{aligned(category, Qt::AlignVCenter), flex(), play, favorite}.spacing(space::xs));
        column->addWidget(title);
        column->addWidget(arabic);
        column->addWidget(meaning);

        // The watchers hold this copy of the shared pointer and so do not reach through the card.
        const std::shared_ptr<DoaModel> record = doa_;
        bind(play, watch(&audio, [record](const AudioProvider &a) { return doaAudioState(a, *record); }),
             [](IconButton *b, const DoaAudioState &s) {
                 // A missing recording is tested first, so it wins over the other states. With
                 // available true, playing true gives the pause icon and playing false the play
                 // icon, which also covers a paused recording.
                 b->setIcon(!s.available ? Icon::CloudDownload : s.playing ? Icon::PauseCircle : Icon::PlayCircle);
                 b->setTooltipText(!s.available ? QStringLiteral("Unduh Audio Doa")
                                   : s.playing  ? QStringLiteral("Jeda Audio")
                                                : QStringLiteral("Putar Audio"));
             });
        connect(play, &QAbstractButton::clicked, this, [this, &audio] {
            // Asks the provider again at the moment of the click, with the same test that
            // doaAudioState uses for the icon. In the download case the card is the widget that
            // carries the message, so if the card is deleted before the end, the message is
            // dropped.
            if (audio.isDownloaded(doa_->id(), doa_->defaultDownloaded()))
                playDoaAudio(audio, *doa_);
            else
                downloadDoaAudio(this, audio, *doa_);
        });
        bind(favorite, watch(&doas, [record](const DoaProvider &) { return record->isFavorite(); }),
             [](IconButton *b, bool on) {
                 b->setIcon(on ? Icon::Bookmark : Icon::BookmarkOutline);
                 b->setColorRole(on ? &Palette::goldText : &Palette::textMuted);
                 b->setTooltipText(on ? QStringLiteral("Hapus dari Favorit") : QStringLiteral("Simpan ke Favorit"));
             });
        // With the favourites filter on, this click can take the card out of the list; the
        // screen's refresh is deferred for that reason.
        connect(favorite, &QAbstractButton::clicked, this, [this, &doas] { doas.toggleFavorite(doa_->id()); });
    }

protected:
    void mousePressEvent(QMouseEvent *event) override {
        // Another button pressed while the left one is held clears the mark: left down sets true,
        // right down sets false, and the left release then opens nothing.
        pressed_ = event->button() == Qt::LeftButton;
        if (pressed_)
            fill(&Palette::tint);
        // Accepting keeps the press from travelling on to the parent and brings the matching
        // release to this card.
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        // Opens only when a left press began on the card and ends inside it; dragging off before
        // letting go cancels.
        const bool open = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        fill(&Palette::card);
        // Waits for the next turn of the event loop, so the release handler has returned before a
        // page is pushed. With the card as the timer's context, the call is dropped if the card is
        // deleted first.
        if (open)
            QTimer::singleShot(0, this, [this] { open_(); });
    }
    // Gives the keyboard the same action as a click: both Enter keys and Space open the doa, and
    // other keys go on to the base class.
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            open_();
        else
            Panel::keyPressEvent(event);
    }
    bool event(QEvent *event) override {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Entering counts as hovered and leaving as not hovered. The two focus events say
            // nothing about the pointer, so underMouse() decides: losing focus with the pointer
            // still on the card brings back the hover border.
            restyle(event->type() == QEvent::HoverEnter || (event->type() != QEvent::HoverLeave && underMouse()));
            break;
        default:
            break;
        }
        // The events are only observed here; the base class still gets them and supplies the
        // result.
        return Panel::event(event);
    }

private:
    // Focus wins over hover, and hover over the plain border, so a focused card keeps its mark
    // when the pointer passes over it.
    void restyle(bool hovered) {
        if (showsFocus(this))
            border(&Palette::secondary, 2);
        else if (hovered)
            border(&Palette::primary, 1.2, 150);
        else
            border(&Palette::border);
    }

    std::shared_ptr<DoaModel> doa_;
    std::function<void()> open_;
    // True from a left press until its release, or until another button is pressed.
    bool pressed_ = false;
};

} // namespace

DoaScreen::DoaScreen(DoaProvider &doas, AudioProvider &audio, ShareHelper &share, OpenPage openMoodPage,
                     QWidget *parent)
    : Surface(&Palette::background, parent), doas_(doas), audio_(audio), share_(share),
      openMoodPage_(std::move(openMoodPage)) {
    setAccessibleName(QStringLiteral("Kumpulan Doa Harian"));
    list_ = new VirtualList;
    list_->setRowSpacing(10);
    // Set before a count is given, since the list needs it to turn an index into a card.
    list_->setFactory([this](int index) { return buildCard(index); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The list and the empty state share the stretching area. This call also creates the icon and
    // texts that refreshBody uses without a null test, so it must precede the first refresh.
    layout->addWidget(Column{buildTitleBar(), buildHeader(), stretch(list_), stretch(buildEmptyState())}.spacing(0));

    onChange(this, &doas_, [](DoaScreen *s) { s->scheduleRefresh(); });
}

// Refreshes directly rather than through the timer, so the list is current when the page appears.
// Showing the page again with an unchanged list ends early in refreshBody.
void DoaScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    refreshBody();
}

QWidget *DoaScreen::buildTitleBar() {
    auto *favoritesOnly = new IconButton(Icon::BookmarkOutline, QStringLiteral("Lihat Doa Tersimpan"));
    bind(favoritesOnly, watch(&doas_, &DoaProvider::showFavoritesOnly), [](IconButton *b, bool on) {
        b->setIcon(on ? Icon::Bookmark : Icon::BookmarkOutline);
        b->setColorRole(on ? &Palette::goldText : &Palette::primaryText);
        b->setTooltipText(on ? QStringLiteral("Lihat Semua Doa") : QStringLiteral("Lihat Doa Tersimpan"));
    });
    connect(favoritesOnly, &QAbstractButton::clicked, this, [this] { doas_.toggleShowFavoritesOnly(); });
    return pageBar(this, QStringLiteral("Kumpulan Doa Harian"), {favoritesOnly});
}

QWidget *DoaScreen::buildHeader() {
    auto *search = new SearchField(QStringLiteral("Cari doa (misal: makan, tidur, safar, cemas)..."));
    // A search still in force from an earlier visit shows in the field.
    search->setText(doas_.searchQuery());
    // Connected after the text is restored; the other way round, restoring it would send the query
    // back to the provider.
    connect(search, &QLineEdit::textChanged, this, [this](const QString &query) { doas_.setSearchQuery(query); });
    // The same side margins as the list's rows, so header and cards line up.
    return Column{
        contentColumn(Column{search, buildMoodBanner(), buildCategoryChips()}.spacing(space::m).margins(0, space::s))}
        .margins(space::l, 0);
}

QWidget *DoaScreen::buildMoodBanner() {
    auto *label = ui::text(kMoodText, Type::BodyStrong, &Palette::primaryText, 2);
    QWidget *content = Row{aligned(new Text(QStringLiteral("🤲"), Type::Title), Qt::AlignVCenter),
                           aligned(stretch(label), Qt::AlignVCenter),
                           aligned(new IconView(Icon::ArrowRight, 20, &Palette::primaryText), Qt::AlignVCenter)}
                           .spacing(space::m);
    // Lets clicks on the emoji, label and arrow fall through to the button that holds them.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *banner = new CardButton(content, QMargins(space::l, space::s, space::m, space::s), CardButton::Look::Tint);
    banner->setRadius(14);
    banner->setAccessibleName(kMoodText);
    connect(banner, &QAbstractButton::clicked, this, [this] {
        // The callback is optional; without one a click on the banner does nothing.
        if (openMoodPage_)
            openMoodPage_(this);
    });
    return banner;
}

// Fills chips_ so that chip i belongs to kDoaCategories[i - 1], with chip 0 put in front. The
// click handlers and the checked marks both count on this shift. Meant to run once, as a second
// call would append the chips again.
QWidget *DoaScreen::buildCategoryChips() {
    chips_.push_back(new ChoiceChip(QStringLiteral("Semua Kategori")));
    for (DoaCategory c : kDoaCategories)
        chips_.push_back(new ChoiceChip(label(c)));
    for (size_t i = 0; i < chips_.size(); ++i) {
        // Chip 0 stands for every category.
        const std::optional<DoaCategory> category =
            i == 0 ? std::nullopt : std::optional<DoaCategory>(kDoaCategories[i - 1]);
        connect(chips_[i], &QAbstractButton::clicked, this, [this, category] { doas_.setCategory(category); });
    }
    chipStrip_ = new ChipStrip(chips_);
    // The chips show the provider's category, at every announcement.
    auto apply = [this](QWidget *) {
        // With no category selected, chip 0 is checked and the comparisons below fail for the
        // rest. With kDoaCategories[2] selected, chip 3 is checked.
        const std::optional<DoaCategory> selected = doas_.selectedCategory();
        for (size_t i = 0; i < chips_.size(); ++i)
            chips_[i]->setChecked(i == 0 ? !selected : selected == kDoaCategories[i - 1]);
    };
    // Sets the marks once by hand, so that a category chosen on an earlier visit shows before the
    // provider's next announcement.
    apply(chipStrip_);
    onChange(chipStrip_, &doas_, apply);
    return chipStrip_;
}

// Builds the icon, title and hint once and hides them; refreshBody later sets the icon and title
// and decides whether they show. One flexible gap above and two below place the block higher than
// the middle.
QWidget *DoaScreen::buildEmptyState() {
    emptyIcon_ = new IconView(Icon::MagnifyClose, 72, &Palette::textMuted);
    emptyTitle_ = text({}, Type::Title);
    emptyTitle_->setAlignment(Qt::AlignHCenter);
    auto *hint = text(QStringLiteral("Coba gunakan kata kunci pencarian yang lain"), Type::Body, &Palette::textMuted);
    hint->setAlignment(Qt::AlignHCenter);
    empty_ = contentColumn(
        Column{flex(), aligned(emptyIcon_, Qt::AlignHCenter), gap(space::s), emptyTitle_, hint, flex(), flex()}
            .spacing(space::s)
            .margins(space::xl, space::xl));
    empty_->hide();
    return empty_;
}

// The index must lie within shown_. The callback copies the shared pointer, so the card still
// opens its own doa after shown_ has been replaced.
QWidget *DoaScreen::buildCard(int index) {
    const std::shared_ptr<DoaModel> &doa = shown_[static_cast<size_t>(index)];
    return new DoaCard(doa, doas_, audio_, [this, doa] { openDoaDetailScreen(this, doa, doas_, audio_, share_); });
}

// Several announcements in one turn of the loop lead to a single refresh: the first sets the flag
// and starts the timer, and the others return here.
void DoaScreen::scheduleRefresh() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so an announcement made during it can schedule another one.
        refreshPending_ = false;
        refreshBody();
    });
}

void DoaScreen::refreshBody() {
    // The empty state's wording is set before the early return below. A search without matches and
    // an empty favourites list give the same empty list, yet need different texts.
    const bool favoritesOnly = doas_.showFavoritesOnly();
    emptyIcon_->setIcon(favoritesOnly ? Icon::BookmarkOutline : Icon::MagnifyClose);
    emptyTitle_->setText(favoritesOnly ? QStringLiteral("Belum ada doa yang difavoritkan")
                                       : QStringLiteral("Doa tidak ditemukan"));
    DoaList next = doas_.filteredList();
    // The first run must pass even when the filtered list is empty, because it would equal the
    // initial shown_ and the empty state would stay hidden; listed_ sees to that.
    if (listed_ && next == shown_)
        return;
    listed_ = true;
    // Replaced before the count is set: with a larger count and the old list, buildCard would read
    // past the end.
    shown_ = std::move(next);
    list_->setCount(static_cast<int>(shown_.size()));
    // From here on either the list or the empty state is visible, not both.
    list_->setVisible(!shown_.empty());
    empty_->setVisible(shown_.empty());
}

void openDoaScreen(QWidget *from, DoaProvider &doas, AudioProvider &audio, ShareHelper &share,
                   DoaScreen::OpenPage openMoodPage) {
    // Does nothing when the widget is in no layer stack.
    if (auto *stack = LayerStack::of(from))
        stack->push(new DoaScreen(doas, audio, share, std::move(openMoodPage)), LayerStack::Kind::Page);
}

} // namespace qalbenta
