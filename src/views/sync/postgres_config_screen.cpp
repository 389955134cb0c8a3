/*
 * Builds the page that shows the state of note syncing and lets the user start a sync, test the
 * connection, switch automatic syncing and clear the log. The widgets keep no state of their own:
 * each binding watches a provider and redraws its widget from what the provider reports. Clicks go
 * the other way, into the providers, and their visible effect comes back through those bindings.
 * The two coroutines at the top outlive the click that starts them and may outlive the page, so
 * they check it again before reporting a result.
 */
#include "views/sync/postgres_config_screen.h"

#include "core/utils/launch.h"
#include "providers/notes_provider.h"
#include "providers/sync_provider.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/scroll_page.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "views/sync/sync_texts.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QPointer>
#include <QScrollArea>

namespace qalbenta {
namespace {

using namespace ui;
namespace T = SyncTexts;

constexpr int kLogPanelHeight = 280;

// The page is held weakly because it can be closed and deleted while the sync runs. The providers
// are plain pointers and must outlive the whole run.
QCoro::Task<void> runSync(QPointer<QWidget> page, SyncProvider *sync, NotesProvider *notes) {
    // Captures the notes provider and not the page, so a reload asked for after the page has
    // closed still works.
    std::function<void()> reload = [notes] { launch(notes->loadNotes(), "Error loading notes:"); };
    const SyncResult result = co_await sync->triggerSync(std::move(reload));
    // The sync itself is finished by now; a page that is gone or hidden merely loses the message.
    if (!page || !page->isVisible())
        co_return;
    showSnackBar(page, result.message, T::kDefaultSnackBarMs,
                 result.success ? LayerStack::SnackBarTone::Brand : LayerStack::SnackBarTone::Error);
}

QCoro::Task<void> runTest(QPointer<QWidget> page, SyncProvider *sync) {
    // The outcome is a plain yes or no, so the text comes from two fixed lines, unlike a sync,
    // which brings its own message.
    const bool ok = co_await sync->testConnection();
    if (!page || !page->isVisible())
        co_return;
    showSnackBar(page, ok ? T::kTestSucceeded : T::kTestFailed, T::kDefaultSnackBarMs,
                 ok ? LayerStack::SnackBarTone::Brand : LayerStack::SnackBarTone::Error);
}

Panel *card(QWidget *content) {
    return (new Panel(content))->fill(&Palette::card)->border(&Palette::border)->radius(16)->padding(space::l);
}

} // namespace

// Stores references to both providers, which the bindings and click handlers go on using, so both
// must outlive the page.
PostgresConfigScreen::PostgresConfigScreen(SyncProvider &sync, NotesProvider &notes, QWidget *parent)
    : Surface(&Palette::background, parent), sync_(sync), notes_(notes) {
    setAccessibleName(T::kTitle);
    auto *clear = new IconButton(Icon::DeleteSweep, T::kClearLog);
    // Clearing empties the log, which this binding sees, so the button disables itself after a
    // click without the handler doing it.
    bind(clear, watch(&sync_, [](const SyncProvider &s) { return !s.syncLogs().isEmpty(); }),
         [](IconButton *b, bool any) { b->setEnabled(any); });
    connect(clear, &QAbstractButton::clicked, this, [this] {
        sync_.clearLogs();
        showSnackBar(this, T::kLogCleared, T::kClearedSnackBarMs);
    });

    QWidget *body = scrollPage(Column{
        buildStatusCard(),
        buildSyncButton(),
        buildTestButton(),
        buildAutoSyncRow(),
        buildLog(),
    }
                                   .spacing(space::l)
                                   .margins(space::l));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pageBar(this, T::kTitle, {clear}));
    layout->addWidget(body, 1);
}

QWidget *PostgresConfigScreen::buildStatusCard() {
    auto *pendingIcon = new IconView(Icon::CheckCircle, 22, &Palette::primaryText);
    auto *pending = text(T::kAllSynced, Type::Body);
    // A guest's count is always 0: nothing of theirs is synced, so no check.
    auto pendingOrGuest = [](const NotesProvider &n) {
        // -1 marks a guest, or an account without an email, and keeps that case apart from a true
        // count of 0.
        return n.isLoggedIn() && !n.currentEmail().isEmpty() ? n.pendingSyncCount() : -1;
    };
    // One number drives icon, colours and text together. For example, -1 gives the account icon in
    // a muted colour, 0 the check mark, and 3 the timer with both icon and text in the warning
    // colour.
    bind(pending, watch(&notes_, pendingOrGuest), [pendingIcon](Text *t, int count) {
        pendingIcon->setIcon(count < 0 ? Icon::AccountOutline : count > 0 ? Icon::TimerSand : Icon::CheckCircle);
        pendingIcon->setColorRole(count < 0   ? &Palette::textMuted
                                  : count > 0 ? &Palette::warningText
                                              : &Palette::primaryText);
        t->setColorRole(count > 0 ? &Palette::warningText : &Palette::text);
        // The marker is split up again here: -1 becomes pending 0 and not signed in, while 3
        // becomes pending 3 and signed in.
        t->setText(T::pendingLine(std::max(count, 0), count >= 0));
    });
    auto *last = text(T::kNeverSynced, Type::Body, &Palette::textMuted);
    bind(last, watch(&sync_, [](const SyncProvider &s) { return T::lastSyncLine(s.config().lastSyncTime); }),
         [](Text *t, const QString &line) { t->setText(line); });

    return card(Column{
        text(T::kStatusTitle, Type::Title),
        Row{aligned(pendingIcon, Qt::AlignVCenter), stretch(pending)}.spacing(space::m),
        Row{aligned(new IconView(Icon::History, 22, &Palette::textMuted), Qt::AlignVCenter), stretch(last)}
            .spacing(space::m),
    }
                    .spacing(space::m));
}

