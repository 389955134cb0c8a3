// qalbenta_shots --out DIR [--size WxH] [--theme light|dark] [options] [SCENE...]
//
// Builds the real window, walks to each scene by accessible names and saves
// what the window shows as DIR/SCENE.png. With no scene named, every scene
// is taken. Each scene starts from a window built anew in a throw-away home
// of its own, so no scene sees where another one left off.
//
//   --size WxH     the window's size in logical pixels (default 420x860);
//                  QT_SCALE_FACTOR in the environment scales the picture
//   --theme T      light or dark (default: QALBENTA_THEME, else light)
//   --names        prints the named widgets of the top layer after a scene
//   --keys LIST    after a scene, presses keys one by one and saves a picture
//                  after each as DIR/SCENE-kNN.png, printing the focused
//                  widget; LIST is comma separated: Tab, Backtab, Return,
//                  Space, Escape, Left, Right, Up, Down, PageDown, PageUp,
//                  Home, End, each with an optional *N (e.g. "Tab*12,Return")
//   --reader-sizes S  sets the reader's Arabic, Latin and translation sizes
//                  to the smallest or the largest the settings allow
//   --small        saves with at most 256 colours (a README picture)
//   --plain        takes the picture with no widget focused
//   --list         prints the scenes and exits
//
// It reaches nothing past loopback unless the environment names a host: the
// services that have a default address are pointed at a closed port. With
// the deployment variables of a web service in the environment (the demo
// stand-in prints them), the sign-in, statistics, sync and update scenes
// show that service's answers; without, the answer that no server gave.
// A scene marked signed in gets an account (its e-mail alone, as the
// program keeps it) and a few stored notes. Exits 1 when a scene could not
// be reached; nothing is saved for it.
#include "director.h"
#include "scenes.h"

#include "core/database/local_db_service.h"
#include "data/doa_data.h"
#include "main/engine_services.h"
#include "main/main_navigation_shell.h"
#include "main/qalbenta_app.h"
#include "models/note_model.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/preferences.h"
#include "providers/quran_provider.h"
#include "ui/layers.h"
#include "ui/type.h"

