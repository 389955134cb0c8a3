#include "views/sholat/sholat_detail_screen.h"

#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/scroll_page.h"
#include "ui/text.h"
#include "views/common/share_helper.h"
#include "views/doa/doa_detail_screen.h"
#include "views/sholat/sholat_audio.h"
#include "views/sholat/sholat_texts.h"

#include <QBoxLayout>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kSliderSteps = 1000;

Text *italic(Text *t) {
    t->setItalic(true);
    return t;
}

Panel *card(QWidget *content) {
    return (new Panel(content))->radius(16)->padding(space::l)->elevation(1);
}

// The recitation bar: a seek slider with times while this record is the
// current audio, then what the recitation is and the one control it needs.
class RecitationBar : public QWidget {
public:
    RecitationBar(const SholatModel &record, AudioProvider &audio) : record_(record), audio_(audio) {
        setAccessibleName(QStringLiteral("Audio Bacaan"));
        slider_ = new Slider(QStringLiteral("Posisi Audio"));
        slider_->setRange(0, kSliderSteps);
        position_ = text({}, Type::Caption, &Palette::textMuted);
        duration_ = text({}, Type::Caption, &Palette::textMuted);
        duration_->setAlignment(Qt::AlignRight);
        seek_ = Column{slider_, Row{position_, flex(), duration_}}.spacing(0).widget();
        headline_ = text({}, Type::BodyStrong);
        headline_->setMaxLines(1);
        detail_ = text({}, Type::Caption, &Palette::textMuted);
        detail_->setMaxLines(1);
        spinner_ = new Spinner(26);
        play_ = new Button(QStringLiteral("Putar Audio"), Icon::Play);
        download_ = new Button(QStringLiteral("Unduh Audio"), Icon::Download);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(
            contentColumn(Column{seek_, Row{aligned(stretch(Column{headline_, detail_}.spacing(2)), Qt::AlignVCenter),
                                            aligned(spinner_, Qt::AlignVCenter), aligned(play_, Qt::AlignVCenter),
                                            aligned(download_, Qt::AlignVCenter)}
                                            .spacing(space::m)}
                              .spacing(space::xs)
                              .margins(space::l, space::m)));

        connect(slider_, &QSlider::valueChanged, this, [this](int step) {
            // Whole milliseconds, the fraction dropped.
            const auto ms = static_cast<long long>(
                std::floor(static_cast<double>(step) / kSliderSteps * static_cast<double>(audio_.duration().count())));
            launch(audio_.seekAudio(AudioProvider::Duration(ms)), "Error seeking audio:");
        });
        connect(play_, &QAbstractButton::clicked, this, [this] { toggleRecitation(audio_, record_); });
        connect(download_, &QAbstractButton::clicked, this, [this] { downloadRecitation(this, audio_, record_); });
        connect(&AppThemes::instance(), &AppThemes::changed, this, qOverload<>(&QWidget::update));
        refresh();
        onChange(this, &audio_, [](RecitationBar *b) { b->refresh(); });
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), colors().surface);
        p.fillRect(QRect(0, 0, width(), 1), colors().border);
    }

private:
    void refresh() {
        const RecitationLook look = recitationLook(audio_, record_.id());
        const bool seeking = look.current && look.downloaded;
        seek_->setVisible(seeking);
        if (seeking) {
            const long long position = audio_.position().count();
            const long long duration = audio_.duration().count();
            position_->setText(DoaDetailScreen::formatDuration(audio_.position()));
            duration_->setText(DoaDetailScreen::formatDuration(audio_.duration()));
            const double fraction =
                duration > 0 ? std::clamp(static_cast<double>(position) / static_cast<double>(duration), 0.0, 1.0)
                             : 0.0;
            // A drag in progress is not pulled back by the player's reports.
            if (!slider_->isSliderDown()) {
                const QSignalBlocker quiet(slider_);
                slider_->setValue(static_cast<int>(std::lround(fraction * kSliderSteps)));
            }
        }
        headline_->setText(look.downloaded ? QStringLiteral("Audio Murottal Suara Laki-laki")
                                           : QStringLiteral("Audio Belum Diunduh"));
        detail_->setText(look.downloaded ? QStringLiteral("Tersimpan offline \u2022 Siap diputar")
                                         : QStringLiteral("Unduh sekali untuk dengarkan pelafalan jelas"));
        spinner_->setVisible(look.downloading);
        play_->setVisible(!look.downloading && look.downloaded);
        download_->setVisible(!look.downloading && !look.downloaded);
        play_->setLabel(look.playing ? QStringLiteral("Jeda") : QStringLiteral("Putar Audio"));
        play_->setIcon(look.playing ? Icon::Pause : Icon::Play);
    }

    const SholatModel &record_;
    AudioProvider &audio_;
    Slider *slider_;
    QWidget *seek_;
    Text *position_;
    Text *duration_;
    Text *headline_;
    Text *detail_;
    Spinner *spinner_;
    Button *play_;
    Button *download_;
};

