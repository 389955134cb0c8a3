/*
 * Draws the surah and verse cards and the button that tells a click from a hold. The cards build
 * their widgets once; refresh then only restyles them, and returns early when the look is the
 * same, so it can be called on every change of the player. A new card needs one refresh, since the
 * constructors leave part of the styling to it. SurahCard reads the player itself, while VerseCard
 * is handed its look. What a click does comes in through Actions, so the cards know nothing of
 * screens.
 */
#include "views/quran/quran_cards.h"

#include "ui/label_badge.h"
#include "ui/layout.h"
#include "views/quran/quran_texts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextLayout>

#include <QBoxLayout>
#include <QGridLayout>

#include <algorithm>
#include <cmath>

namespace qalbenta {

using namespace ui;

namespace {

// Milliseconds a press must last to count as held; one let go sooner stays a click.
constexpr int kHoldMs = 550;

} // namespace

namespace {

Text *caption(const QString &s, ColorRole role = &Palette::textMuted) {
    auto *t = new Text(s, Type::Caption);
    t->setColorRole(role);
    return t;
}

} // namespace

// ---- HoldButton

HoldButton::HoldButton(const QString &label, Icon icon, Style style) : Button(label, icon, style) {
    // Single shot, so one press emits held at most once however long it lasts.
    timer_.setSingleShot(true);
    timer_.setInterval(kHoldMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Marks the press as used before anyone hears of it, so the release that follows is
        // swallowed. The button pops up at once, which shows that the hold has taken effect while
        // the finger is still down.
        fired_ = true;
        setDown(false);
        emit held();
    });
}

void HoldButton::mousePressEvent(QMouseEvent *event) {
    // Clears what a hold may have left behind if its release never arrived; otherwise the next
    // short click would be swallowed.
    fired_ = false;
    if (event->button() == Qt::LeftButton)
        timer_.start();
    Button::mousePressEvent(event);
}

void HoldButton::mouseReleaseEvent(QMouseEvent *event) {
    // Stopped first, so a short press cannot turn into a hold after it has ended. If the hold did
    // fire, the base class is not told of the release and so emits no clicked.
    timer_.stop();
    if (fired_) {
        fired_ = false;
        event->accept();
        return;
    }
    Button::mouseReleaseEvent(event);
}

// Space works like the mouse button. Repeats are skipped because start() begins the count anew:
// with repeats coming faster than 550 ms, the hold would never fire.
void HoldButton::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        fired_ = false;
        timer_.start();
    }
    Button::keyPressEvent(event);
}

void HoldButton::keyReleaseEvent(QKeyEvent *event) {
    // A release flagged as auto-repeat does not mean the key was let go, so it must not end the
    // hold.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        timer_.stop();
        if (fired_) {
            fired_ = false;
            event->accept();
            return;
        }
    }
    Button::keyReleaseEvent(event);
}

// ---- SurahCard

