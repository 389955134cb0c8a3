/*
 * Builds the account sheet's content: a profile card, a row on the state of syncing, and buttons
 * to sign in or log out. Its parts are bound to the providers, so they follow a change of account
 * or sync while the sheet is open. The sync row is the involved one, since its look is worked out
 * from three providers. Actions that go on after the sheet closes take hold of the layer stack
 * beforehand and check that it still exists.
 */
#include "views/home/account_sheet.h"

#include "core/utils/launch.h"
#include "providers/auth_provider.h"
#include "providers/notes_provider.h"
#include "providers/sync_provider.h"
#include "ui/avatar.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "views/home/home_texts.h"

#include <QBoxLayout>
#include <QPointer>

namespace qalbenta {

using namespace ui;

namespace {

// The larger avatar of the profile card: the brand's green inside a gold
// ring once signed in.
Avatar *profileAvatar(AuthProvider &auth) {
    auto *avatar = new Avatar(56);
    QFont f = typeface(Type::Title);
    f.setBold(true);
    avatar->setFont(f);
    // Captures the provider by reference, so the provider must outlive the avatar.
    auto show = [&auth](Avatar *a) {
        const bool in = auth.isLoggedIn();
        a->setInitials(auth.initials());
        a->setAccessibleName(auth.initials());
        a->setTone({in ? &Palette::primary : &Palette::textMuted, &Palette::onPrimary});
        a->setRing(in ? &Palette::secondary : &Palette::border);
    };
    // This covers later changes; the direct call after it fills in the state at the time of
    // opening.
    onChange(avatar, &auth, show);
    show(avatar);
    return avatar;
}

// The declined or failed outcome is the sync state's own business.
QCoro::Task<void> syncQuietly(SyncProvider *sync) {
    co_await sync->triggerSyncSilently();
}

// Everything the sync row shows, as one comparable value. Both fields count in the comparison, so
// 3 waiting notes and 2 waiting notes are different looks although the state is Pending in both.
struct SyncLook {
    HomeTexts::SyncState state;
    int pending;
    bool operator==(const SyncLook &) const = default;
};

ColorRole syncRole(HomeTexts::SyncState state) {
    switch (state) {
    case HomeTexts::SyncState::Syncing:
        return &Palette::mailBlue;
    case HomeTexts::SyncState::Synced:
        return &Palette::primaryText;
    case HomeTexts::SyncState::Pending:
        return &Palette::warningText;
    case HomeTexts::SyncState::Guest:
        break;
    }
    // Guests end up here, as would any value outside the enumerators.
    return &Palette::textMuted;
}

Icon syncIcon(HomeTexts::SyncState state) {
    switch (state) {
    case HomeTexts::SyncState::Synced:
        return Icon::CheckCircle;
    case HomeTexts::SyncState::Pending:
        return Icon::CloudUpload;
    default:
        // Syncing and Guest share the information icon, but applySync hides the mark while a sync
        // runs, so in practice only guests see it.
        break;
    }
    return Icon::InformationOutline;
}

} // namespace

// The providers are held by reference, here and inside the bindings, so all three must outlive the
// sheet. The notes provider has no member of its own and is reached only through the lambdas
// below.
AccountSheet::AccountSheet(AuthProvider &auth, SyncProvider &sync, NotesProvider &notes,
                           std::function<void(QWidget *from)> openSignIn, QWidget *parent)
    : QWidget(parent), auth_(auth), sync_(sync), openSignIn_(std::move(openSignIn)) {
    setAccessibleName(QStringLiteral("Akun Qalbenta"));
    auto *closeButton = new IconButton(Icon::Close, QStringLiteral("Tutup"));
    connect(closeButton, &QAbstractButton::clicked, this, &AccountSheet::close);

    auto *name = new Text({}, Type::Title);
    name->setMaxLines(2);
    auto *subtitle = new Text({}, Type::Caption);
    subtitle->setColorRole(&Palette::textMuted);
    subtitle->setMaxLines(1);
    // Starts with neither label nor tone; the binding on the login state supplies both.
    auto *badge = new Chip({}, std::nullopt, {});
    bind(name, watch(&auth_, &AuthProvider::displayName), [](Text *t, const QString &s) { t->setText(s); });
    bind(subtitle,
         watch(&auth_,
               [](const AuthProvider &a) {
                   return a.isLoggedIn() ? a.email() : QStringLiteral("Mode Tamu (Belum Terhubung)");
               }),
         [](Text *t, const QString &s) { t->setText(s); });
    bind(badge, watch(&auth_, &AuthProvider::isLoggedIn), [](Chip *c, bool in) {
        c->setLabel(in ? QStringLiteral("Akun Aktif") : QStringLiteral("Tamu"));
        // The spoken name is set along with the label, so that the two change together.
        c->setAccessibleName(in ? QStringLiteral("Akun Aktif") : QStringLiteral("Tamu"));
        c->setTone(in ? Tone{&Palette::tint, &Palette::primaryText} : Tone{&Palette::idleTint, &Palette::textMuted});
    });
    QWidget *profile =
        (new Panel(Row{aligned(profileAvatar(auth_), Qt::AlignVCenter),
                       aligned(stretch(Column{name, subtitle, aligned(badge, Qt::AlignLeft)}.spacing(space::xs)),
                               Qt::AlignVCenter)}
                       .spacing(space::l)))
            ->fill(&Palette::surface)
            ->radius(16)
            ->padding(space::l);

    // The sync row says only what is true: a running sync, notes in the
    // cloud, notes still waiting, or a guest whose notes stay here.
    auto *spinner = new Spinner(18);
    auto *mark = new IconView(Icon::CheckCircle, 20, &Palette::primaryText);
    auto *syncText = new Text({}, Type::BodyStrong);
    syncText->setMaxLines(2);
    auto *syncNow = new Button(QStringLiteral("Sinkronkan"), Icon::Sync, Button::Style::Plain);
    syncNow->setCompact(true);
    // The captures refer to the providers themselves, not to the constructor's parameters, so
    // copies of this lambda still work after the constructor has returned.
    auto readSync = [&notes, &auth](const SyncProvider &s) {
        // Read once and used twice, so the state and the number shown always come from the same
        // count.
        const int pending = notes.pendingSyncCount();
        return SyncLook{HomeTexts::syncState(auth.isLoggedIn(), s.isSyncing(), pending), pending};
    };
    connect(syncNow, &QAbstractButton::clicked, this, [this] {
        // The coroutine is given the provider and nothing of the sheet, so it does not depend on
        // the sheet staying open. It is not waited for: the message below appears at the start,
        // and the result shows up through the row.
        launch(syncQuietly(&sync_), "Silent sync:");
        showSnackBar(this, QStringLiteral("Menyinkronkan data ke cloud..."), 1000);
    });
    Panel *syncRow = (new Panel(Row{aligned(spinner, Qt::AlignVCenter), aligned(mark, Qt::AlignVCenter),
                                    aligned(stretch(syncText), Qt::AlignVCenter), aligned(syncNow, Qt::AlignVCenter)}
                                    .spacing(space::s)))
                         ->fill(&Palette::card)
                         ->radius(14)
                         ->padding(space::m, space::s);
    // Bound on the row, so that every part it shows or hides is already inside it.
    auto applySync = [spinner, mark, syncNow, syncText](Panel *, const SyncLook &look) {
        // While a sync runs, the spinner replaces the mark and the button disappears, so a second
        // run cannot be started from this row. With 3 notes pending and no sync running, the mark
        // is the upload cloud in the warning colour, the button is back, and the 3 goes into the
        // text.
        const bool running = look.state == HomeTexts::SyncState::Syncing;
        spinner->setVisible(running);
        mark->setVisible(!running);
        mark->setIcon(syncIcon(look.state));
        mark->setColorRole(syncRole(look.state));
        syncNow->setVisible(!running);
        syncText->setColorRole(syncRole(look.state));
        syncText->setText(HomeTexts::syncText(look.state, look.pending));
    };
    // Covers changes of the sync provider; the two handlers after it run the same pair of
    // functions, so the row looks the same whichever provider moved.
    bind(syncRow, watch(&sync_, readSync), applySync);
    // The pending count and the account live elsewhere; they move the row too.
    onChange(syncRow, &notes, [this, readSync, applySync](Panel *row) { applySync(row, readSync(sync_)); });
    onChange(syncRow, &auth_, [this, readSync, applySync](Panel *row) { applySync(row, readSync(sync_)); });

    auto *main = new Button({}, Icon::Google);
    // One button serves both cases: only its label depends on the login state, and a click takes
    // the same path.
    bind(main, watch(&auth_, &AuthProvider::isLoggedIn), [](Button *b, bool in) {
        b->setLabel(in ? QStringLiteral("Ganti Akun Google") : QStringLiteral("Masuk dengan Akun Google"));
    });
    connect(main, &QAbstractButton::clicked, this, [this] {
        // The dialog opens over the page once the sheet is gone.
        QPointer<LayerStack> host = LayerStack::of(this);
        // A local copy, so that the call after close() does not rely on the sheet's own member.
        auto open = openSignIn_;
        close();
        // The guarded pointer turns null if the stack has been destroyed meanwhile, and an empty
        // std::function would throw when called, so both are checked.
        if (host && open)
            open(host);
    });
    auto *leave = new Button(QStringLiteral("Keluar dari Akun (Logout)"), Icon::ArrowRight, Button::Style::Outlined);
    leave->setTone({&Palette::danger, &Palette::danger});
    // Guests have no account to leave, so they do not see this button.
    bind(leave, watch(&auth_, &AuthProvider::isLoggedIn), [](Button *b, bool in) { b->setVisible(in); });
    connect(leave, &QAbstractButton::clicked, this, &AccountSheet::logout);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        Column{Row{aligned(new IconView(Icon::ShieldAccount, 24, &Palette::primaryText), Qt::AlignVCenter),
                   aligned(stretch(text(QStringLiteral("Akun Qalbenta"), Type::Title)), Qt::AlignVCenter),
                   aligned(closeButton, Qt::AlignVCenter)}
                   .spacing(space::s),
               profile, syncRow, gap(space::xs), main, leave}
            .spacing(space::m));
}

void AccountSheet::close() {
    // The sheet's frame is this content's parent.
    if (LayerStack *stack = LayerStack::of(this))
        stack->close(parentWidget());
}

void AccountSheet::logout() {
    // Looked up before closing, while the sheet is still inside the stack; the message at the end
    // needs it.
    QPointer<LayerStack> stack = LayerStack::of(this);
    close();
    auth_.logout();
    // Shown through the stack rather than from the sheet, which is already closing by then.
    if (stack)
        stack->showSnackBar(QStringLiteral("Anda telah keluar dari akun."), 4000);
}

void showAccountSheet(QWidget *from, AuthProvider &auth, SyncProvider &sync, NotesProvider &notes,
                      std::function<void(QWidget *from)> openSignIn) {
    // The sheet is created without a parent and gets its frame from showSheet; close() relies on
    // that frame being its direct parent.
    showSheet(from, new AccountSheet(auth, sync, notes, std::move(openSignIn)));
}

} // namespace qalbenta
