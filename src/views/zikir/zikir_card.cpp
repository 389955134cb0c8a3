#include "views/zikir/zikir_card.h"

#include "core/utils/launch.h"
#include "ui/layout.h"
#include "views/zikir/zikir_texts.h"

#include <QBoxLayout>

namespace qalbenta {

using namespace ui;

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

    auto *column = new QVBoxLayout(layout()->itemAt(0)->widget());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::m);
    column->addWidget(Row{badge_, stretch(title_), status_, target}.spacing(space::s));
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
    auto *actionRow = new QHBoxLayout;
    actionRow->setSpacing(space::s);
    actionRow->addWidget(focus);
    actionRow->addWidget(reset);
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
    column->addLayout(actionRow);

    connect(focus, &QAbstractButton::clicked, this, actions.onOpenFocus);
    connect(reset, &QAbstractButton::clicked, this, actions.onReset);
    connect(count_, &QAbstractButton::clicked, this, actions.onIncrement);
}

void ZikirCard::refresh(double arabicFontSize) {
    const auto current = audio_.currentAudioId();
    Look look;
    look.count = zikir_.currentCount();
    look.complete = zikir_.isComplete();
    look.currentAudio = current && *current == zikir_.id();
    look.playing = look.currentAudio && audio_.playerState() == AudioPlayer::State::Playing;
    look.downloading = audio_.isDownloading() && audio_.downloadingId() == zikir_.id();
    look.fontSize = arabicFontSize;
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
    count_->setEnabled(!look.complete);
}

} // namespace qalbenta