SurahCard::SurahCard(const SurahModel &surah, AudioProvider &audio, Actions actions)
    : CardButton(new QWidget, QMargins(space::l, space::m, space::l, space::m), CardButton::Look::Lifted),
      surah_(surah), audio_(audio) {
    // The card keeps references to the surah and the player, not copies, so both must outlive it.
    setAccessibleName(surah.namaLatin);
    setToolTip(QuranTexts::surahMetaLine(surah));

    auto *disc = new LabelBadge(QString::number(surah.nomor), 40);
    // Three digits need the smaller type to fit the disc: 99 is set in Title, 100 in Label.
    disc->setFont(typeface(surah.nomor > 99 ? Type::Label : Type::Title));
    name_ = new Text(surah.namaLatin, Type::Title);
    name_->setMaxLines(1);
    status_ = new Chip(QStringLiteral("DIPUTAR"), Icon::Equalizer, {&Palette::primary, &Palette::onPrimary});
    status_->hide();
    auto *meta = caption(QuranTexts::surahMetaLine(surah));
    meta->setMaxLines(2);
    auto *arabic = new Text(surah.nama);
    ArabicStyle style = AppThemes::arabicStyle(30, &Palette::primaryText);
    style.font.setWeight(QFont::Bold);
    arabic->setArabicStyle(style);
    // A name is never broken across lines. Measured as the layout shapes it:
    // the plain font metrics give short bold names too little room.
    QTextLayout shaped(surah.nama, style.font);
    // The name is laid out right to left on one line so wide that it does not wrap, which makes
    // naturalTextWidth the width of the whole name.
    QTextOption rtl;
    rtl.setTextDirection(Qt::RightToLeft);
    shaped.setTextOption(rtl);
    shaped.beginLayout();
    QTextLine line = shaped.createLine();
    line.setLineWidth(100000);
    shaped.endLayout();
    // Takes the larger of the two measures. A natural width of 83.2 becomes 84 + 4 = 88, which
    // wins over a size hint of 80.
    arabic->setMinimumWidth(
        std::max(arabic->sizeHint().width(), static_cast<int>(std::ceil(line.naturalTextWidth())) + 4));

    auto *column = new QVBoxLayout(layout()->itemAt(0)->widget());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s);
    column->addWidget(Row{aligned(disc, Qt::AlignVCenter),
                          aligned(stretch(Column{Row{name_, status_, flex()}.spacing(space::s), meta}.spacing(2)),
                                  Qt::AlignVCenter),
                          aligned(arabic, Qt::AlignVCenter)}
                          .spacing(space::m));
    if (surah.fadhilah) {
        auto *note = caption(*surah.fadhilah, &Palette::goldText);
        note->setMaxLines(1);
        column->addWidget(Row{new IconView(Icon::Creation, 16, &Palette::goldText), aligned(stretch(note), Qt::AlignVCenter)}
                              .spacing(space::s));
    }
    column->addWidget(new Divider);
    auto *group = caption(QuranTexts::groupLabel(surah), &Palette::primaryText);
    group->setMaxLines(1);
    // Without a full recording there is no chip and audioChip_ stays null, which the code below
    // and refresh test for.
    if (surah.audioFull) {
        audioChip_ = new HoldButton(QStringLiteral("Audio"), Icon::Play, Button::Style::Tonal);
        audioChip_->setCompact(true);
        connect(audioChip_, &QAbstractButton::clicked, this, actions.onPlay);
        // Holding starts the Juz 'Amma playlist from this surah, so only surahs of that part are
        // connected to it.
        if (surah.isJuzAmma())
            connect(audioChip_, &HoldButton::held, this, actions.onPlayAllFromHere);
    }
    auto *arrow = new IconView(Icon::ChevronRight, 22, &Palette::textMuted);
    QWidget *bottomRow = audioChip_ ? Row{aligned(stretch(group), Qt::AlignVCenter), audioChip_, aligned(arrow, Qt::AlignVCenter)}.spacing(space::s)
                                    : Row{aligned(stretch(group), Qt::AlignVCenter), aligned(arrow, Qt::AlignVCenter)}.spacing(space::s);
    column->addWidget(bottomRow);
    // The card takes every click but the audio chip's.
    for (QWidget *w : findChildren<QWidget *>()) {
        // The attribute also shuts out a widget's children, so the rows that contain the chip must
        // be spared along with the chip and its own parts. The loop has to run after everything is
        // built, as it finds only widgets that exist by then.
        if (audioChip_ && (w == audioChip_ || audioChip_->isAncestorOf(w) || w->isAncestorOf(audioChip_)))
            continue;
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(this, &QAbstractButton::clicked, this, actions.onOpen);
    disc_ = disc;
}

// Current means the player holds this surah, playing or not. A paused one therefore stays marked,
// with "JEDA" in gold instead of "DIPUTAR", and its chip offers to play again.
void SurahCard::refresh() {
    const auto &id = audio_.currentAudioId();
    Look look;
    look.current = id && *id == surah_.audioId();
    look.playing = look.current && audio_.playerState() == AudioPlayer::State::Playing;
    // A fresh look_ equals that of a surah not in the player, so without refreshed_ the first call
    // would return before styling the card.
    if (refreshed_ && look == look_)
        return;
    refreshed_ = true;
    look_ = look;
    disc_->setTone(look.current ? Tone{&Palette::primary, &Palette::onPrimary}
                                : Tone{&Palette::tint, &Palette::primaryText});
    name_->setColorRole(look.current ? &Palette::primaryText : &Palette::text);
    status_->setVisible(look.current);
    status_->setLabel(look.playing ? QStringLiteral("DIPUTAR") : QStringLiteral("JEDA"));
    status_->setIcon(look.playing ? Icon::Equalizer : Icon::Pause);
    status_->setTone(look.playing ? Tone{&Palette::primary, &Palette::onPrimary} : Tone{&Palette::goldTint, &Palette::goldText});
    setSelected(look.current);
    if (audioChip_) {
        audioChip_->setLabel(look.playing ? QStringLiteral("Jeda") : QStringLiteral("Audio"));
        audioChip_->setIcon(look.playing ? Icon::Pause : Icon::Play);
        audioChip_->setToolTip(QuranTexts::audioChipTooltip(surah_, look.playing));
    }
    update();
}

