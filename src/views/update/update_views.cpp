/*
 * Runs the update flow on screen: check, offer, download, and the message at the end. Both the
 * check at launch and the one the user asks for lead to showUpdateDialog, whose update button
 * starts startDownloadAndInstall. The coroutines wait on the service, during which the page, a
 * dialog or sometimes the service can vanish, so widgets are held in weak pointers and tested
 * after each wait. Where the service is held by plain reference, it must outlive the flow. Dialogs
 * need a layer stack around the page; without one they are not opened.
 */
#include "views/update/update_views.h"

#include "core/utils/launch.h"
#include "core/utils/next_change.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/sheets.h"
#include "ui/sweep_bar.h"
#include "ui/text.h"
#include "views/update/update_texts.h"


#include <QEvent>
#include <QTimer>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace qalbenta {
namespace {

using namespace ui;
namespace T = UpdateTexts;

constexpr Icon kUpdateIcon{0xF06B0};
constexpr Icon kDataIcon{0xF1632};

// A closed page is hidden at once and deleted a moment later.
bool shown(const QPointer<QWidget> &page) { return page && page->isVisible(); }

// Scrolls its content once it is taller than the cap.
class CappedScroll : public QScrollArea {
public:
    // Sets up a frameless area that scrolls vertically; the content takes the viewport's width, so
    // its height depends on the width given.
    CappedScroll(QWidget *content, int cap) : cap_(cap) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBar(new ScrollBar);
        viewport()->setAutoFillBackground(false);
        setWidget(content);
        // setWidget fills the content's background; the sheet shows through.
        content->setAutoFillBackground(false);
        // Tells the surrounding layout to ask heightForWidth, so that short content gets a short
        // area and not a fixed one.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override {
        const QWidget *content = widget();
        // Content that cannot tell its height from a width answers with its size hint. With a cap
        // of 180, content of 130 gets 130 and content of 400 gets 180 and scrolls.
        const int h = content->hasHeightForWidth() ? content->heightForWidth(w) : content->sizeHint().height();
        return std::min(h, cap_);
    }
    [[nodiscard]] QSize sizeHint() const override { return {320, heightForWidth(320)}; }

private:
    int cap_;
};

Panel *dialogPanel(QWidget *content, const QString &name) {
    auto *panel = (new Panel(content))->fill(&Palette::surface)->radius(20)->padding(space::xl);
    panel->setAccessibleName(name);
    return panel;
}

// A dialog with an icon, a title, a message and one button that closes it.
void showNotice(QWidget *page, Icon icon, ColorRole iconRole, const QString &title, const QString &message,
                const QString &buttonLabel) {
    // Looked up before anything is built, as widgets made without a stack would have no owner.
    LayerStack *stack = LayerStack::of(page);
    if (!stack)
        return;
    auto *close = new Button(buttonLabel);
    auto *heading = text(title, Type::Headline);
    heading->setAlignment(Qt::AlignHCenter);
    auto *body = text(message, Type::Body, &Palette::textMuted);
    body->setAlignment(Qt::AlignHCenter);
    auto *panel = dialogPanel(Column{
                                  aligned(new IconView(icon, 56, iconRole), Qt::AlignHCenter),
                                  heading,
                                  body,
                                  gap(space::s),
                                  close,
                              }
                                  .spacing(space::m),
                              title);
    QPointer<QWidget> guard = panel;
    // The panel is the connection's context, so the handler goes away together with the dialog.
    QObject::connect(close, &QAbstractButton::clicked, panel, [stack, guard] {
        if (guard)
            stack->close(guard);
    });
    stack->push(panel, LayerStack::Kind::Dialog);
}

void showUpToDate(QWidget *page) {
    showNotice(page, Icon::CheckCircle, &Palette::primaryText, T::kUpToDateTitle, T::upToDateMessage(),
               T::kUpToDateButton);
}

