#include "views/doa/doa_detail_screen.h"

#include "core/utils/launch.h"
#include "providers/audio_provider.h"
#include "providers/doa_provider.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/scroll_page.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "views/common/share_helper.h"
#include "views/doa/doa_texts.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kControlSize = 52;

// A box of the body: a heading over its content, on a tinted fill.
Panel *box(QWidget *content, ColorRole fill, ColorRole edge) {
    return (new Panel(content))->fill(fill)->border(edge, 1, 90)->radius(14)->padding(space::l, space::m);
}

// The download's share as a ring filling clockwise from the top.
class ProgressRing : public QWidget {
public:
    explicit ProgressRing(int size) {
        setFixedSize(size, size);
        setAccessibleName(QStringLiteral("Mengunduh Audio"));
        connect(&AppThemes::instance(), &AppThemes::changed, this, qOverload<>(&QWidget::update));
    }
    void setValue(double fraction) {
        fraction = std::clamp(fraction, 0.0, 1.0);
        if (fraction == value_)
            return;
        value_ = fraction;
        setAccessibleDescription(QStringLiteral("%1%").arg(static_cast<int>(fraction * 100)));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(5, 5, -5, -5);
        p.setPen(QPen(colors().tint, 4));
        p.drawEllipse(r);
        p.setPen(QPen(colors().primaryText, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(r, 90 * 16, -static_cast<int>(value_ * 360 * 16));
    }

private:
    double value_ = 0;
};

// The bar at the page's foot: the card's surface with a hair line above.
class FootBar : public QWidget {
public:
    explicit FootBar(QWidget *content) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(contentColumn(content));
        connect(&AppThemes::instance(), &AppThemes::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), colors().card);
        p.fillRect(QRect(0, 0, width(), 1), colors().border);
    }
};

// What the bar shows; equal looks repaint nothing.
struct BarLook {
    DoaAudioState state;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    double progress = 0;
    bool operator==(const BarLook &) const = default;
};

QCoro::Task<void> runDownload(QPointer<QWidget> from, AudioProvider *audio, QString id, QString title, QString url) {
    auto download = audio->downloadAudio(id, url);
    const bool ok = co_await std::move(download);
    if (!from || !from->isVisible())
        co_return;
    showSnackBar(from, ok ? DoaTexts::downloadedMessage(title) : DoaTexts::downloadFailedMessage(),
                 DoaTexts::kSnackBarMs);
}

} // namespace

QString DoaDetailScreen::formatDuration(std::chrono::milliseconds duration) {
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    return QStringLiteral("%1:%2")
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void playDoaAudio(AudioProvider &audio, const DoaModel &doa) {
    launch(audio.playAudio(doa.id(), doa.title(), doa.audioUrl(), doa.assetPath()), "Error playing audio:");
}

void downloadDoaAudio(QWidget *from, AudioProvider &audio, const DoaModel &doa) {
    launch(runDownload(from, &audio, doa.id(), doa.title(), doa.audioUrl()), "Error downloading audio:");
}

DoaDetailScreen::DoaDetailScreen(std::shared_ptr<DoaModel> doa, DoaProvider &doas, AudioProvider &audio,
                                 ShareHelper &share, QWidget *parent)
    : QWidget(parent), doa_(std::move(doa)), doas_(doas), audio_(audio), share_(share) {
    setAccessibleName(doa_->title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(buildBody(), 1);
    layout->addWidget(buildAudioPlayerBar());
    connect(&AppThemes::instance(), &AppThemes::changed, this, qOverload<>(&QWidget::update));
}

void DoaDetailScreen::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), colors().background);
}