ArabicStyle recitationStyle(double size) {
    ArabicStyle style = AppThemes::arabicStyle(size);
    style.lineHeight = 2.0;
    return style;
}

} // namespace

SholatDetailScreen::SholatDetailScreen(SholatModel sholat, AudioProvider &audio, ShareHelper &share, QWidget *parent)
    : QWidget(parent), sholat_(std::move(sholat)), audio_(audio), share_(share),
      arabicFontSize_(SholatTexts::kArabicStartSize) {
    setAccessibleName(sholat_.title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(scrollPage(Column{buildCategoryRow(), buildRecitationCard(), buildHowToCard(), buildEvidenceBox()}
                                     .spacing(space::l)
                                     .margins(space::l, space::l)),
                      1);
    layout->addWidget(buildAudioPlayerBar());
    connect(&AppThemes::instance(), &AppThemes::changed, this, qOverload<>(&QWidget::update));
}

void SholatDetailScreen::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), colors().background);
}

QWidget *SholatDetailScreen::buildTitleBar() {
    auto *back = new IconButton(Icon::ArrowLeft, QStringLiteral("Kembali"));
    back->setColorRole(&Palette::onPrimary);
    auto *title = text(sholat_.title(), Type::Headline, &Palette::onPrimary);
    title->setMaxLines(2);
    auto *shareButton = new IconButton(Icon::Share, QStringLiteral("Bagikan Panduan Sholat"));
    shareButton->setColorRole(&Palette::onPrimary);
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (auto *stack = LayerStack::of(this))
            stack->close(this);
    });
    connect(shareButton, &QAbstractButton::clicked, this,
            [this] { share_.showShareSheet(this, SholatTexts::shareText(sholat_), sholat_.title()); });
    return (new Panel(contentColumn(Row{aligned(back, Qt::AlignVCenter), aligned(stretch(title), Qt::AlignVCenter),
                                        aligned(shareButton, Qt::AlignVCenter)}
                                        .spacing(space::s)
                                        .margins(space::s, space::s))))
        ->fill(&Palette::primary)
        ->border(&Palette::primary, 1, 0)
        ->radius(0)
        ->padding(0);
}

QWidget *SholatDetailScreen::buildCategoryRow() {
    auto *label = text(sholatCategoryLabel(sholat_.category()), Type::Label, &Palette::primaryText);
    label->setMaxLines(1);
    auto *pill =
        (new Panel(label))->fill(&Palette::tint)->border(&Palette::primary, 1, 60)->radius(8)->padding(space::s, 2);
    return Row{aligned(pill, Qt::AlignVCenter),
               aligned(stretch(text(sholat_.subtitle(), Type::Body, &Palette::textMuted)), Qt::AlignVCenter)}
        .spacing(space::m);
}