void showCheckFailed(QWidget *page) {
    showNotice(page, Icon::InformationOutline, &Palette::danger, T::kCheckFailedTitle, T::kCheckFailed, T::kClose);
}

// Redrawn from the service's download state at every announcement.
QWidget *openProgressDialog(QWidget *page, UpdateService &service, const QString &version) {
    LayerStack *stack = LayerStack::of(page);
    // A null result is allowed: the download then runs without a dialog, and closeLayer accepts
    // the null later.
    if (!stack)
        return nullptr;
    auto *bar = new ProgressBar(8);
    auto *sweep = new SweepBar;
    auto *percent = text(T::percentText(0), Type::BodyStrong);
    auto *sizes = text(QString(), Type::Caption, &Palette::textMuted);
    sizes->setAlignment(Qt::AlignRight);
    auto *cancel = new Button(T::kCancel, std::nullopt, Button::Style::Plain);
    cancel->setTone({&Palette::danger, &Palette::danger});

    auto *panel = dialogPanel(Column{
                                  Row{new IconView(Icon::Download, 24, &Palette::primaryText),
                                      stretch(text(T::kDownloadTitle, Type::Headline))}
                                      .spacing(space::s),
                                  text(T::downloadingLine(version), Type::Body, &Palette::textMuted),
                                  bar,
                                  sweep,
                                  Row{percent, stretch(sizes)},
                                  aligned(cancel, Qt::AlignRight),
                              }
                                  .spacing(space::m),
                              T::kDownloadTitle);
    // At progress 0 the sweep stands in for the bar; from the first measurable progress the two
    // swap. A progress of 0.25 hides the sweep and shows the bar at a quarter with "25%". The
    // captured widgets sit in the same panel as the bar.
    bind(bar, watch(&service, &UpdateService::downloadState), [=](ProgressBar *b, const DownloadState &d) {
        b->setValue(d.progress);
        b->setVisible(d.progress > 0);
        sweep->setVisible(d.progress <= 0);
        percent->setText(T::percentText(d.progress));
        sizes->setText(T::transferText(d.received, d.total));
    });
    QPointer<QWidget> guard = panel;
    QPointer<QWidget> owner = page;
    // Cancelling is handled completely here: stop the download, close the dialog, tell the user.
    // The waiting coroutine therefore does nothing more when it sees the cancelled outcome.
    QObject::connect(cancel, &QAbstractButton::clicked, panel, [stack, guard, owner, &service] {
        service.cancelDownload();
        if (guard)
            stack->close(guard);
        if (owner)
            showSnackBar(owner, T::kCancelled, 4000);
    });
    stack->push(panel, LayerStack::Kind::Dialog);
    // Dismissing the dialog some other way would leave the download running out of sight, so it is
    // closed by Cancel or when the download ends.
    stack->setDismissible(panel, false);
    return panel;
}

// Accepts a layer that was never opened or is already deleted, and finds the stack afresh from the
// layer itself.
void closeLayer(const QPointer<QWidget> &layer) {
    if (!layer)
        return;
    if (LayerStack *stack = LayerStack::of(layer))
        stack->close(layer);
}