#include <qcoro/qcorotask.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qalbenta::shots {
namespace {

// The host's side of every channel: each call is answered with true, as a
// desktop that grants notifications would.
class QuietChannel final : public MethodChannel {
public:
    explicit QuietChannel(QString name) : name_(std::move(name)) {}
    [[nodiscard]] QString name() const override { return name_; }
    QCoro::Task<QCborValue> invokeMethod(QString, QCborValue) override { co_return QCborValue(true); }
    void setMethodCallHandler(Handler) override {}

private:
    QString name_;
};

class ShotEngine final : public EngineServices {
public:
    MethodChannel &channel(const QString &name) override {
        for (auto &c : channels_) {
            if (c->name() == name)
                return *c;
        }
        channels_.push_back(std::make_unique<QuietChannel>(name));
        return *channels_.back();
    }
    [[nodiscard]] void *pluginService(const char *) const override { return nullptr; }
    [[nodiscard]] QString assetFolder() const override { return QStringLiteral(QALBENTA_ASSET_FOLDER); }
    void setRootWidget(QWidget *) override {}

private:
    std::vector<std::unique_ptr<QuietChannel>> channels_;
};

struct Options {
    QString out;
    int width = 420;
    int height = 860;
    QString theme;
    bool names = false;
    bool list = false;
    bool small = false;
    // The reader's three sizes, Arabic first, when set.
    std::optional<std::array<double, 3>> readerSizes;
    bool plain = false;
    std::vector<std::pair<Qt::Key, QString>> keys;
    QStringList scenes;
};

int usage(const char *why) {
    std::fprintf(stderr,
                 "qalbenta_shots: %s\n"
                 "usage: qalbenta_shots --out DIR [--size WxH] [--theme light|dark] [--names] "
                 "[--keys LIST] [--small] [--reader-sizes S] [--plain] [--list] [SCENE...]\n",
                 why);
    return 2;
}

std::optional<Qt::Key> keyNamed(const QString &name) {
    static const std::pair<const char *, Qt::Key> keys[] = {
        {"Tab", Qt::Key_Tab},     {"Backtab", Qt::Key_Backtab}, {"Return", Qt::Key_Return},
        {"Space", Qt::Key_Space}, {"Escape", Qt::Key_Escape},   {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},           {"Down", Qt::Key_Down},
        {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp},   {"Home", Qt::Key_Home},
        {"End", Qt::Key_End}};
    for (const auto &[n, k] : keys) {
        if (name == QLatin1String(n))
            return k;
    }
    return std::nullopt;
}

std::optional<Options> parse(int argc, char **argv, const char **error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> QString {
            if (i + 1 >= argc)
                return {};
            return QString::fromLocal8Bit(argv[++i]);
        };
        if (arg == "--out") {
            o.out = value();
        } else if (arg == "--size") {
            const QStringList parts = value().split(QLatin1Char('x'));
            bool w = false;
            bool h = false;
            if (parts.size() == 2) {
                o.width = parts[0].toInt(&w);
                o.height = parts[1].toInt(&h);
            }
            if (!w || !h || o.width < 100 || o.height < 100) {
                *error = "--size takes WxH, e.g. 420x860";
                return std::nullopt;
            }
        } else if (arg == "--theme") {
            o.theme = value();
            if (o.theme != QLatin1String("light") && o.theme != QLatin1String("dark")) {
                *error = "--theme takes light or dark";
                return std::nullopt;
            }
        } else if (arg == "--names") {
            o.names = true;
        } else if (arg == "--small") {
            o.small = true;
        } else if (arg == "--reader-sizes") {
            const QString which = value();
            if (which == QLatin1String("smallest")) {
                o.readerSizes = {20, 11, 11};
            } else if (which == QLatin1String("largest")) {
                o.readerSizes = {44, 20, 20};
            } else {
                *error = "--reader-sizes takes smallest or largest";
                return std::nullopt;
            }
        } else if (arg == "--plain") {
            o.plain = true;
        } else if (arg == "--list") {
            o.list = true;
        } else if (arg == "--keys") {
            for (const QString &item : value().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QStringList parts = item.trimmed().split(QLatin1Char('*'));
                const auto key = keyNamed(parts[0]);
                const int times = parts.size() > 1 ? parts[1].toInt() : 1;
                if (!key || times < 1 || times > 200) {
                    *error = "--keys takes e.g. Tab*5,Return,Escape";
                    return std::nullopt;
                }
                for (int t = 0; t < times; ++t)
                    o.keys.emplace_back(*key, parts[0]);
            }
        } else if (arg.starts_with("--")) {
            *error = "unknown option";
            return std::nullopt;
        } else {
            o.scenes << QString::fromLocal8Bit(argv[i]);
        }
    }
    if (!o.list && o.out.isEmpty()) {
        *error = "--out DIR is required";
        return std::nullopt;
    }
    return o;
}

