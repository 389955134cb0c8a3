// The Quran screens with the generated asset beside the program: the surah
// list's first opening (the asset read included), Al-Baqarah's opening, a
// frame of scrolling through it, and following the recitation to verse 282.
// Each reports, besides its time, the longest the event loop was held.
#include "core/utils/launch.h"
#include "platform/audio_player.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/audio_provider.h"
#include "providers/quran_provider.h"
#include "platform/url_opener.h"
#include "plugins/audio/audio_plugin.h"
#include "ui/layers.h"
#include "ui/virtual_list.h"
#include "views/common/share_helper.h"
#include "views/quran/quran_cards.h"
#include "views/quran/quran_screen.h"
#include "views/quran/quran_texts.h"
#include "views/quran/surah_detail_screen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLibrary>
#include <QNetworkAccessManager>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace qalbenta;

QString assetFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/data/app_assets"); }

// The real audio back end, as the plug-in loads it, playing a shipped tone
// in place of each verse.
class ModuleBackend final : public AudioBackend {
public:
    ModuleBackend()
        : library_(QCoreApplication::applicationDirPath() + QStringLiteral("/lib/") + QLatin1String(kAudioBackendModule)) {
        if (library_.load())
            create_ = reinterpret_cast<AudioBackendCreateFn>(library_.resolve(kAudioBackendCreateSymbol));
        folder_ = assetFolder();
    }
    void setAssetFolder(const QString &folder) override { folder_ = folder; }
    std::unique_ptr<AudioPlayer> createPlayer() override {
        return create_ ? std::unique_ptr<AudioPlayer>(create_(&folder_)) : nullptr;
    }

private:
    QLibrary library_;
    AudioBackendCreateFn create_ = nullptr;
    QString folder_;
};

class NoOpener final : public UrlOpener {
public:
    QCoro::Task<LaunchResult> openUrl(QString) override { co_return LaunchResult{false, QStringLiteral("no handler")}; }
    QCoro::Task<LaunchResult> startProgram(QString) override {
        co_return LaunchResult{false, QStringLiteral("no handler")};
    }
};