QWidget *DoaDetailScreen::buildTitleBar() {
    auto *favorite = new IconButton(Icon::BookmarkOutline, QStringLiteral("Simpan ke Favorit"));
    bind(favorite, watch(&doas_, [doa = doa_](const DoaProvider &) { return doa->isFavorite(); }),
         [](IconButton *b, bool on) {
             b->setIcon(on ? Icon::Bookmark : Icon::BookmarkOutline);
             b->setColorRole(on ? &Palette::goldText : &Palette::primaryText);
             b->setTooltipText(on ? QStringLiteral("Hapus dari Favorit") : QStringLiteral("Simpan ke Favorit"));
         });
    connect(favorite, &QAbstractButton::clicked, this, [this] { doas_.toggleFavorite(doa_->id()); });
    auto *copy = new IconButton(Icon::Copy, QStringLiteral("Salin Teks Doa"));
    connect(copy, &QAbstractButton::clicked, this, &DoaDetailScreen::copyToClipboard);
    return pageBar(this, doa_->title(), {favorite, copy});
}

QWidget *DoaDetailScreen::buildBody() {
    const DoaModel &doa = *doa_;
    auto *category = new Chip(label(doa.category()), {}, {&Palette::tint, &Palette::primaryText});

    auto *arabic = new Text(doa.arabic());
    arabic->setArabicStyle(AppThemes::arabicStyle(26));
    arabic->setAlignment(Qt::AlignRight);
    auto *arabicCard = (new Panel(arabic))->radius(16)->padding(space::xl, space::m)->elevation(1);

    QWidget *latin = nullptr;
    if (!doa.latin().isEmpty()) {
        auto *words = text(doa.latin(), Type::Body, &Palette::primaryText);
        words->setItalic(true);
        latin = box(Column{text(QStringLiteral("Transliterasi Latin:"), Type::BodyStrong), words}.spacing(space::xs),
                    &Palette::tint, &Palette::primary);
    }
    auto *meaning = box(Column{text(QStringLiteral("Arti / Terjemahan:"), Type::BodyStrong),
                               text(QStringLiteral("\"%1\"").arg(doa.translation()), Type::Body)}
                            .spacing(space::xs),
                        &Palette::surface, &Palette::border);
    auto *source = (new Panel(text(QStringLiteral("Sumber: ") + doa.source(), Type::Caption, &Palette::goldText)))
                       ->fill(&Palette::card)
                       ->border(&Palette::secondary, 1, 120)
                       ->radius(10)
                       ->padding(space::m, space::xs);
    auto *virtue = box(
        Column{Row{aligned(new IconView(Icon::Star, 20, &Palette::goldText), Qt::AlignVCenter),
                   aligned(stretch(text(QStringLiteral("Faedah & Keutamaan:"), Type::BodyStrong)), Qt::AlignVCenter)}
                   .spacing(space::s),
               text(doa.virtue(), Type::Body), gap(space::xs), aligned(source, Qt::AlignLeft)}
            .spacing(space::xs),
        &Palette::goldTint, &Palette::secondary);

    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(space::l, space::m, space::l, space::xl);
    layout->setSpacing(space::l);
    layout->addWidget(category, 0, Qt::AlignLeft);
    layout->addWidget(arabicCard);
    if (latin)
        layout->addWidget(latin);
    layout->addWidget(meaning);
    layout->addWidget(virtue);
    layout->addStretch(1);
    return scrollPage(column);
}