// Stands in for the network defaults that a picture never needs: nothing is
// fetched from outside while the screens are taken.
void stayOnLoopback() {
    for (const char *key : {"QALBENTA_DUA_AUDIO_HOST", "QALBENTA_VERSE_AUDIO_HOST", "QALBENTA_SURAH_AUDIO_HOST",
                            "QALBENTA_FALLBACK_SURAH_HOST", "QALBENTA_QURAN_API_AUDIO_HOST", "QALBENTA_SHARE_HOST",
                            "QALBENTA_IP_LOCATION_HOST", "QALBENTA_HOLIDAY_HOST"}) {
        if (qEnvironmentVariableIsEmpty(key))
            qputenv(key, "http://127.0.0.1:9");
    }
    // No keyring or desktop setting is read from the user's session.
    if (qEnvironmentVariableIsEmpty("QALBENTA_SHOTS_KEEP_BUS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
}

void useHome(const QString &home) {
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
}

const auto kEmail = QStringLiteral("aisyah.rahma@example.com");

void setSignedIn(bool signedIn) {
    Preferences prefs(Paths::preferencesFile());
    prefs.setBoolean("auth_is_logged_in", signedIn);
    prefs.setString("auth_user_name", signedIn ? QStringLiteral("Aisyah Rahma") : QStringLiteral("Sahabat Jamaah"));
    prefs.setString("auth_user_email", signedIn ? kEmail : QString());
    prefs.setBoolean("auth_is_verified", signedIn);
    // The account, and three more that signed in here before it.
    prefs.setString("auth_custom_profiles",
                    signedIn ? QStringLiteral(R"([{"name":"Umar Faruq","email":"umar.faruq@example.com","avatar":"UF"},)"
                                              R"({"name":"Siti Khadijah","email":"siti.khadijah@example.com","avatar":"SK"},)"
                                              R"({"name":"Ali Hasan","email":"ali.hasan@example.com","avatar":"AH"},)"
                                              R"({"name":"Aisyah Rahma","email":"aisyah.rahma@example.com","avatar":"AR"}])")
                             : QStringLiteral("[]"));
    prefs.setBoolean("auth_legacy_mock_purged_v2", true);
}

template <typename T> void runToEnd(QCoro::Task<T> task) {
    // Shared with the coroutine, which may outlive this call if it hangs.
    auto done = std::make_shared<bool>(false);
    auto drive = [](QCoro::Task<T> t, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "qalbenta_shots: %s\n", e.what());
        }
        *flag = true;
    };
    auto running = drive(std::move(task), done);
    Director::settle(0);
    QDeadlineTimer deadline(20000);
    while (!*done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (!*done) {
        std::fprintf(stderr, "qalbenta_shots: the seed data was not stored within 20 s\n");
        std::exit(1);
    }
}

// A few notes of the signed-in account, so its lists are not empty.
void storeNotes(LocalDbService &db, const Clock &clock) {
    struct Seed {
        const char *title;
        const char *content;
        const char *category;
        std::uint32_t color;
        bool pinned;
        int daysAgo;
    };
    const Seed seeds[] = {
        {"Target khatam Ramadhan", "Dua juz setiap hari: satu juz ba'da Subuh, satu juz ba'da Isya.", "Target Ibadah",
         0xFFE8F5E9u, true, 0},
        {"Kajian tafsir Al-Mulk", "Ayat 1-5: kekuasaan Allah atas langit tujuh lapis; ujian amal siapa yang terbaik.",
         "Kajian", 0xFFE1F5FEu, false, 1},
        {"Doa untuk orang tua", "Dibaca setiap selesai sholat fardhu.", "Doa Pribadi", 0xFFFFF9C4u, false, 3},
        {"Muhasabah pekan ini", "Sholat berjamaah 4 dari 5 waktu. Perbaiki: bangun sebelum Subuh.", "Muhasabah",
         0xFFFFFFFFu, false, 6},
    };
    for (const Seed &seed : seeds) {
        NoteModel note;
        note.title = QString::fromUtf8(seed.title);
        note.content = QString::fromUtf8(seed.content);
        // One note holds a line of Arabic, as a user copies a doa into it.
        if (note.title == QStringLiteral("Doa untuk orang tua"))
            for (const auto &doa : DoaData::getDoaList(QString()))
                if (doa->id() == QStringLiteral("doa-kedua-orang-tua"))
                    note.content = doa->arabic() + QLatin1Char('\n') + doa->latin() + QLatin1Char('\n') + note.content;
        note.category = QString::fromUtf8(seed.category);
        note.colorValue = seed.color;
        note.isPinned = seed.pinned;
        note.userEmail = kEmail;
        const QDateTime at = clock.now().addDays(-seed.daysAgo);
        note.createdAt = at;
        note.updatedAt = at;
        runToEnd(db.insertNewNote(note, at.toMSecsSinceEpoch()));
    }
}

QString describe(const QWidget *w, const QWidget *window) {
    if (!w)
        return QStringLiteral("(nothing)");
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->accessibleName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

void printNames(const Director &d) {
    for (QWidget *w : d.top()->findChildren<QWidget *>()) {
        if (w->accessibleName().isEmpty() || !w->isVisible())
            continue;
        std::printf("    %s%s\n", qPrintable(describe(w, d.window())), w->isEnabled() ? "" : " (disabled)");
    }
}

// At most 256 colours by median cut over a 5-bit histogram: a screen is
// mostly flat fills and anti-aliased text, which keep well in a palette and
// pack into a fraction of the full-colour file.
QImage reducedColours(const QImage &source) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    std::vector<quint32> counts(32768, 0);
    auto bin = [](QRgb c) { return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3); };
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[static_cast<size_t>(bin(line[x]))];
    }
    struct Box {
        std::vector<int> bins;
    };
    std::vector<Box> boxes(1);
    for (int b = 0; b < 32768; ++b) {
        if (counts[static_cast<size_t>(b)])
            boxes[0].bins.push_back(b);
    }
    auto channel = [](int b, int c) { return (b >> (10 - 5 * c)) & 31; };
    // Splits the box of widest channel range at its pixel median until 256.
    while (boxes.size() < 256) {
        int pick = -1;
        int pickRange = 0;
        int pickChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].bins.size() < 2)
                continue;
            for (int c = 0; c < 3; ++c) {
                int lo = 31;
                int hi = 0;
                for (int b : boxes[i].bins) {
                    lo = std::min(lo, channel(b, c));
                    hi = std::max(hi, channel(b, c));
                }
                if (hi - lo > pickRange) {
                    pick = static_cast<int>(i);
                    pickRange = hi - lo;
                    pickChannel = c;
                }
            }
        }
        if (pick < 0)
            break;
        std::vector<int> &bins = boxes[static_cast<size_t>(pick)].bins;
        std::sort(bins.begin(), bins.end(),
                  [&](int a, int b) { return channel(a, pickChannel) < channel(b, pickChannel); });
        quint64 total = 0;
        for (int b : bins)
            total += counts[static_cast<size_t>(b)];
        quint64 run = 0;
        size_t cut = 1;
        for (; cut < bins.size(); ++cut) {
            run += counts[static_cast<size_t>(bins[cut - 1])];
            if (run * 2 >= total)
                break;
        }
        cut = std::clamp<size_t>(cut, 1, bins.size() - 1);
        Box upper{std::vector<int>(bins.begin() + static_cast<std::ptrdiff_t>(cut), bins.end())};
        bins.resize(cut);
        boxes.push_back(std::move(upper));
    }
    // Each box's colour is the pixel-weighted mean of the true colours.
    std::vector<int> boxOf(32768, 0);
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (int b : boxes[i].bins)
            boxOf[static_cast<size_t>(b)] = static_cast<int>(i);
    }
    std::vector<std::array<quint64, 4>> sums(boxes.size(), {0, 0, 0, 0});
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            auto &sum = sums[static_cast<size_t>(boxOf[static_cast<size_t>(bin(line[x]))])];
            sum[0] += static_cast<quint64>(qRed(line[x]));
            sum[1] += static_cast<quint64>(qGreen(line[x]));
            sum[2] += static_cast<quint64>(qBlue(line[x]));
            ++sum[3];
        }
    }
    QList<QRgb> palette;
    for (const auto &sum : sums) {
        const quint64 n = std::max<quint64>(sum[3], 1);
        palette << qRgb(static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n));
    }
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    out.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *to = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            to[x] = static_cast<uchar>(boxOf[static_cast<size_t>(bin(line[x]))]);
    }
    return out;
}

