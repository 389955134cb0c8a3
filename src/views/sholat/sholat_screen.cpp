/*
 * Shows the salat records as tabbed lists of cards, one page per category, with a search over all
 * of them. The cards are built once in the constructor; searching merely shows or hides them and
 * the note for an empty page. Tab clicks and swipes both end in the same selection method, which
 * moves the page and the tab bar together. Cards, audio controls and click handlers refer to
 * records in the screen's list, so that list must stay unchanged while the screen lives.
 */
#include "views/sholat/sholat_screen.h"

#include "data/sholat_data.h"
#include "ui/card_button.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/scroll_page.h"
#include "ui/search_field.h"
#include "ui/tabs.h"
#include "ui/text.h"
#include "views/sholat/sholat_audio.h"
#include "views/sholat/sholat_detail_screen.h"
#include "views/sholat/sholat_texts.h"

#include <QBoxLayout>

#include <algorithm>

namespace qalbenta {

using namespace ui;

namespace {

Icon tabIcon(SholatCategory category) {
    switch (category) {
    case SholatCategory::gerakan:
        return Icon::Walk;
    case SholatCategory::fardhu:
        return Icon::Mosque;
    case SholatCategory::sunnah:
        return Icon::Star;
    }
    // Reached only for a value outside the enumerators. With no default case, a compiler can warn
    // when a new category is not handled.
    return Icon::Star;
}

} // namespace

SholatScreen::SholatScreen(AudioProvider &audio, ShareHelper &share, QWidget *parent)
    : Surface(&Palette::background, parent), audio_(audio), share_(share), allSholatList_(SholatData::getSholatList()) {
    setAccessibleName(QStringLiteral("Tata Sholat Nabi"));
    // The pages are made before the title bar, but selectTab needs both, so the first selection
    // waits until the bar has been built.
    pages_ = new SwipePages;
    for (SholatCategory category : kSholatCategories)
        pages_->addWidget(buildSholatListView(category));
    // The direction is subtracted: on page 1 a swipe of 1 goes to page 0 and one of -1 goes to
    // page 2.
    connect(pages_, &SwipePages::swiped, this,
            [this](int direction) { selectTab(pages_->currentIndex() - direction); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(pages_, 1);
    selectTab(0);
    // The empty notes start hidden; this first pass reveals them for any category that has no
    // records.
    applyFilter();
}

void SholatScreen::selectTab(int index) {
    // A swipe past either end stays on the end page: -1 becomes 0. At least one page must exist,
    // as clamp needs a lower bound no greater than its upper one.
    index = std::clamp(index, 0, pages_->count() - 1);
    pages_->setCurrentIndex(index);
    tabBar_->select(index);
}

QWidget *SholatScreen::buildTitleBar() {
    auto *back = new IconButton(Icon::ArrowLeft, QStringLiteral("Kembali"));
    back->setColorRole(&Palette::onPrimary);
    auto *title = text(QStringLiteral("Tata Sholat Nabi"), Type::Headline, &Palette::onPrimary, 1);
    search_ = new SearchField(QStringLiteral("Cari panduan sholat, bacaan, rukun..."));
    search_->setIgnoresBlanks(true);
    std::vector<std::pair<QString, Icon>> tabs;
    // Tabs and pages are both made by walking kSholatCategories, so a tab's index is also its
    // page's index. Any change of order has to reach both.
    for (SholatCategory category : kSholatCategories)
        tabs.emplace_back(sholatCategoryLabel(category), tabIcon(category));
    tabBar_ = new TabBar(tabs, true);

    connect(back, &QAbstractButton::clicked, this, [this] {
        if (auto *stack = LayerStack::of(this))
            stack->close(this);
    });
    // Connected to textChanged, so the filter follows each edit without a separate submit.
    connect(search_, &QLineEdit::textChanged, this, &SholatScreen::setSearchQuery);
    connect(tabBar_, &TabBar::chosen, this, &SholatScreen::selectTab);

    return (new Panel(contentColumn(Column{
                Row{aligned(back, Qt::AlignVCenter), aligned(stretch(title), Qt::AlignVCenter)}.spacing(space::s),
                Column{search_}.margins(space::s, 0), tabBar_}
                                        .spacing(space::s)
                                        .margins(space::s, space::s))))
        ->fill(&Palette::primary)
        ->border(&Palette::primary, 1, 0)
        ->radius(0)
        ->padding(0);
}

QWidget *SholatScreen::buildSholatListView(SholatCategory category) {
    auto *empty = Column{aligned(new IconView(Icon::MagnifyClose, 64, &Palette::textMuted), Qt::AlignHCenter),
                         aligned(text(QStringLiteral("Panduan atau bacaan tidak ditemukan"), Type::BodyStrong,
                                      &Palette::textMuted),
                                 Qt::AlignHCenter)}
                      .spacing(space::m)
                      .margins(0, 96)
                      .widget();
    empty->hide();
    // Stored under the category's numeric value, the same index applyFilter uses, and not under
    // the tab position.
    emptyStates_[static_cast<size_t>(category)] = empty;

    auto *list = new QWidget;
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(space::l, space::l, space::l, space::xl);
    layout->setSpacing(space::m);
    for (const SholatModel &record : allSholatList_) {
        if (record.category() != category)
            continue;
        QWidget *card = buildSholatCard(record);
        // Pairs each card with the address of its record, so filtering needs no lookup.
        cards_.emplace_back(&record, card);
        layout->addWidget(card);
    }
    // The note shares the layout with the cards and takes their place when all are hidden. The
    // stretch after it keeps a short list at the top.
    layout->addWidget(empty);
    layout->addStretch(1);
    return scrollPage(list);
}

QWidget *SholatScreen::buildSholatCard(const SholatModel &record) {
    auto *subtitle = text(record.subtitle(), Type::Caption, &Palette::primaryText, 1);
    auto *pill =
        (new Panel(subtitle))->fill(&Palette::tint)->border(&Palette::tint, 1, 0)->radius(8)->padding(space::s, 2);
    auto *arabic = new Text(record.arabic());
    arabic->setArabicStyle(AppThemes::arabicStyle(22));
    arabic->setAlignment(Qt::AlignRight);
    arabic->setMaxLines(2);
    auto *evidence = text(record.evidence(), Type::Caption, &Palette::textMuted, 1);
    evidence->setItalic(true);
    auto *more = text(QStringLiteral("Selengkapnya"), Type::Label, &Palette::primaryText, 1);

    // The audio control sits inside the card but has its own buttons; it gets the list's record by
    // reference, not a copy.
    auto *card = new CardButton(
        Column{Row{aligned(pill, Qt::AlignVCenter), flex(),
                           aligned(new RecitationControl(record, audio_), Qt::AlignVCenter)}
                           .spacing(space::s),
                       text(record.title(), Type::Title), arabic,
                       text(record.translation(), Type::Body, &Palette::textMuted, 2),
                       Row{aligned(stretch(evidence), Qt::AlignVCenter), aligned(more, Qt::AlignVCenter),
                           aligned(new IconView(Icon::ChevronRight, 18, &Palette::primaryText), Qt::AlignVCenter)}
                           .spacing(space::xs)}
            .spacing(space::s),
        QMargins(space::l, space::m, space::l, space::m));
    card->setAccessibleName(record.title());
    // Capturing the reference is sound after this method returns, because it refers to the record
    // in the list and not to a local.
    connect(card, &QAbstractButton::clicked, this,
            [this, &record] { openSholatDetailScreen(this, record, audio_, share_); });
    return card;
}

void SholatScreen::setSearchQuery(const QString &fieldText) {
    const QString query = SholatTexts::searchQuery(fieldText);
    // The comparison uses the processed query, so edits that lead to the same query do not run the
    // filter again.
    if (query == searchQuery_)
        return;
    searchQuery_ = query;
    applyFilter();
}

void SholatScreen::applyFilter() {
    // One flag per category, indexed by its numeric value, so those values must stay within 0 to
    // 2. A fourth category would need a larger array.
    std::array<bool, 3> any{};
    // All pages are filtered at once, so changing tabs needs no new pass. If a query matches two
    // cards of one category and nothing else, those two remain and the other pages show their
    // empty note.
    for (const auto &[record, card] : cards_) {
        const bool match = SholatTexts::matchesSearch(*record, searchQuery_);
        card->setVisible(match);
        if (match)
            any[static_cast<size_t>(record->category())] = true;
    }
    for (size_t i = 0; i < emptyStates_.size(); ++i)
        emptyStates_[i]->setVisible(!any[i]);
}

// Does nothing when the widget is in no layer stack; the screen is not even created then.
void openSholatScreen(QWidget *from, AudioProvider &audio, ShareHelper &share) {
    if (auto *stack = LayerStack::of(from))
        stack->push(new SholatScreen(audio, share), LayerStack::Kind::Page);
}

} // namespace qalbenta
