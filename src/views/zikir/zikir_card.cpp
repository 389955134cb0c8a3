/*
 * Builds one dhikr's card and keeps it in step with its record and the audio player. The
 * constructor lays out the fixed texts once and leaves an empty slot where the action row belongs;
 * the row itself sits outside the layout. Moves of the card, resizes of its parent and changes of
 * the slot lead to placeActions, which pins the row or puts it back on the slot. What varies with
 * the count or the player passes through refresh, which compares a new Look with the last one
 * before touching a widget. Clicks only call the callbacks or the player, so the owner must call
 * refresh afterwards.
 */
#include "views/zikir/zikir_card.h"

#include "core/utils/launch.h"
#include "ui/layout.h"
#include "ui/surface.h"
#include "ui/wrapping_pair.h"
#include "views/zikir/zikir_texts.h"

#include <QBoxLayout>
#include <QEvent>

namespace qalbenta {

using namespace ui;

namespace {

// Room left under the action row while it stands at the bottom of the view;
// the list brings a focused control into view with the same margin.
constexpr int kPinnedInset = space::m;
// The band above the buttons where the text under the row fades out.
constexpr int kFade = space::xl;

} // namespace

// The action row; while it stands over the text it covers it with the card's
// own surface, into which the text fades.
class ZikirActionBar : public Surface {
public:
    ZikirActionBar() : Surface(nullptr) { setTopFade(kFade); }
    void setPinned(bool pinned) {
        // placeActions calls this on each move of the card, so an unchanged state must not set the
        // fill again.
        if (pinned == pinned_)
            return;
        pinned_ = pinned;
        setFill(pinned ? &Palette::card : nullptr);
    }
    [[nodiscard]] bool pinned() const { return pinned_; }

private:
    bool pinned_ = false;
};

// The record and the player are kept by reference and must outlive the card. The index counts from
// 0 and the badge from 1: index 4 of 20 reads #5/20.
ZikirCard::ZikirCard(const ZikirModel &zikir, int index, int totalCount, AudioProvider &audio, Actions actions)
    : Panel(new QWidget), zikir_(zikir), audio_(audio) {
    radius(16)->padding(space::l);
    setAccessibleName(zikir.title());

    badge_ = new Chip(QStringLiteral("#%1/%2").arg(index + 1).arg(totalCount), {}, {});
    title_ = new Text(zikir.title(), Type::Title);
    title_->setMaxLines(1);
    status_ = new Chip(QStringLiteral("DIPUTAR"), Icon::Equalizer, {&Palette::primary, &Palette::onPrimary});
    auto *target = new Chip(QStringLiteral("Dibaca %1x").arg(zikir.targetCount()), {}, {&Palette::goldTint, &Palette::goldText});

    arabic_ = new Text(zikir.arabic());
    arabic_->setAlignment(Qt::AlignRight);
    arabicBlock_ = (new Panel(arabic_))->radius(12)->padding(space::l, space::s);

    // The column and the action row share this parent, which lets placeActions use the slot's
    // geometry for the row without converting it.
    inner_ = layout()->itemAt(0)->widget();
    auto *column = new QVBoxLayout(inner_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::m);
    // The chips go under the title when it would be cut beside them.
    column->addWidget(new WrappingPair(Row{badge_, stretch(title_)}.spacing(space::s), Row{status_, target}.spacing(space::s)));
    column->addWidget(arabicBlock_);
    if (!zikir.latin().isEmpty()) {
        auto *latin = new Text(zikir.latin(), Type::Body);
        latin->setItalic(true);
        latin->setColorRole(&Palette::primaryText);
        column->addWidget(latin);
    }
    column->addWidget(new Text(zikir.translation(), Type::Body));
    if (!zikir.virtue().isEmpty()) {
        QWidget *heading = Row{new IconView(Icon::Medal, 18, &Palette::goldText),
                            stretch(new Text(QStringLiteral("Faedah & Keutamaan:"), Type::BodyStrong))}
                            .spacing(space::s);
        auto *virtue = new Text(zikir.virtue(), Type::Body);
        column->addWidget((new Panel(Column{heading, virtue}.spacing(space::xs)))
                              ->fill(&Palette::goldTint)
                              ->border(&Palette::secondary, 1, 90)
                              ->radius(12)
                              ->padding(space::m));
    }
    if (!zikir.source().isEmpty()) {
        auto *source = new Text(QStringLiteral("Sumber: ") + zikir.source(), Type::Caption);
        source->setColorRole(&Palette::textMuted);
        column->addWidget(source);
    }
    column->addWidget(new Divider);

    auto *focus = new IconButton(Icon::Expand, QStringLiteral("Mode Tasbih Fokus"));
    auto *reset = new IconButton(Icon::Refresh, QStringLiteral("Ulangi hitungan"));
    count_ = new Button(QString(), Icon::Tap);
    actions_ = new ZikirActionBar;
    auto *actionRow = new QHBoxLayout(actions_);
    // Room above and below the buttons, covering the text while it stands over it.
    actionRow->setContentsMargins(0, kFade, 0, kPinnedInset);
    actionRow->setSpacing(space::s);
    actionRow->addWidget(focus);
    actionRow->addWidget(reset);
    // An asset path or a URL is enough. With neither, play_ and spinner_ stay null, which refresh
    // has to check.
    if (zikir.assetPath().value_or(QString()).size() || !zikir.audioUrl().isEmpty()) {
        play_ = new IconButton(Icon::Play, QStringLiteral("Putar Audio Murottal"));
        spinner_ = new Spinner(24);
        actionRow->addWidget(play_);
        actionRow->addWidget(spinner_);
        connect(play_, &QAbstractButton::clicked, this, [this] {
            launch(audio_.playAudio(zikir_.id(), zikir_.title(), zikir_.audioUrl(), zikir_.assetPath(), false),
                   "Error playing audio:");
        });
    }
    actionRow->addWidget(count_, 1);
    // The row is placed by the card, over a slot of its height in the column.
    slot_ = new QWidget;
    // The size hint includes the row's fade and inset margins. Taking them off leaves the height
    // of the buttons, so the column reserves no empty band around them.
    slot_->setFixedHeight(actions_->sizeHint().height() - kFade - kPinnedInset);
    column->addWidget(slot_);
    // The row is in no layout of inner_, so the column cannot override the geometry that
    // placeActions sets.
    actions_->setParent(inner_);
    slot_->installEventFilter(this);

    connect(focus, &QAbstractButton::clicked, this, actions.onOpenFocus);
    connect(reset, &QAbstractButton::clicked, this, actions.onReset);
    connect(count_, &QAbstractButton::clicked, this, actions.onIncrement);
}

bool ZikirCard::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        // The view it scrolls in: its height tells where the bottom is.
        if (view_)
            view_->removeEventFilter(this);
        // Null while the card has no parent; placeActions then leaves the row on its slot.
        view_ = parentWidget();
        if (view_)
            view_->installEventFilter(this);
        placeActions();
        break;
    // A move of the card shifts the view's bottom edge in the card's own coordinates, so the row
    // has to be placed again.
    case QEvent::Move:
        placeActions();
        break;
    default:
        break;
    }
    return Panel::event(event);
}