bool save(QWidget *window, const QString &path, bool small) {
    window->repaint();
    const QImage picture = window->grab().toImage();
    const QImage kept = small ? reducedColours(picture) : picture.convertToFormat(QImage::Format_RGB32);
    if (!kept.save(path, "PNG", small ? 0 : -1)) {
        std::fprintf(stderr, "qalbenta_shots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int run(const Options &o) {
    if (o.list) {
        for (const Scene &scene : scenes())
            std::printf("%-26s %s\n", qPrintable(scene.name), qPrintable(scene.what));
        return 0;
    }
    std::vector<const Scene *> chosen;
    for (const Scene &scene : scenes()) {
        if (o.scenes.isEmpty() || o.scenes.contains(scene.name))
            chosen.push_back(&scene);
    }
    for (const QString &name : o.scenes) {
        bool known = false;
        for (const Scene *scene : chosen)
            known = known || scene->name == name;
        if (!known) {
            std::fprintf(stderr, "qalbenta_shots: no scene \"%s\" (--list shows them)\n", qPrintable(name));
            return 2;
        }
    }
    if (!QDir().mkpath(o.out)) {
        std::fprintf(stderr, "qalbenta_shots: cannot make %s\n", qPrintable(o.out));
        return 1;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ui::loadFonts();

    int failed = 0;
    ShotEngine engine;
    SystemClock clock;
    std::vector<std::unique_ptr<QTemporaryDir>> homes;
    // Kept open to the end: a store's worker may still answer after its
    // last write.
    std::vector<std::unique_ptr<LocalDbService>> seeded;
    for (const Scene *scene : chosen) {
        homes.push_back(std::make_unique<QTemporaryDir>());
        useHome(homes.back()->path());
        setSignedIn(scene->signedIn);
        if (o.readerSizes) {
            Preferences prefs(Paths::preferencesFile());
            prefs.setReal(QuranProvider::kArabicFontSizeKey, (*o.readerSizes)[0]);
            prefs.setReal(QuranProvider::kLatinFontSizeKey, (*o.readerSizes)[1]);
            prefs.setReal(QuranProvider::kTranslationFontSizeKey, (*o.readerSizes)[2]);
        }
        if (scene->signedIn) {
            seeded.push_back(std::make_unique<LocalDbService>(Paths::databasesDir(), clock));
            storeNotes(*seeded.back(), clock);
        }
        auto window = std::make_unique<QalbentaApp>(engine);
        window->resize(o.width, o.height);
        window->show();
        window->activateWindow();
        auto *stack = window->findChild<ui::LayerStack *>();
        auto *shell = window->findChild<MainNavigationShell *>();
        Director d(window.get(), stack, shell);
        Director::settle(300);
        const bool reached = scene->go(d);
        Director::settle(250);
        if (o.plain && QApplication::focusWidget()) {
            QApplication::focusWidget()->clearFocus();
            Director::settle(30);
        }
        const QString path = QDir(o.out).filePath(scene->name + QStringLiteral(".png"));
        if (!reached) {
            std::fprintf(stderr, "%s: NOT REACHED, nothing saved\n", qPrintable(scene->name));
            ++failed;
        } else if (save(window.get(), path, o.small)) {
            std::printf("%s: %s\n", qPrintable(scene->name), qPrintable(path));
        } else {
            ++failed;
        }
        if (reached && o.names)
            printNames(d);
        if (reached) {
            int n = 0;
            for (const auto &[key, label] : o.keys) {
                QWidget *focus = QApplication::focusWidget();
                QWidget *target = focus && window->isAncestorOf(focus) ? focus : window.get();
                QTest::keyClick(target, key);
                Director::settle(120);
                ++n;
                const QString keyPath =
                    QDir(o.out).filePath(QStringLiteral("%1-k%2.png").arg(scene->name).arg(n, 2, 10, QLatin1Char('0')));
                save(window.get(), keyPath, o.small);
                std::printf("  k%02d %-7s -> %s\n", n, qPrintable(label),
                            qPrintable(describe(QApplication::focusWidget(), window.get())));
            }
        }
        std::fflush(stdout);
        window.reset();
        Director::settle(50);
    }
    return failed == 0 ? 0 : 1;
}

} // namespace
} // namespace qalbenta::shots

int main(int argc, char **argv) {
    const char *error = nullptr;
    const auto options = qalbenta::shots::parse(argc, argv, &error);
    if (!options)
        return qalbenta::shots::usage(error);
    QTemporaryDir home;
    if (!home.isValid())
        return qalbenta::shots::usage("cannot make a home folder");
    qalbenta::shots::useHome(home.path());
    qalbenta::shots::stayOnLoopback();
    if (!options->theme.isEmpty())
        qputenv("QALBENTA_THEME", options->theme.toUtf8());
    else if (qEnvironmentVariableIsEmpty("QALBENTA_THEME"))
        qputenv("QALBENTA_THEME", "light");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return qalbenta::shots::run(*options);
}
