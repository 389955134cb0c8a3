// A seeded random walk over the whole window: clicks, keys, the wheel,
// resizes, back steps and tab switches, with every service answering badly.
// QALBENTA_SEED replays a walk; QALBENTA_WALK_STEPS sets its length, and
// QALBENTA_WALK_TRACE=1 prints each step as it is taken.
#include "main/main_navigation_shell.h"
#include "main/qalbenta_app.h"
#include "support/find.h"
#include "support/fresh_home.h"
#include "support/test_clock.h"
#include "support/random_http_server.h"
#include "support/scoped_env.h"
#include "support/test_engine.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/text.h"
#include "ui/type.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace qalbenta {
namespace {

using test::waitUntil;
using ui::LayerStack;

// Drives the real app through weighted random steps, drawn from one seeded generator, and judges
// it by what stays open afterwards. The fixture points the app at a local server and a clock of
// its own, then reads the layer stack's widgets before and after each step. From time to time, and
// once at the end, the walk must close its way down to the bare shell. A lost Escape, a layer that
// outlived its page and a stray window are noted as text along the way and fail the test after the
// last step, so that one finding doesn't cut the walk short.
quint32 walkSeed() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("QALBENTA_SEED").toUInt(&ok);
    return ok ? seed : QRandomGenerator::global()->generate();
}

// The walk's own moment, anywhere in three years and at any second of the
// day: a replay stands at the same hour, and the walks between them meet
// every hour, eve and month.
QDateTime walkStart(quint32 seed) {
    // Mixing the seed with a constant gives the date and hour a stream of their own, so drawing
    // them takes nothing from the walk's steps.
    QRandomGenerator pick{seed ^ 0x9e3779b9u};
    // The offset runs from 0 to 1094, that is from 1 January 2026 to 30 December 2028, since 2028
    // is a leap year.
    const QDate day = QDate(2026, 1, 1).addDays(pick.bounded(3 * 365));
    return QDateTime(day, QTime(0, 0).addSecs(pick.bounded(24 * 60 * 60)));
}

int walkSteps() {
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("QALBENTA_WALK_STEPS", &ok);
    // Unset, unreadable, zero and negative values all fall back to 200.
    return ok && steps > 0 ? steps : 200;
}

// A snapshot of one layer, kept across a step. The guarded pointer turns null once the widget is
// deleted, while the copied name can still be reported after that.
struct OpenLayer {
    QPointer<QWidget> content;
    bool page = false;
    QString name;
};

// Notes every window other than the root that is shown: a widget made
// visible before it has a parent flashes up as a window of its own.
class StrayWindows : public QObject {
public:
    // Filtering on the application object shows this every widget's Show event, so nothing has to
    // be registered window by window. The callback is run when a stray appears, not here, and so
    // names the step of that moment.
    explicit StrayWindows(std::function<QString()> where) : where_(std::move(where)) { qApp->installEventFilter(this); }
    ~StrayWindows() override { qApp->removeEventFilter(this); }
    // Must be set before the main window is shown, or that window counts as the first stray
    // itself.
    QWidget *root = nullptr;
    QString first;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Only the first stray is kept; later ones would often be the same trouble again under
        // another step.
        if (event->type() != QEvent::Show || !first.isEmpty())
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // Tooltips and popups are windows by design and don't count.
        if (w && w->isWindow() && w != root && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            first = QStringLiteral("%1: a stray window %2 \"%3\" was shown")
                        .arg(where_(), QString::fromLatin1(w->metaObject()->className()), nameWithin(w));
        // Returning false lets the event go on to its widget: the filter only watches.
        return false;
    }

private:
    // A stray often has no accessible name of its own, so the names and texts of its descendants
    // stand in, joined by bars, to show which part of the interface it was.
    static QString nameWithin(QWidget *w) {
        QStringList names;
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (!c->accessibleName().isEmpty())
                names << c->accessibleName();
            else if (auto *t = qobject_cast<ui::Text *>(c); t && !t->text().isEmpty())
                names << t->text();
        }
        return w->accessibleName().isEmpty() ? names.join(QStringLiteral(" | ")) : w->accessibleName();
    }
    std::function<QString()> where_;
};

class RandomWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Printed before anything is built, so that even a crash leaves the seed needed for a
        // replay.
        std::fprintf(stderr, "random walk: QALBENTA_SEED=%u QALBENTA_WALK_STEPS=%d, from %s\n", seed, steps,
                     qPrintable(clock.now().toString(Qt::ISODate)));
        // Whatever a control hands to the desktop goes nowhere.
        ASSERT_TRUE(bin.isValid());
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nexit 1\n");
        opener.close();
        // Without the execute bit a search of PATH would pass over this script and find the
        // system's own opener.
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Put in front of the old PATH, so this folder is searched first and everything else is
        // still found.
        env.set("PATH", bin.path().toUtf8() + ':' + qgetenv("PATH"));

        // All of this is set before the app is made, so whatever it reads while being built
        // already points to the local server.
        const QByteArray origin = server.origin().toUtf8();
        for (const char *key :
             {"QALBENTA_DUA_AUDIO_HOST", "QALBENTA_VERSE_AUDIO_HOST", "QALBENTA_SURAH_AUDIO_HOST",
              "QALBENTA_FALLBACK_SURAH_HOST", "QALBENTA_QURAN_API_AUDIO_HOST", "QALBENTA_SHARE_HOST",
              "QALBENTA_HOLIDAY_HOST", "QALBENTA_IP_LOCATION_HOST", "QALBENTA_WEBSITE", "QALBENTA_PRIMARY_WEB_HOST",
              "QALBENTA_SECOND_WEB_HOST", "QALBENTA_RELAY_HOST", "QALBENTA_DEV_SERVER"})
            env.set(key, origin);
        env.set("QALBENTA_DATABASE_HOST", "127.0.0.1");
        env.set("QALBENTA_DATABASE_PORT", QByteArray::number(server.port()));
        env.set("QALBENTA_CA_FILE", "");

        ui::loadFonts();
        app = std::make_unique<QalbentaApp>(engine, &clock);
        strays.root = app.get();
        app->resize(1280, 720);
        app->show();
        app->activateWindow();
        stack = app->findChild<LayerStack *>();
        shell = app->findChild<MainNavigationShell *>();
        // A fatal failure here keeps the test body from running, so the steps use both pointers
        // without checking them.
        ASSERT_TRUE(stack && shell);
    }

    // Posted events and deletions run; nothing waits on the clock.
    static void settle() {
        // Running processEvents by hand outside an event loop leaves deferred deletions waiting,
        // so they are sent by name. One round can post work for the next, as when a deleted widget
        // moves the focus, hence three.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Gives 0 to n - 1, and n must be above 0, so callers check for an empty list first. Every
    // choice of the walk is drawn here, in order: one draw more or less changes all that follow
    // for the same seed.
    int pick(int n) { return static_cast<int>(rng.bounded(n)); }

    // Called before the action it names, so that a stray window or failure during the action is
    // reported under the right step. The last eight entries are kept for the lost Escape report.
    void trace(const QString &what) {
        last = QStringLiteral("step %1: %2").arg(step).arg(what);
        recent.push_back(last);
        if (recent.size() > 8)
            recent.pop_front();
        if (tracing)
            std::fprintf(stderr, "%s\n", qPrintable(last));
    }

    // The open layers from the bottom up, read from the stack's frames.
    std::vector<OpenLayer> layers() const {
        std::vector<OpenLayer> list;
        // Qt keeps child widgets in stacking order, which is what makes this list run from the
        // bottom up. checkOwnership relies on it.
        for (QObject *child : stack->children()) {
            auto *frame = qobject_cast<QWidget *>(child);
            // Hidden frames and those that let the mouse through don't count as open.
            if (!frame || frame == shell || frame->isHidden() || frame->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            auto *content = frame->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            if (!content)
                continue;
            // Content that fills its frame exactly is a page: in a frame of 1280x720, content at
            // 0,0 with that size is one, and a box 400 wide in the middle is a plain layer.
            list.push_back({content, content->geometry() == frame->rect(),
                            content->accessibleName().isEmpty()
                                ? QString::fromLatin1(content->metaObject()->className())
                                : content->accessibleName()});
        }
        return list;
    }

    // With no layer open the shell itself is what the user faces.
    QWidget *topLayer() const { return stack->top() ? stack->top() : shell; }

    // The controls a user could reach on the top layer.
    std::vector<QWidget *> controls() const {
        QWidget *top = topLayer();
        std::vector<QWidget *> list;
        for (QWidget *w : top->findChildren<QWidget *>()) {
            // A control with no accessible name is left out, as the trace would have nothing to
            // call it by.
            if (w->accessibleName().isEmpty() || !w->isVisible() || !w->isEnabled())
                continue;
            // The last test catches custom widgets: StrongFocus contains the ClickFocus bit and
            // passes, TabFocus alone doesn't.
            const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSlider *>(w) ||
                                 qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
                                 (w->focusPolicy() & Qt::ClickFocus);
            if (control)
                list.push_back(w);
        }
        return list;
    }

    // Where the window hands a key: the focused widget, else the window itself.
    QWidget *keyTarget() const {
        QWidget *focus = QApplication::focusWidget();
        // A focused widget in another window doesn't count, since isAncestorOf holds only within
        // one window.
        return focus && app->isAncestorOf(focus) ? focus : app.get();
    }

    void click() {
        const std::vector<QWidget *> list = controls();
        if (list.empty())
            return;
        QWidget *w = list[static_cast<size_t>(pick(static_cast<int>(list.size())))];
        trace(QStringLiteral("click \"%1\"").arg(w->accessibleName()));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    void key() {
        static const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Space,
                                       Qt::Key_Escape, Qt::Key_Left,    Qt::Key_Right,  Qt::Key_Up,
                                       Qt::Key_Down,   Qt::Key_A,       Qt::Key_M,      Qt::Key_5};
        QWidget *target = keyTarget();
        // One time in six a short text is typed; otherwise a single key is pressed.
        if (pick(6) == 0) {
            trace(QStringLiteral("type into %1").arg(target->accessibleName()));
            // Each key goes where the focus is by then: a key may take the
            // widget it was typed into away.
            for (const QChar c : QStringLiteral("ab 12"))
                QTest::keyClicks(keyTarget(), QString(c));
            return;
        }
        const Qt::Key k = keys[pick(static_cast<int>(std::size(keys)))];
        // The key is printed in hexadecimal, so Escape reads 1000000 and A reads 41.
        trace(QStringLiteral("key %1 on \"%2\"").arg(static_cast<int>(k), 0, 16).arg(target->accessibleName()));
        QTest::keyClick(target, k);
    }

    void wheel() {
        std::vector<QWidget *> list;
        for (QWidget *w : topLayer()->findChildren<QWidget *>()) {
            if (w->isVisible())
                list.push_back(w);
        }
        if (list.empty())
            return;
        QWidget *w = list[static_cast<size_t>(pick(static_cast<int>(list.size())))];
        // One to three notches of 120 either way: 120, 240 or 360, positive for up.
        const int delta = (pick(2) ? 1 : -1) * 120 * (1 + pick(3));
        trace(QStringLiteral("wheel %1 on %2").arg(delta).arg(QString::fromLatin1(w->metaObject()->className())));
        const QPointF at = QPointF(w->rect().center());
        QWheelEvent event(at, w->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(w, &event);
    }

    void resize() {
        // The added 1 lets the upper bound come up: pick(1501) gives at most 1500, and 420 + 1500
        // is 1920. The height runs from 600 to 1080 likewise.
        const int w = 420 + pick(1920 - 420 + 1);
        const int h = 600 + pick(1080 - 600 + 1);
        trace(QStringLiteral("resize %1x%2").arg(w).arg(h));
        app->resize(w, h);
    }

    void back() {
        QWidget *top = topLayer();
        QAbstractButton *button = test::findByName<QAbstractButton>(top, QStringLiteral("Kembali"));
        // The coin is tossed only when the button exists, so a page without one uses up no draw.
        if (button && pick(2)) {
            trace(QStringLiteral("back by \"Kembali\""));
            button->click();
            return;
        }
        trace(QStringLiteral("back by Escape"));
        QTest::keyClick(keyTarget(), Qt::Key_Escape);
    }

    void tab() {
        static const char *tabs[] = {"Beranda", "Zikir", "Sholat", "Kiblat", "Kalender", "Catatan"};
        const QString name = QString::fromUtf8(tabs[pick(static_cast<int>(std::size(tabs)))]);
        auto *item = test::findByName<QAbstractButton>(shell, name);
        // The name is drawn before this check, so a draw is spent even when an open layer makes
        // the step do nothing.
        if (!item || stack->depth() > 0)
            return;
        trace(QStringLiteral("tab \"%1\"").arg(name));
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    }

    // Something starts and its page goes before any answer can come.
    void clickThenLeave() {
        click();
        trace(last + QStringLiteral(", then Escape at once"));
        // Nothing settles between click and Escape, so events the click posted are still waiting.
        // The target is looked up afresh, as the click may have moved the focus.
        QTest::keyClick(keyTarget(), Qt::Key_Escape);
    }

    // The program stays open for days: the next day begins under it, and
    // the one-second ticks find it.
    void midnight() {
        const QDate next = clock.now().date().addDays(1);
        trace(QStringLiteral("the clock jumps to %1 00:00:01").arg(next.toString(Qt::ISODate)));
        clock.set(QDateTime(next, QTime(0, 0, 1)));
        const QDateTime jumped = clock.now();
        // The condition never holds, so the wait lasts its full 1100 ms: the test clock stands
        // still, but a one-second timer runs in real time and needs that long to fire.
        waitUntil([&] { return false; }, 1100);
        Q_UNUSED(jumped);
    }

    // Lets answers and timers in flight arrive.
    void letRun() {
        const int before = server.requestCount();
        const int depth = stack->depth();
        trace(QStringLiteral("let the loop run"));
        // Ends early once a new request reaches the server or the number of layers changes,
        // otherwise after 300 ms.
        waitUntil([&] { return server.requestCount() > before || stack->depth() != depth; }, 300);
    }

    // Escape, or the layer's own close control where Escape is refused,
    // must bring back the bare shell within a bounded number of presses.
    bool backToShell() {
        // The bound is worked out anew each round and shrinks as layers close: with three open it
        // is 20, with one it is 12.
        for (int i = 0; i < 4 * stack->depth() + 8; ++i) {
            if (stack->depth() == 0)
                return true;
            QWidget *top = stack->top();
            if (!top)
                return false;
            if (stack->isDismissible(top)) {
                // Depth and focus are read before the press, since afterwards they no longer tell
                // whether this Escape had a focused widget to go to.
                const int depth = stack->depth();
                const bool focused = QApplication::focusWidget() != nullptr;
                QTest::keyClick(keyTarget(), Qt::Key_Escape);
                settle();
                if (!focused && stack->depth() == depth && stack->top() == top) {
                    // The window had no focused widget and Escape was lost;
                    // noted once, then the walk goes on from inside the layer.
                    if (lostEscape.isEmpty())
                        lostEscape = QStringLiteral("seed %1: Escape did nothing with no focused widget under %2; "
                                                    "the steps before:\n  %3")
                                         .arg(seed)
                                         .arg(describe(layers()),
                                              QStringList(recent.begin(), recent.end()).join(QStringLiteral("\n  ")));
                    // Sent straight to the layer, because keyTarget would pick the window again
                    // and lose the key once more.
                    QTest::keyClick(top, Qt::Key_Escape);
                }
            } else {
                QAbstractButton *close = nullptr;
                for (const char *name : {"Tutup", "Batal", "Kembali"}) {
                    if ((close = test::findByName<QAbstractButton>(top, QString::fromUtf8(name))) && close->isEnabled())
                        break;
                    // Forgets a button that was found but disabled. Otherwise a disabled last
                    // candidate would be clicked to no effect, round after round, instead of
                    // ending in false.
                    close = nullptr;
                }
                if (!close)
                    return false;
                close->click();
            }
            settle();
        }
        // At depth 0 the bound is only 8, so a way back that took ten rounds leaves the loop by
        // its condition and gets its true here.
        return stack->depth() == 0;
    }

    // Writes the layers from the bottom up, then the focus. With no focused widget it adds whether
    // the window is active, what stands in front of it and which widget would hold the focus
    // inside it, which tells a lost activation from a lost focus.
    QString describe(const std::vector<OpenLayer> &list) const {
        QStringList names;
        for (const OpenLayer &l : list)
            names << (l.page ? QStringLiteral("page ") : QStringLiteral("layer ")) + l.name;
        const QWidget *focus = QApplication::focusWidget();
        return names.join(QStringLiteral(" / ")) +
               QStringLiteral(" (focus: %1)")
                   .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) + QStringLiteral(" \"") +
                                    focus->accessibleName() + QStringLiteral("\"")
                              : QStringLiteral("none, window %1, in-window focus %2")
                                    .arg(QApplication::activeWindow() == app.get() ? QStringLiteral("active")
                                         : QApplication::activeWindow()
                                             ? QStringLiteral("inactive behind %1 \"%2\"")
                                                   .arg(QString::fromLatin1(
                                                            QApplication::activeWindow()->metaObject()->className()),
                                                        QApplication::activeWindow()->accessibleName())
                                             : QStringLiteral("inactive"),
                                         app->focusWidget()
                                             ? QString::fromLatin1(app->focusWidget()->metaObject()->className())
                                             : QStringLiteral("none")));
    }

    // A layer that stood over a page must close with it.
    void checkOwnership(const std::vector<OpenLayer> &before, const std::vector<OpenLayer> &after) {
        auto open = [&after](const QPointer<QWidget> &w) {
            // A deleted widget counts as closed. So does one whose frame is now hidden, because
            // layers() leaves it out.
            if (!w)
                return false;
            for (const OpenLayer &l : after) {
                if (l.content == w)
                    return true;
            }
            return false;
        };
        for (size_t i = 0; i < before.size(); ++i) {
            if (!before[i].page || open(before[i].content))
                continue;
            // Only layers above the closed page are looked at; those below may stay. With page A,
            // layer B and layer C before and only C after, C is reported as having outlived A.
            for (size_t j = i + 1; j < before.size(); ++j) {
                if (open(before[j].content) && outlived.isEmpty())
                    outlived = QStringLiteral("seed %1, %2: \"%3\" outlived its page \"%4\"; before %5, after %6")
                                   .arg(seed)
                                   .arg(last, before[j].name, before[i].name, describe(before), describe(after));
            }
        }
    }

    // Must stay above rng, server and clock: members are initialised in the order they are
    // declared, and those three start from it.
    const quint32 seed = walkSeed();
    const int steps = walkSteps();
    const bool tracing = qEnvironmentVariableIntValue("QALBENTA_WALK_TRACE") == 1;
    QRandomGenerator rng{seed};
    QTemporaryDir bin;
    test::FreshHome home;
    test::ScopedEnv env;
    test::RandomHttpServer server{seed};
    test::TestEngine engine;
    // Stands still but for the walk's jumps over midnight.
    test::TestClock clock{walkStart(seed)};
    StrayWindows strays{[this] { return QStringLiteral("seed %1, %2").arg(seed).arg(last); }};
    // Declared after the server, engine and clock, so it is destroyed before them.
    std::unique_ptr<QalbentaApp> app;
    // Both belong to the app's widget tree and are only borrowed here.
    LayerStack *stack = nullptr;
    MainNavigationShell *shell = nullptr;
    // A member rather than a loop variable, so that trace can number its lines.
    int step = 0;
    QString last;
    std::deque<QString> recent;
    QString lostEscape;
    QString outlived;
};