// ---- VerseCard

VerseCard::VerseCard(const AyahModel &ayah, Actions actions) : Panel(new QWidget), hasAudio_(ayah.audio.has_value()) {
    // Hours are read here: what is not a verse's text takes little height.
    radius(16)->padding(space::l + space::xs, space::m);
    setAccessibleName(QStringLiteral("Ayat %1").arg(ayah.nomorAyat));
    auto *pill = new Chip(QStringLiteral("Ayat %1").arg(ayah.nomorAyat), {}, {&Palette::tint, &Palette::primaryText});
    playingBadge_ = new Chip(QStringLiteral("SEDANG DIPUTAR"), Icon::VolumeHigh, {&Palette::primary, &Palette::onPrimary});
    playingBadge_->hide();
    constexpr int kButton = 34;
    auto *copy = new IconButton(Icon::Copy, QStringLiteral("Salin Ayat"));
    copy->setColorRole(&Palette::textMuted);
    copy->setDiameter(kButton);
    connect(copy, &QAbstractButton::clicked, this, actions.onCopy);
    // The Arabic gets its style and the other two texts their sizes in refresh, where the reading
    // settings arrive.
    arabic_ = new Text(ayah.teksArab);
    arabic_->setAlignment(Qt::AlignRight);
    latin_ = new Text(ayah.teksLatin, Type::Body);
    latin_->setColorRole(&Palette::primaryText);
    translation_ = new Text(ayah.teksIndonesia, Type::Body);

    auto *column = new QVBoxLayout(layout()->itemAt(0)->widget());
    column->setContentsMargins(0, 0, 0, 0);
    // The Arabic line box holds room of its own above and below its letters.
    column->setSpacing(space::xs);
    // A verse without audio gets no play button and play_ stays null, so refresh checks it before
    // use.
    if (hasAudio_) {
        play_ = new IconButton(Icon::Play, QStringLiteral("Dengarkan Ayat"));
        play_->setDiameter(kButton);
        connect(play_, &QAbstractButton::clicked, this, actions.onPlay);
        column->addWidget(Row{aligned(pill, Qt::AlignVCenter), aligned(playingBadge_, Qt::AlignVCenter), flex(), play_, copy}
                              .spacing(space::s));
    } else {
        column->addWidget(
            Row{aligned(pill, Qt::AlignVCenter), aligned(playingBadge_, Qt::AlignVCenter), flex(), copy}.spacing(space::s));
    }
    column->addWidget(arabic_);
    column->addWidget(latin_);
    column->addSpacing(space::xs);
    column->addWidget(translation_);
}

// If any one setting differs, all of them are applied again; there is no partial update to keep in
// step when a field is added to VerseLook.
void VerseCard::refresh(const VerseLook &look) {
    if (refreshed_ && look == look_)
        return;
    refreshed_ = true;
    look_ = look;
    playingBadge_->setVisible(look.playing);
    if (play_) {
        play_->setIcon(look.playing ? Icon::Pause : Icon::Play);
        play_->setTooltipText(look.playing ? QStringLiteral("Jeda Audio Ayat") : QStringLiteral("Dengarkan Ayat"));
    }
    arabic_->setArabicStyle(AppThemes::arabicStyle(look.arabicSize));
    // A copy of the shared typeface, so size and italics change for this text alone. Pixel sizes
    // are whole numbers: 13.5 is set as 14.
    QFont latin = typeface(Type::Body);
    latin.setPixelSize(qRound(look.latinSize));
    latin.setItalic(true);
    latin_->setTextFont(latin);
    latin_->setLineHeight(1.4);
    // An empty transliteration is hidden even when the setting is on, or it would hold a blank
    // line's height.
    latin_->setVisible(look.showLatin && !latin_->text().isEmpty());
    QFont translation = typeface(Type::Body);
    translation.setPixelSize(qRound(look.translationSize));
    translation_->setTextFont(translation);
    translation_->setLineHeight(1.5);
    translation_->setVisible(look.showTranslation);
    // Both branches set fill, border and elevation, so a verse that stops playing loses every
    // trace of the highlight.
    if (look.playing)
        fill(&Palette::tint)->border(&Palette::primary, 2.5)->elevation(4);
    else
        fill(&Palette::card)->border(&Palette::border, 1)->elevation(1);
}

} // namespace qalbenta