bool ZikirCard::eventFilter(QObject *watched, QEvent *event) {
    // The slot moves when the text above it wraps differently or changes size. The events only
    // trigger a new placement and are still passed on.
    if ((watched == slot_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) ||
        (watched == view_ && event->type() == QEvent::Resize))
        placeActions();
    return Panel::eventFilter(watched, event);
}

// Takes the slot as the resting place and lifts the row just enough to show at the view's bottom.
// With the slot at y 900 and 48 high and the view's bottom at 600, y becomes 552 less the inset,
// unless floor is larger. Once the bottom reaches 948 plus the inset, the row is back on its slot.
void ZikirCard::placeActions() {
    const QRect natural = slot_->geometry();
    int y = natural.y();
    if (view_) {
        const int viewBottom = inner_->mapFrom(view_, QPoint(0, view_->height())).y();
        // Never over the header row and the first line of the Arabic.
        const int floor = arabicBlock_->y() + std::min(arabicBlock_->height(), 2 * space::xl + space::l);
        // The max stops the row from climbing above floor; the outer min stops it from dropping
        // below its slot, even when floor is the larger number.
        y = std::min(natural.y(), std::max(floor, viewBottom - natural.height() - kPinnedInset));
    }
    // The geometry reaches kFade above y and kPinnedInset below the buttons, matching the margins
    // of the row's layout, so the buttons themselves start at y.
    actions_->setGeometry(natural.x(), y - kFade, natural.width(), natural.height() + kFade + kPinnedInset);
    actions_->setPinned(y < natural.y());
    actions_->raise();
}