QWidget *SholatDetailScreen::buildRecitationCard() {
    auto *smaller = new IconButton(Icon::Minus, QStringLiteral("Perkecil Huruf"));
    auto *larger = new IconButton(Icon::Plus, QStringLiteral("Perbesar Huruf"));
    for (IconButton *b : {smaller, larger}) {
        b->setTone({&Palette::tint, &Palette::primaryText});
        b->setDiameter(34);
    }
    sizeLabel_ = text({}, Type::BodyStrong, &Palette::primaryText);
    sizeLabel_->setAlignment(Qt::AlignHCenter);
    sizeLabel_->setMinimumWidth(28);
    arabic_ = new Text(sholat_.arabic());
    arabic_->setAlignment(Qt::AlignRight);
    setArabicFontSize(arabicFontSize_);
    connect(smaller, &QAbstractButton::clicked, this,
            [this] { setArabicFontSize(SholatTexts::smallerArabicSize(arabicFontSize_)); });
    connect(larger, &QAbstractButton::clicked, this,
            [this] { setArabicFontSize(SholatTexts::largerArabicSize(arabicFontSize_)); });

    auto *latin = (new Panel(italic(text(sholat_.latin(), Type::Body, &Palette::primaryText))))
                      ->fill(&Palette::tint)
                      ->border(&Palette::tint, 1, 0)
                      ->radius(12)
                      ->padding(space::m);
    if (sholat_.latin().isEmpty())
        latin->hide();
    return card(Column{Row{aligned(stretch(text(QStringLiteral("Lafadz Bacaan"), Type::Title)), Qt::AlignVCenter),
                           aligned(smaller, Qt::AlignVCenter), aligned(sizeLabel_, Qt::AlignVCenter),
                           aligned(larger, Qt::AlignVCenter)}
                           .spacing(space::s),
                       new Divider, arabic_, latin, text(QStringLiteral("Artinya:"), Type::BodyStrong),
                       text(sholat_.translation(), Type::Body)}
                    .spacing(space::m));
}

void SholatDetailScreen::setArabicFontSize(double size) {
    arabicFontSize_ = size;
    arabic_->setArabicStyle(recitationStyle(size));
    sizeLabel_->setText(QString::number(static_cast<int>(size)));
}

QWidget *SholatDetailScreen::buildHowToCard() {
    auto *points = new QWidget;
    auto *rows = new QVBoxLayout(points);
    rows->setContentsMargins(0, space::xs, 0, 0);
    rows->setSpacing(space::s);
    const QStringList keyPoints = sholat_.keyPoints().value_or(QStringList());
    if (keyPoints.isEmpty()) {
        points->hide();
    } else {
        rows->addWidget(text(QStringLiteral("Poin Penting:"), Type::BodyStrong));
        for (const QString &point : keyPoints)
            rows->addWidget(Row{aligned(new IconView(Icon::CheckCircle, 18, &Palette::primaryText), Qt::AlignTop),
                                stretch(text(point, Type::Body))}
                                .spacing(space::s));
    }
    return card(Column{
        Row{aligned(new IconView(Icon::Walk, 22, &Palette::primaryText), Qt::AlignVCenter),
            aligned(stretch(text(QStringLiteral("Tata Cara Gerakan Sesuai Sunnah"), Type::Title)), Qt::AlignVCenter)}
            .spacing(space::s),
        text(sholat_.howTo(), Type::Body), points}
                    .spacing(space::m));
}

QWidget *SholatDetailScreen::buildEvidenceBox() {
    return (new Panel(Column{
                Row{aligned(new IconView(Icon::BookOpenPageVariant, 20, &Palette::goldText), Qt::AlignVCenter),
                    aligned(
                        stretch(text(QStringLiteral("Rujukan Dalil Shahih:"), Type::BodyStrong, &Palette::goldText)),
                        Qt::AlignVCenter)}
                    .spacing(space::s),
                italic(text(sholat_.evidence(), Type::Body))}
                          .spacing(space::s)))
        ->fill(&Palette::goldTint)
        ->border(&Palette::secondary, 1, 90)
        ->radius(12)
        ->padding(space::l, space::m);
}

QWidget *SholatDetailScreen::buildAudioPlayerBar() {
    return new RecitationBar(sholat_, audio_);
}

void openSholatDetailScreen(QWidget *from, const SholatModel &sholat, AudioProvider &audio, ShareHelper &share) {
    if (auto *stack = LayerStack::of(from))
        stack->push(new SholatDetailScreen(sholat, audio, share), LayerStack::Kind::Page);
}

} // namespace qalbenta