QWidget *PostgresConfigScreen::buildSyncButton() {
    auto *button = new Button(T::kSyncNow, Icon::Sync, Button::Style::Filled);
    // Label and busy look follow the provider and not the click, so a sync begun elsewhere shows
    // here as well, and reopening the page during a sync finds the right state.
    bind(button, watch(&sync_, &SyncProvider::isSyncing), [](Button *b, bool busy) {
        b->setLabel(busy ? T::kSyncing : T::kSyncNow);
        b->setBusy(busy);
    });
    // The page pointer turns into the coroutine's weak pointer at the call, so nothing in the
    // running task keeps a bare pointer to the page.
    connect(button, &QAbstractButton::clicked, this,
            [this] { launch(runSync(this, &sync_, &notes_), "Error syncing notes:"); });
    return button;
}

QWidget *PostgresConfigScreen::buildTestButton() {
    auto *button = new Button(T::kTest, Icon::LanConnect, Button::Style::Outlined);
    bind(button, watch(&sync_, &SyncProvider::isTesting), [](Button *b, bool busy) { b->setBusy(busy); });
    connect(button, &QAbstractButton::clicked, this,
            [this] { launch(runTest(this, &sync_), "Error testing the connection:"); });
    return button;
}

QWidget *PostgresConfigScreen::buildAutoSyncRow() {
    auto *toggle = new Switch(T::kAutoSync);
    bind(toggle, watch(&sync_, [](const SyncProvider &s) { return s.config().autoSync; }),
         [](Switch *s, bool on) { s->setChecked(on); });
    // Saving builds on the settings in force: before the stored ones are in,
    // that would write the deployment's defaults over them.
    bind(toggle, watch(&sync_, &SyncProvider::isConfigLoaded), [](Switch *s, bool loaded) { s->setEnabled(loaded); });
    // Works on a copy of the current settings and changes one field, so the connection settings
    // are saved again as they were.
    connect(toggle, &Toggle::toggleRequested, this, [this](bool on) {
        PostgresConfig next = sync_.config();
        next.autoSync = on;
        launch(sync_.saveConfig(next), "Error saving postgres config:");
    });
    return card(Row{
        stretch(Column{text(T::kAutoSync, Type::BodyStrong), text(T::kAutoSyncHint, Type::Caption, &Palette::textMuted)}
                    .spacing(2)),
        aligned(toggle, Qt::AlignVCenter),
    }
                    .spacing(space::m));
}

QWidget *PostgresConfigScreen::buildLog() {
    auto *count = text(T::entriesLine(0), Type::Caption, &Palette::textMuted);
    // The count, the panel text and the clear button all derive from the same log list, so they
    // cannot drift apart.
    bind(count, watch(&sync_, [](const SyncProvider &s) { return static_cast<int>(s.syncLogs().size()); }),
         [](Text *t, int lines) { t->setText(T::entriesLine(lines)); });

    auto *lines = new Text(T::logPanelText({}));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    lines->setTextFont(mono);
    lines->setLineHeight(1.5);
    lines->setColorRole(&Palette::dialInk);
    bind(lines, watch(&sync_, &SyncProvider::syncLogs),
         [](Text *t, const QStringList &logs) { t->setText(T::logPanelText(logs)); });

    auto *inner = new QWidget;
    auto *innerBox = new QVBoxLayout(inner);
    innerBox->setContentsMargins(space::m, space::m, space::m, space::m);
    innerBox->addWidget(lines);
    // Takes up the spare height, keeping a short log at the top of the panel.
    innerBox->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which the missing horizontal bar relies on.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ScrollBar);
    scroll->setWidget(inner);
    // The panel paints the dark surface; the scroll area would cover it.
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which switches the content's background filling on.
    inner->setAutoFillBackground(false);
    auto *panel = (new Panel(scroll))->fill(&Palette::dialFaceInner)->border(&Palette::dialFace)->radius(12)->padding(0);
    // The fixed height makes a growing log scroll inside the panel instead of lengthening the
    // page.
    panel->setFixedHeight(kLogPanelHeight);

    return Column{
        Row{aligned(text(T::kLogTitle, Type::BodyStrong), Qt::AlignVCenter), flex(), aligned(count, Qt::AlignVCenter)},
        panel,
        flex(),
    }
        .spacing(space::s);
}

void openPostgresConfigScreen(QWidget *from, SyncProvider &sync, NotesProvider &notes) {
    // The page is created only once a stack is found; without one the call does nothing.
    if (auto *stack = LayerStack::of(from))
        stack->push(new PostgresConfigScreen(sync, notes), LayerStack::Kind::Page);
}

} // namespace qalbenta