TEST_F(RandomWalkTest, SurvivesAndAlwaysFindsItsWayBackToTheShell) {
    // The first way back comes after step 10 to 49, and each later one 10 to 49 steps after the
    // last.
    int nextRecovery = 10 + pick(40);
    for (step = 0; step < steps && !HasFatalFailure(); ++step) {
        // Taken before the action, as checkOwnership needs the layers as they stood then.
        const std::vector<OpenLayer> before = layers();
        // The bounds are running totals out of 100: click 40, key 20, wheel 7, resize 5, back 10,
        // tab 7, click and leave 5, let run 4, midnight 2. In 200 steps that makes about 80 clicks
        // and 4 midnights.
        const int roll = pick(100);
        if (roll < 40)
            click();
        else if (roll < 60)
            key();
        else if (roll < 67)
            wheel();
        else if (roll < 72)
            resize();
        else if (roll < 82)
            back();
        else if (roll < 89)
            tab();
        else if (roll < 94)
            clickThenLeave();
        else if (roll < 98)
            letRun();
        else
            midnight();
        // Closed layers must be gone before the check below, or one still waiting for its deletion
        // could pass for open.
        settle();
        // As a desktop would once a stray window has gone.
        if (QApplication::activeWindow() != app.get()) {
            app->activateWindow();
            settle();
        }
        if (tracing)
            std::fprintf(stderr, "  now %s\n", qPrintable(describe(layers())));
        checkOwnership(before, layers());
        if (step == nextRecovery) {
            trace(QStringLiteral("back to the shell"));
            // Fatal, since a walk stuck under a layer would only repeat the same failure.
            ASSERT_TRUE(backToShell()) << "seed " << seed << ", step " << step << ": stuck under "
                                       << describe(layers()).toStdString();
            nextRecovery = step + 10 + pick(40);
        }
    }
    trace(QStringLiteral("back to the shell at the end"));
    // Not fatal, so the three findings gathered on the way are reported as well.
    EXPECT_TRUE(backToShell()) << "seed " << seed << ": stuck under " << describe(layers()).toStdString();
    EXPECT_TRUE(lostEscape.isEmpty()) << lostEscape.toStdString();
    EXPECT_TRUE(outlived.isEmpty()) << outlived.toStdString();
    EXPECT_TRUE(strays.first.isEmpty()) << strays.first.toStdString();
    if (HasFailure())
        std::fprintf(stderr, "replay with QALBENTA_SEED=%u QALBENTA_WALK_STEPS=%d\n", seed, steps);
}

} // namespace
} // namespace qalbenta