QWidget *DoaDetailScreen::buildAudioPlayerBar() {
    auto *ring = new ProgressRing(kControlSize);
    auto *spinner = new Spinner(kControlSize);
    auto *play = new IconButton(Icon::Play, QStringLiteral("Putar Audio"));
    play->setDiameter(kControlSize);
    play->setTone({&Palette::primary, &Palette::onPrimary});
    auto *download = new Button(QStringLiteral("Unduh Audio"), Icon::Download);
    connect(play, &QAbstractButton::clicked, this, [this] { playDoaAudio(audio_, *doa_); });
    connect(download, &QAbstractButton::clicked, this, [this] { downloadDoaAudio(this, audio_, *doa_); });

    auto *status = text({}, Type::BodyStrong);
    status->setMaxLines(2);
    auto *time = text({}, Type::Label, &Palette::textMuted);
    auto *slider = new Slider(QStringLiteral("Posisi Audio"));
    auto *hint =
        text(QStringLiteral("Sentuh tombol putar untuk mendengarkan lafadz"), Type::Caption, &Palette::textMuted);
    QWidget *ready =
        Column{Row{aligned(stretch(status), Qt::AlignVCenter), aligned(time, Qt::AlignVCenter)}.spacing(space::s),
               slider, hint}
            .spacing(2);
    QWidget *missing = Column{text(QStringLiteral("Audio belum diunduh"), Type::BodyStrong),
                              text(QStringLiteral("Unduh sekali untuk diputar tanpa kuota internet"), Type::Caption,
                                     &Palette::textMuted)}
                           .spacing(2);
    connect(slider, &QSlider::valueChanged, this,
            [this](int ms) { launch(audio_.seekAudio(std::chrono::milliseconds(ms)), "Error seeking audio:"); });

    QWidget *content = Row{aligned(ring, Qt::AlignVCenter),           aligned(spinner, Qt::AlignVCenter),
                           aligned(play, Qt::AlignVCenter),           aligned(download, Qt::AlignVCenter),
                           aligned(stretch(ready), Qt::AlignVCenter), aligned(stretch(missing), Qt::AlignVCenter)}
                           .spacing(space::l)
                           .margins(space::l, space::m);
    auto *bar = new FootBar(content);
    bar->setAccessibleName(QStringLiteral("Audio Doa"));

    const std::shared_ptr<DoaModel> doa = doa_;
    bind(bar,
         watch(&audio_,
               [doa](const AudioProvider &a) {
                   BarLook look{doaAudioState(a, *doa), 0, 0, a.downloadProgress()};
                   if (look.state.current) {
                       look.positionMs = a.position().count();
                       look.durationMs = a.duration().count();
                   }
                   return look;
               }),
         [=](QWidget *, const BarLook &look) {
             const DoaAudioState &s = look.state;
             ring->setVisible(s.downloading && look.progress > 0);
             ring->setValue(look.progress);
             spinner->setVisible(s.downloading && look.progress <= 0);
             play->setVisible(!s.downloading && s.available);
             download->setVisible(!s.downloading && !s.available);
             play->setIcon(s.playing ? Icon::Pause : Icon::Play);
             play->setTooltipText(s.playing ? QStringLiteral("Jeda Audio") : QStringLiteral("Putar Audio"));

             ready->setVisible(s.available);
             missing->setVisible(!s.available);
             status->setText(s.playing ? QStringLiteral("Memutar Audio Tilawah")
                                       : QStringLiteral("Audio Tersedia (Offline)"));
             status->setColorRole(s.playing ? &Palette::primaryText : &Palette::textMuted);
             // A length under a second is not known yet.
             const bool timed = s.current && look.durationMs >= 1000;
             time->setVisible(timed);
             slider->setVisible(timed);
             hint->setVisible(!timed);
             if (timed) {
                 time->setText(DoaTexts::playbackTime(std::chrono::milliseconds(look.positionMs),
                                                      std::chrono::milliseconds(look.durationMs)));
                 const QSignalBlocker quiet(slider);
                 slider->setRange(0, static_cast<int>(look.durationMs));
                 // A drag in progress is not pulled back by the player.
                 if (!slider->isSliderDown())
                     slider->setValue(static_cast<int>(std::clamp(look.positionMs, qint64(0), look.durationMs)));
             }
         });
    return bar;
}

void DoaDetailScreen::copyToClipboard() {
    share_.copyToClipboard(this, DoaTexts::copyText(*doa_), DoaTexts::copiedMessage(), LayerStack::SnackBarTone::Brand);
}

void openDoaDetailScreen(QWidget *from, std::shared_ptr<DoaModel> doa, DoaProvider &doas, AudioProvider &audio,
                         ShareHelper &share) {
    if (auto *stack = LayerStack::of(from))
        stack->push(new DoaDetailScreen(std::move(doa), doas, audio, share), LayerStack::Kind::Page);
}

} // namespace qalbenta