void ZikirCard::refresh(double arabicFontSize) {
    const auto current = audio_.currentAudioId();
    Look look;
    look.count = zikir_.currentCount();
    look.complete = zikir_.isComplete();
    look.currentAudio = current && *current == zikir_.id();
    look.playing = look.currentAudio && audio_.playerState() == AudioPlayer::State::Playing;
    // Judged by the download's own id and not by currentAudio, so the spinner can show on a card
    // whose audio is not the current one.
    look.downloading = audio_.isDownloading() && audio_.downloadingId() == zikir_.id();
    look.fontSize = arabicFontSize;
    // A default Look has count -1 and font size 0, so the first call with real values gets past
    // this test and styles the card.
    if (look == look_)
        return;
    look_ = look;

    badge_->setTone(look.complete ? Tone{&Palette::primary, &Palette::onPrimary} : Tone{&Palette::tint, &Palette::primaryText});
    title_->setColorRole(look.currentAudio ? &Palette::primaryText : &Palette::text);
    status_->setVisible(look.currentAudio);
    status_->setLabel(look.playing ? QStringLiteral("DIPUTAR") : QStringLiteral("JEDA"));
    status_->setIcon(look.playing ? Icon::Equalizer : Icon::Pause);
    status_->setTone(look.playing ? Tone{&Palette::primary, &Palette::onPrimary} : Tone{&Palette::goldText, &Palette::surface});
    arabic_->setArabicStyle(
        AppThemes::arabicStyle(look.fontSize, look.complete ? &Palette::completeArabic : &Palette::text));
    if (look.currentAudio)
        arabicBlock_->fill(&Palette::tint)->border(&Palette::primary, 1.2, 160);
    else if (look.complete)
        arabicBlock_->fill(&Palette::tint, 110)->border(&Palette::border);
    else
        arabicBlock_->fill(&Palette::background)->border(&Palette::border);
    // The frame: current audio is strongest, then complete, then normal.
    if (look.currentAudio)
        border(&Palette::primary, 2.5)->elevation(4);
    else if (look.complete)
        border(&Palette::primary, 1.2, 90)->elevation(0);
    else
        border(&Palette::border, 1)->elevation(1);

    if (play_) {
        play_->setVisible(!look.downloading);
        spinner_->setVisible(look.downloading);
        play_->setIcon(look.playing ? Icon::Pause : Icon::Play);
        play_->setTooltipText(look.playing ? QStringLiteral("Jeda Audio Murottal") : QStringLiteral("Putar Audio Murottal"));
    }
    count_->setLabel(ZikirTexts::countLabel(look.count, zikir_.targetCount(), look.complete));
    count_->setIcon(look.complete ? Icon::CheckCircle : Icon::Tap);
    // A finished count cannot be raised from here. After a reset, complete is false and the next
    // refresh enables the button again.
    count_->setEnabled(!look.complete);
}

} // namespace qalbenta