// Runs its action once, the next time the watched widget is shown.
class ShowOnce : public QObject {
public:
    // The watched widget is the parent, so a page deleted before it is shown again takes the
    // waiting action with it.
    ShowOnce(QWidget *watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // An emptied action makes a further show event harmless until this object is deleted.
        if (event->type() == QEvent::Show && action_) {
            watched->removeEventFilter(this);
            // After the show has been delivered, so the sheet opens over a laid-out page.
            QTimer::singleShot(0, watched, std::exchange(action_, {}));
            // Deletion is deferred because this object's own method is still running. The action
            // has already moved into the timer, which has the page as its context and so drops it
            // if the page dies first.
            deleteLater();
        }
        // The event is only observed; the page still receives it.
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

// The quiet check: a standard exception or the lack of an update ends it without any message,
// since the user did not ask for it.
QCoro::Task<void> checkUpdateOnLaunch(QWidget *page, UpdateService &service) {
    const QPointer<QWidget> guard = page;
    std::optional<AppUpdateInfo> update;
    try {
        auto check = service.checkUpdate(false);
        update = (co_await std::move(check)).update;
    } catch (const std::exception &) {
        co_return;
    }
    // The page may have been deleted during the wait, even when an update was found.
    if (!update || !guard)
        co_return;
    if (guard->isVisible()) {
        showUpdateDialog(guard, service, *update);
        co_return;
    }
    // The check time is stored already, so an offer dropped now would wait a
    // day: it waits for the page instead.
    const QPointer<UpdateService> alive = &service;
    // The update is copied into the action because this coroutine, and its local, are gone by the
    // time the page is shown.
    new ShowOnce(guard, [guard, alive, info = *update] {
        if (guard && alive)
            showUpdateDialog(guard, *alive, info);
    });
}

// The check the user asked for: unlike the one at launch, it answers with a dialog even when there
// is no update, provided the page is still shown.
QCoro::Task<void> promptUpdateCheck(QWidget *page, UpdateService &service) {
    using Status = UpdateCheckResult::Status;
    const QPointer<QWidget> guard = page;
    const QPointer<UpdateService> alive = &service;
    showSnackBar(page, T::kChecking, 2000);
    auto check = service.checkUpdate(true);
    UpdateCheckResult result = co_await std::move(check);
    // A check already running answers for this one too.
    if (result.status == Status::Busy) {
        // An announcement need not mean that the check is over, so the state is read again after
        // each one. The service is tested first, as it can disappear during the wait.
        while (alive && alive->isChecking())
            co_await nextChange(alive.data());
        if (!alive)
            co_return;
        // Replaces the busy answer with the result of the check that was running.
        result = alive->lastCheck();
    }
    // An answer for a page that is closed or hidden is dropped.
    if (!shown(guard) || !alive)
        co_return;
    // The answer is here: "checking" no longer stands under it.
    if (auto *stack = LayerStack::of(guard))
        stack->dismissSnackBar(T::kChecking);
    switch (result.status) {
    case Status::UpdateAvailable:
        // Dereferences the update without a test, so this status must come with one.
        showUpdateDialog(guard, service, *result.update);
        break;
    case Status::Unreachable:
        showCheckFailed(guard);
        break;
    case Status::UpToDate:
    case Status::Throttled:
    case Status::Busy:
        showUpToDate(guard);
        break;
    }
}

void showUpdateDialog(QWidget *page, UpdateService &service, const AppUpdateInfo &info) {
    if (!LayerStack::of(page))
        return;
    // Builds one row with a check mark for each changelog line; an empty changelog leaves an empty
    // area under the heading.
    auto *lines = new QWidget;
    auto *linesBox = new QVBoxLayout(lines);
    linesBox->setContentsMargins(0, 0, space::s, 0);
    linesBox->setSpacing(space::s);
    for (const QString &line : info.changelog) {
        linesBox->addWidget(Row{aligned(new IconView(Icon::CheckCircle, 16, &Palette::primaryText), Qt::AlignTop),
                                stretch(text(line, Type::Body))}
                                .spacing(space::s));
    }

    auto *title = text(info.title, Type::Title);
    auto *later = new Button(T::kLater, std::nullopt, Button::Style::Outlined);
    auto *now = new Button(T::kUpdateNow, Icon::Download);
    // The changelog is capped at a height of 180, so a long one scrolls and does not stretch the
    // sheet. The buttons share their row 1 to 2, with the wider part going to the update button.
    QWidget *content = Column{
        Row{new IconBadge(kUpdateIcon, 48),
            stretch(Column{title, text(T::versionLine(info.version), Type::Caption, &Palette::textMuted)}.spacing(
                space::xs))}
            .spacing(space::m),
        (new Panel(Row{aligned(new IconView(kDataIcon, 22, &Palette::goldText), Qt::AlignTop),
                       stretch(Column{text(T::sizeLine(info.apkSize), Type::BodyStrong),
                                      text(T::kSizeNote, Type::Caption, &Palette::textMuted)}
                                   .spacing(space::xs))}
                       .spacing(space::m)))
            ->fill(&Palette::goldTint)
            ->border(&Palette::secondary, 1, 120)
            ->radius(14)
            ->padding(space::m),
        text(T::kChangelogHeading, Type::BodyStrong),
        new CappedScroll(lines, 180),
        Row{stretch(later, 1), stretch(now, 2)}.spacing(space::m),
    }
                             .spacing(space::l);
    content->setAccessibleName(info.title);

    const QPointer<QWidget> owner = page;
    const QPointer<QWidget> sheet = content;
    // Closes the content's parent, because the layer on the stack is the widget the sheet wraps
    // around this content, not the content itself.
    auto closeSheet = [sheet] {
        if (sheet)
            if (LayerStack *stack = LayerStack::of(sheet))
                stack->close(sheet->parentWidget());
    };
    QObject::connect(later, &QAbstractButton::clicked, content, closeSheet);
    // The info is captured by value, as the caller's object may be gone at the click. The sheet
    // closes first so that the progress dialog does not open over it, and the download is tied to
    // the page, which outlasts the sheet.
    QObject::connect(now, &QAbstractButton::clicked, content, [closeSheet, owner, &service, info] {
        closeSheet();
        if (owner)
            launch(startDownloadAndInstall(owner, service, info), "Update download:");
    });
    showSheet(page, content);
}

// Takes the info by value because the coroutine runs on after its caller has returned.
QCoro::Task<void> startDownloadAndInstall(QWidget *page, UpdateService &service, AppUpdateInfo info) {
    using Outcome = DownloadResult::Outcome;
    const QPointer<QWidget> guard = page;
    // A second request during a download ends here, before another progress dialog can open.
    if (service.isDownloading())
        co_return;
    // Decided before any dialog or transfer, so an update that cannot be authorised costs no data.
    if (!info.canAuthoriseInstall()) {
        if (shown(guard))
            showSnackBar(guard, T::kUnverifiable, 5000, LayerStack::SnackBarTone::Error);
        co_return;
    }
    // Must come before the next statement, which moves the info away while its version is still
    // needed here. The weak pointer allows for Cancel closing the dialog during the wait.
    const QPointer<QWidget> dialog = openProgressDialog(page, service, info.version);
    auto download = service.downloadAndInstall(std::move(info));
    const DownloadResult result = co_await std::move(download);
    // The Cancel button has already closed the dialog and shown its message.
    if (result.outcome == Outcome::Cancelled)
        co_return;
    // Done before the page is tested: the dialog cannot be dismissed by hand and would otherwise
    // stay behind when the page is hidden.
    closeLayer(dialog);
    if (!shown(guard))
        co_return;
    const auto refuse = [&guard](const QString &message) {
        showSnackBar(guard, message, 5000, LayerStack::SnackBarTone::Error);
    };
    switch (result.outcome) {
    case Outcome::Started:
        showSnackBar(guard, T::kDownloaded, 4000, LayerStack::SnackBarTone::Brand);
        break;
    case Outcome::Unverifiable:
        refuse(T::kUnverifiable);
        break;
    case Outcome::TooSmall:
        refuse(T::kTooSmall);
        break;
    case Outcome::DigestMismatch:
        refuse(T::kDigestMismatch);
        break;
    case Outcome::StartFailed:
        // The file has been kept, so the message carries its path.
        refuse(T::startFailedText(result.path));
        break;
    case Outcome::Failed:
        refuse(T::failedText(result.error));
        break;
    // Cancelled has returned above and is listed to complete the switch; Busy ends without a
    // message.
    case Outcome::Cancelled:
    case Outcome::Busy:
        break;
    }
}

} // namespace qalbenta