// Runs the loop until the condition holds; gives the longest single pass.
double runUntil(const std::function<bool()> &done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    double longest = 0;
    QElapsedTimer pass;
    while (!done() && !deadline.hasExpired()) {
        pass.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, pass.nsecsElapsed() / 1e6);
    }
    return longest;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Preferences> preferences = std::make_unique<Preferences>(dir.filePath(QStringLiteral("p.json")));
    QNetworkAccessManager network;
    HttpClient http{&network};
    ModuleBackend backend;
    AudioProvider audio{backend, http, *preferences, dir.filePath(QStringLiteral("cache"))};
    NoOpener opener;
    ShareHelper share{opener};
    QWidget *base = new QWidget;
    ui::LayerStack stack{base};
    Fixture() {
        stack.resize(1280, 720);
        stack.show();
        QCoreApplication::processEvents();
    }
    ~Fixture() {
        while (stack.pop()) {
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

std::unique_ptr<QuranProvider> loadedProvider(Preferences &preferences) {
    auto quran = std::make_unique<QuranProvider>(preferences, assetFolder());
    runUntil([&] { return !quran->isLoading(); });
    return quran;
}

// From the first opening, with the provider created then, to the painted
// first cards.
void BM_QuranListFirstOpen(benchmark::State &state) {
    Fixture f;
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto quran = std::make_unique<QuranProvider>(*f.preferences, assetFolder());
        openQuranScreen(f.base, *quran, f.audio, f.share);
        auto *list = f.stack.top()->findChild<ui::VirtualList *>();
        longest = std::max(longest, runUntil([&] { return list->isVisible() && list->rowWidget(0); }));
        f.stack.repaint();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (quran->surahs().size() != 114)
            state.SkipWithError("the asset did not load");
        f.stack.pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["longest_block_ms"] = longest;
}
BENCHMARK(BM_QuranListFirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From the tap to the painted first verses of Al-Baqarah.
void BM_QuranBaqarahOpen(benchmark::State &state) {
    Fixture f;
    auto quran = loadedProvider(*f.preferences);
    const SurahModel *baqarah = quran->surahByNumber(2);
    if (!baqarah) {
        state.SkipWithError("no surah 2");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        openSurahDetailScreen(f.base, *quran, f.audio, f.share, *baqarah);
        auto *list = f.stack.top()->findChild<ui::VirtualList *>();
        runUntil([&] { return list->isVisible() && list->rowWidget(2); });
        f.stack.repaint();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["verse_cards_built"] =
            static_cast<double>(f.stack.top()->findChildren<VerseCard *>().size());
        f.stack.pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_QuranBaqarahOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A frame of scrolling down through Al-Baqarah, three wheel steps at a time,
// from the step to its repaint; frames come 60 a second, and what the loop
// does between them is not counted.
void BM_QuranBaqarahScrollFrame(benchmark::State &state) {
    Fixture f;
    auto quran = loadedProvider(*f.preferences);
    openSurahDetailScreen(f.base, *quran, f.audio, f.share, *quran->surahByNumber(2));
    auto *list = f.stack.top()->findChild<ui::VirtualList *>();
    runUntil([&] { return list->rowWidget(2) != nullptr; });
    QScrollBar *bar = list->verticalScrollBar();
    std::vector<double> frames;
    int built = 0;
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) {
            state.PauseTiming();
            bar->setValue(0);
            f.stack.repaint();
            state.ResumeTiming();
        }
        QElapsedTimer timer;
        timer.start();
        bar->setValue(bar->value() + 120);
        // The frame: the posted layouts, then the repaint of what changed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const double ms = timer.nsecsElapsed() / 1e6;
        frames.push_back(ms);
        state.SetIterationTime(ms / 1e3);
        // What the loop does until the next frame, 60 of them a second.
        state.PauseTiming();
        runUntil([] { return false; }, 16);
        state.ResumeTiming();
        built = std::max(built, static_cast<int>(f.stack.top()->findChildren<VerseCard *>().size()));
    }
    std::sort(frames.begin(), frames.end());
    auto percentile = [&frames](size_t p) { return frames[std::min(frames.size() - 1, frames.size() * p / 100)]; };
    state.counters["p50_ms"] = percentile(50);
    state.counters["p90_ms"] = percentile(90);
    state.counters["p99_ms"] = percentile(99);
    state.counters["max_ms"] = frames.back();
    state.counters["most_cards_built"] = built;
    // The reader goes before the provider it reads from.
    while (f.stack.pop()) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_QuranBaqarahScrollFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(900);

// The per-verse playlist started at verse 282 with the reader at the top:
// the guessed scroll, then the card settled 15% down the view. The time
// includes the two scroll animations (560 ms together).
void BM_QuranFollowToVerse282(benchmark::State &state) {
    Fixture f;
    auto quran = loadedProvider(*f.preferences);
    const SurahModel &baqarah = *quran->surahByNumber(2);
    // The first player loads the multimedia stack; that is not the follow.
    launch(f.audio.playAudio(QStringLiteral("warm"), {}, {}, QStringLiteral("assets/audio/chime.wav")), "Player:");
    runUntil([&] { return f.audio.playerState() == AudioPlayer::State::Playing; });
    launch(f.audio.stopAudio(), "Player:");
    double longest = 0;
    bool reached = true;
    for (auto _ : state) {
        openSurahDetailScreen(f.base, *quran, f.audio, f.share, baqarah);
        QWidget *page = f.stack.top();
        auto *list = page->findChild<ui::VirtualList *>();
        runUntil([&] { return list->rowWidget(2) != nullptr; });
        QElapsedTimer timer;
        timer.start();
        QList<AudioPlaylistItem> items = QuranTexts::versePlaylist(baqarah);
        for (AudioPlaylistItem &item : items)
            item.assetPath = QStringLiteral("assets/audio/chime.wav");
        launch(f.audio.startPlaylist(std::move(items), 281), "Player:");
        const int want = static_cast<int>(list->viewport()->height() * 0.15);
        auto settled = [&] {
            for (VerseCard *card : page->findChildren<VerseCard *>()) {
                if (card->accessibleName() == QStringLiteral("Ayat 282") && card->isVisible())
                    return std::abs(card->y() - want) < 24;
            }
            return false;
        };
        longest = std::max(longest, runUntil(settled, 5000));
        reached = reached && settled();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        launch(f.audio.stopPlaylist(), "Player:");
        f.stack.pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["reached"] = reached ? 1 : 0;
    state.counters["longest_block_ms"] = longest;
}
BENCHMARK(BM_QuranFollowToVerse282)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

namespace {

// Building and measuring one verse card of Al-Baqarah, round its verses.
void BM_QuranVerseCardBuild(benchmark::State &state) {
    QTemporaryDir dir;
    Preferences preferences(dir.filePath(QStringLiteral("p.json")));
    auto quran = loadedProvider(preferences);
    const SurahModel &baqarah = *quran->surahByNumber(2);
    qsizetype i = 0;
    std::vector<double> builds;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        VerseCard card(baqarah.ayat[i++ % baqarah.ayat.size()], {});
        card.refresh({});
        benchmark::DoNotOptimize(card.heightForWidth(728));
        builds.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(builds.begin(), builds.end());
    state.counters["max_ms"] = builds.back();
}
BENCHMARK(BM_QuranVerseCardBuild)->Unit(benchmark::kMillisecond)->Iterations(286);

} // namespace
