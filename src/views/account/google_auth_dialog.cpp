/*
 * Puts up the sign-in dialog and carries its result into the account store. show() pushes a
 * SignInDialog onto the context's layer stack and waits on a promise that closeDialog() or the
 * destructor finishes. The browser, mailed-code and browser-code routes are coroutines that set
 * flags and optional messages, redraw through refresh(), and hand a result to completeLogin(),
 * which switches the account, starts a sync and closes the dialog. After a wait they test their
 * lifetime token before isOpen(), because isOpen() reads the dialog itself. Saved accounts are
 * listed anew when the auth provider announces a change.
 */
#include "views/account/google_auth_dialog.h"

#include "core/services/google_auth_service.h"
#include "core/utils/launch.h"
#include "providers/auth_provider.h"
#include "providers/sync_provider.h"
#include "ui/avatar.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/surface.h"
#include "ui/surface_button.h"
#include "ui/text.h"
#include "ui/text_field.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "views/account/account_texts.h"

#include <qcoro/qcorofuture.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFuture>
#include <QGuiApplication>
#include <QPointer>
#include <QPromise>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace qalbenta {
namespace {

using namespace ui;
namespace T = AccountTexts;

// How long, in milliseconds, the confirmation after a switch or a sign-in stays up.
constexpr int kSnackBarMs = 4000;

// A field for a six-digit code: large, spaced digits in the middle.
TextField *codeField(const QString &accessibleName, const QString &hint) {
    auto *field = new TextField(accessibleName, hint, FieldFrame::Boxed);
    QFont f = typeface(Type::Headline);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    field->setFont(f);
    field->setAlignment(Qt::AlignCenter);
    field->setMaxLength(6);
    // The hint merely asks an on-screen keyboard for digits; the validator below is what keeps
    // other characters out.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    // Zero to six digits are accepted, so an empty field or "12" is still valid while typing; the
    // code as a whole is checked before sending by bridgeCodeProblem() or otpCodeProblem(). The
    // field is the validator's parent and deletes it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), field));
    field->setMinimumHeight(56);
    return field;
}

// The browser sign-in button: the provider's letter in its blue, then the label.
class ProviderButton : public SurfaceButton {
public:
    // The label is held twice: as the button's own text, which sizeHint() measures, and as a Text
    // child placed in the row.
    explicit ProviderButton(const QString &label)
        : SurfaceButton({.edgeWidth = 1.2, .hoverFill = &Palette::background, .pressedFill = &Palette::border,
                         .inset = 0.5}) {
        setText(label);
        setAccessibleName(label);
        setFont(typeface(Type::Label));
        // The label's own height for its width would otherwise shrink the button.
        setFixedHeight(48);
        auto *name = ui::text(label, Type::Label, &Palette::text, 1);
        // The label and the mark lie over the middle of the button; being transparent to the
        // mouse, they let a press there reach the button.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *mark = new IconView(Icon::Google, 24, &Palette::mailBlue);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(space::m, 0, space::m, 0);
        row->setSpacing(space::s);
        // Equal stretches on both sides keep the mark and label together in the centre at whatever
        // width the button gets.
        row->addStretch(1);
        row->addWidget(mark, 0, Qt::AlignVCenter);
        row->addWidget(name, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }
    // Adds the parts of the row by hand, measured in the button's own font. A label 200 pixels
    // wide asks for 200 + 24 for the mark + 4 = 228, plus the gap and side spacing. A change to
    // the mark's size in the constructor has to be repeated here.
    [[nodiscard]] QSize sizeHint() const override {
        return {QFontMetrics(font()).horizontalAdvance(text()) + 24 + space::s + 2 * space::l + 4, 48};
    }
    // Lets a narrow dialog squeeze the button below the width of its label; the label is held to
    // one line, and the height stays at the fixed 48.
    [[nodiscard]] QSize minimumSizeHint() const override { return {120, 48}; }
};

// A saved account's initials on a disc: brand green for the current one.
Avatar *accountAvatar(const QString &letters, bool current) {
    auto *avatar = new Avatar(40, {current ? &Palette::primary : &Palette::textMuted, &Palette::onPrimary});
    avatar->setInitials(letters);
    // A tap on the disc has to land on the row beneath it, which is what switches the account.
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    return avatar;
}

// One saved account: a tap switches to it; the bin forgets it.
class AccountRow : public SurfaceButton {
public:
    // Whether the account is the current one is fixed when the row is made: face, name weight and
    // check mark do not change later. A switch of account shows because rebuildAccounts() makes
    // new rows.
    AccountRow(const GoogleProfileOption &profile, bool current) : SurfaceButton(faceOf(current)) {
        setAccessibleName(T::accountRowName(profile.name, profile.email));
        // A button keeps its whole width by default; a row gives way and
        // cuts its name and address.
        setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
        auto *name = new Text(profile.name, current ? Type::BodyStrong : Type::Body);
        if (!current) {
            QFont semi = typeface(Type::Body);
            semi.setWeight(QFont::DemiBold);
            name->setTextFont(semi);
        }
        name->setMaxLines(1);
        auto *email = ui::text(profile.email, Type::Caption, &Palette::textMuted, 1);
        auto *texts = static_cast<QWidget *>(Column{name, email}.spacing(2));
        // Taps on the name and address go through to the row. The bin stays a mouse target of its
        // own, so pressing it does not also switch to the account.
        texts->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *check = new IconView(Icon::CheckCircle, 20, &Palette::primaryText);
        check->setVisible(current);
        removeButton = new IconButton(Icon::DeleteOutline, QStringLiteral("Hapus dari perangkat ini"));
        removeButton->setColorRole(&Palette::danger);
        removeButton->setDiameter(36);
        auto *box = new QVBoxLayout(this);
        box->setContentsMargins(space::m, space::s, space::s, space::s);
        box->addWidget(Row{accountAvatar(profile.avatar, current), aligned(stretch(texts), Qt::AlignVCenter),
                           aligned(check, Qt::AlignVCenter), aligned(removeButton, Qt::AlignVCenter)}
                           .spacing(space::m));
    }
    // A button does not take its size from a layout inside it, so these three overrides pass the
    // questions on to the row's layout. Without them the row would not grow with its contents.
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override { return layout()->totalHeightForWidth(w); }
    [[nodiscard]] QSize sizeHint() const override { return layout()->totalSizeHint(); }

    // Public so that rebuildAccounts() can connect it; the row itself has no access to the account
    // store.
    IconButton *removeButton;

private:
    // The current account stands on the green wash; the others lighten under the pointer.
    static Face faceOf(bool current) {
        Face face;
        if (current) {
            face.fill = &Palette::tint;
            face.edge = &Palette::primary;
            face.edgeWidth = 1.5;
        } else {
            face.hoverFill = &Palette::background;
        }
        face.pressedFill = &Palette::border;
        return face;
    }
};

// Starts empty; the waiting box sets its texts once, while the info and error texts are filled by
// refresh().
Text *centred(Type type, ColorRole role) {
    auto *t = new Text({}, type);
    t->setColorRole(role);
    t->setAlignment(Qt::AlignHCenter);
    return t;
}

Text *label(const QString &s) {
    return text(s, Type::Label, &Palette::textMuted);
}

// Gives launch() a task that refers to the sync provider alone, so the dialog may close and go
// while the sync is still running. The provider has to outlive the run.
QCoro::Task<void> syncQuietly(SyncProvider &sync) {
    co_await sync.triggerSyncSilently();
}

// The dialog with its transient state. Nothing here is stored: a closed
// dialog leaves only what the account store was told.
class SignInDialog : public Surface {
public:
    SignInDialog(AccountServices services, std::shared_ptr<QPromise<void>> closed);
    ~SignInDialog() override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The five build functions run once each, in the constructor. They store the widgets that
    // refresh(), rebuildAccounts() and heightForWidth() use later without a null check.
    QWidget *buildTitleRow();
    QWidget *buildAccounts();
    QWidget *buildWaitingBox();
    QWidget *buildOtpBox();
    QWidget *buildBridgeBox();
    void rebuildAccounts();
    void refresh();
    [[nodiscard]] bool isOpen() const { return !closed_; }
    void closeDialog();
    void switchTo(const GoogleProfileOption &profile);
    void completeLogin(const GoogleAuthResult &result);
    QCoro::Task<void> startBrowserSignIn();
    QCoro::Task<void> verifyBridgeCode();
    QCoro::Task<void> sendGmailOtp();
    QCoro::Task<void> verifyGmailOtp();

    // Holds references, so the two providers and the sign-in service have to outlive the dialog.
    AccountServices services_;
    // What the opener waits for.
    std::shared_ptr<QPromise<void>> closedSignal_;
    TextField *emailField_ = nullptr;
    TextField *nameField_ = nullptr;
    TextField *otpField_ = nullptr;
    TextField *bridgeField_ = nullptr;
    // Decides which of two areas is shown: the waiting box while true, the ways to sign in while
    // false.
    bool waitingForBrowser_ = false;
    bool showOtpForm_ = false;
    // Set by the first successful send and not cleared again, so the code entry stays and the send
    // button offers to send once more, even if a later send fails.
    bool otpSent_ = false;
    bool sendingOtp_ = false;
    bool verifyingOtp_ = false;
    // Opened by its toggle and also by starting a browser sign-in; the toggle itself is hidden
    // during the wait.
    bool showBridgeCodeInput_ = false;
    bool verifyingBridgeCode_ = false;
    // No value hides the box; refresh() is what copies these two messages to the screen.
    std::optional<QString> infoMessage_;
    std::optional<QString> errorMessage_;
    // Set first in closeDialog(). The object can still exist after that, so coroutines and the
    // application-state handler check it before they act.
    bool closed_ = false;
    // Until the user scrolls or an answer is shown, the ways to sign in are
    // kept in view, below however many saved accounts.
    bool keepSignInInView_ = true;
    // A sign-in result is applied once per dialog.
    bool applied_ = false;
    // Counts the browser sign-ins of this dialog. After a cancel and a second start it is 2; when
    // the first one then returns empty-handed with its number 1, it leaves the waiting box of the
    // second alone.
    int browserAttempt_ = 0;

    QWidget *titleRow_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *content_ = nullptr;
    QWidget *actionRow_ = nullptr;
    QWidget *accounts_ = nullptr;
    QVBoxLayout *accountRows_ = nullptr;
    QWidget *waitingBox_ = nullptr;
    QWidget *signInArea_ = nullptr;
    Button *formToggle_ = nullptr;
    QWidget *otpBox_ = nullptr;
    Button *sendButton_ = nullptr;
    QWidget *otpEntry_ = nullptr;
    Button *verifyOtpButton_ = nullptr;
    Button *bridgeToggle_ = nullptr;
    QWidget *bridgeBox_ = nullptr;
    Button *verifyBridgeButton_ = nullptr;
    QWidget *infoBox_ = nullptr;
    Text *infoText_ = nullptr;
    QWidget *errorBox_ = nullptr;
    Text *errorText_ = nullptr;
    // Hands out tokens that a coroutine keeps in its own frame, so it can still ask whether the
    // dialog exists after a wait during which the dialog may have been deleted.
    Lifetime lifetime_;
};

SignInDialog::SignInDialog(AccountServices services, std::shared_ptr<QPromise<void>> closed)
    : Surface(&Palette::surface), services_(services), closedSignal_(std::move(closed)) {
    setRadius(20);
    setAccessibleName(QStringLiteral("Masuk / Daftar Akun Gmail"));
    // The four fields are created before the boxes, since buildOtpBox() and buildBridgeBox() place
    // them into their layouts.
    emailField_ = new TextField(QStringLiteral("Alamat Gmail Anda *"), T::kExampleGmail, FieldFrame::Boxed);
    emailField_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    nameField_ =
        new TextField(QStringLiteral("Nama Tampilan (Opsional)"), QStringLiteral("Contoh: Fatimah"), FieldFrame::Boxed);
    otpField_ = codeField(QStringLiteral("Masukkan 6-Digit Kode OTP dari Email:"), QStringLiteral("123456"));
    bridgeField_ = codeField(QStringLiteral("Kode Konfirmasi 6-Digit dari Browser:"), QStringLiteral("Contoh: 749201"));

    auto *notice =
        (new Panel(Row{aligned(new IconView(Icon::ShieldLockOutline, 20, &Palette::primaryText), Qt::AlignTop),
                       stretch(text(QStringLiteral("Masuk atau daftar otomatis menggunakan akun Gmail aktif "
                                                   "Anda untuk menyimpan & menyinkronkan catatan ibadah "
                                                   "antar perangkat."),
                                    Type::Caption))}
                       .spacing(space::s)))
            ->fill(&Palette::tint)
            ->radius(12)
            ->padding(space::m);

    formToggle_ = new Button(QStringLiteral("Daftar / Masuk via Kode OTP Gmail"), Icon::Email, Button::Style::Outlined);
    auto *browserButton = new ProviderButton(QStringLiteral("Masuk Resmi dengan Akun Google"));
    bridgeToggle_ = new Button(QStringLiteral("Punya Kode 6-Digit dari Browser?"), Icon::Dialpad, Button::Style::Plain);
    bridgeToggle_->setCompact(true);
    // buildOtpBox() also creates the send and verify buttons that are connected further down, so
    // it has to run before those connections.
    signInArea_ =
        Column{formToggle_, buildOtpBox(), browserButton, aligned(bridgeToggle_, Qt::AlignHCenter)}.spacing(space::m);

    infoText_ = centred(Type::Caption, &Palette::primaryText);
    infoBox_ =
        (new Panel(infoText_))->fill(&Palette::tint)->border(&Palette::primary, 1, 120)->radius(12)->padding(space::m);
    errorText_ = centred(Type::Caption, &Palette::danger);
    errorBox_ = (new Panel(errorText_))
                    ->fill(&Palette::danger, 22)
                    ->border(&Palette::danger, 1, 120)
                    ->radius(12)
                    ->padding(space::m);

    // The browser-code box stands outside signInArea_, so it can stay on screen while a browser
    // sign-in hides that area.
    content_ =
        Column{notice, buildAccounts(), buildWaitingBox(), signInArea_, buildBridgeBox(), infoBox_, errorBox_}.spacing(
            space::m);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBar(new ScrollBar);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setWidget(content_);
    // QScrollArea::setWidget() turns background filling on for its widget, so it is turned off
    // after that call; done earlier it would be undone and the dialog's surface would be covered.
    content_->setAutoFillBackground(false);
    // Both sizes matter for keeping the sign-in area in view: the content grows with the list of
    // accounts, the viewport changes with the dialog.
    content_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    // actionTriggered comes from slider actions such as dragging, paging or the wheel, not from a
    // plain setValue(). The dialog's own ensureWidgetVisible() calls therefore do not count as the
    // user scrolling.
    connect(scroll_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { keepSignInInView_ = false; });

    auto *close = new Button(QStringLiteral("Tutup"), {}, Button::Style::Plain);
    actionRow_ = Row{flex(), close};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(space::xl, space::l, space::xl, space::m);
    layout->setSpacing(space::m);
    layout->addWidget(buildTitleRow());
    // The scroll area alone has a stretch, so when height is short it gives way and the title and
    // close button stay visible.
    layout->addWidget(scroll_, 1);
    layout->addWidget(actionRow_);

    connect(close, &QAbstractButton::clicked, this, [this] { closeDialog(); });
    // Opening or closing the form drops an old error, which would otherwise stand beside a form it
    // no longer belongs to. An info message is kept.
    connect(formToggle_, &QAbstractButton::clicked, this, [this] {
        showOtpForm_ = !showOtpForm_;
        errorMessage_.reset();
        refresh();
    });
    connect(sendButton_, &QAbstractButton::clicked, this,
            [this] { launch(sendGmailOtp(), "Sending the code failed:"); });
    connect(verifyOtpButton_, &QAbstractButton::clicked, this,
            [this] { launch(verifyGmailOtp(), "Verifying the code failed:"); });
    connect(browserButton, &QAbstractButton::clicked, this,
            [this] { launch(startBrowserSignIn(), "The browser sign-in failed:"); });
    connect(bridgeToggle_, &QAbstractButton::clicked, this, [this] {
        showBridgeCodeInput_ = !showBridgeCodeInput_;
        refresh();
    });
    connect(verifyBridgeButton_, &QAbstractButton::clicked, this,
            [this] { launch(verifyBridgeCode(), "Verifying the bridge code failed:"); });
    // Back from the browser: look for the finished sign-in at once.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // closeDialog() does not reset waitingForBrowser_, so isOpen() is needed as well to keep a
        // closed but not yet deleted dialog from asking the service again.
        if (state == Qt::ApplicationActive && waitingForBrowser_ && isOpen())
            launch(services_.signIn.checkActiveSessionNow(), "The sign-in check failed:");
    });
    // Removing a profile or clearing them all just changes the auth provider; the list follows
    // through this callback, so those handlers do not rebuild it themselves.
    onChange(accounts_, &services_.auth, [this](QWidget *) { rebuildAccounts(); });
    // The first fill is done by hand, and refresh() comes last because it touches widgets from all
    // the boxes built above.
    rebuildAccounts();
    refresh();
}

// Covers a dialog that is deleted without passing through closeDialog(), for instance together
// with its parent. After a normal close both conditions are false and nothing is done twice.
SignInDialog::~SignInDialog() {
    // Closed some other way: a browser sign-in never outlives the dialog.
    if (!closed_)
        launch(services_.signIn.cancelActiveSession(), "Ending the sign-in failed:");
    // show() is suspended on this future; left unfinished, the opener would not get the normal
    // completion it waits for.
    if (!closedSignal_->future().isFinished())
        closedSignal_->finish();
}

QWidget *SignInDialog::buildTitleRow() {
    auto *title = new Text(QStringLiteral("Masuk / Daftar Akun Gmail"), Type::Title);
    auto *close = new IconButton(Icon::Close, QStringLiteral("Tutup"));
    connect(close, &QAbstractButton::clicked, this, [this] { closeDialog(); });
    titleRow_ =
        Row{new IconBadge(Icon::ShieldAccount, 40), aligned(stretch(title), Qt::AlignVCenter), close}.spacing(space::m);
    return titleRow_;
}

QWidget *SignInDialog::buildAccounts() {
    auto *clear = new Button(QStringLiteral("Hapus Riwayat"), {}, Button::Style::Plain);
    clear->setCompact(true);
    clear->setTone({&Palette::danger, &Palette::danger});
    // Nothing is redrawn here: the provider's announcement leads to rebuildAccounts(), which hides
    // the whole part once no profile is left.
    connect(clear, &QAbstractButton::clicked, this, [this] { services_.auth.clearAllProfiles(); });
    auto *rows = new QWidget;
    accountRows_ = new QVBoxLayout(rows);
    accountRows_->setContentsMargins(0, 0, 0, 0);
    accountRows_->setSpacing(space::s);
    accounts_ =
        Column{Row{aligned(stretch(text(QStringLiteral("Akun di Perangkat Ini:"), Type::BodyStrong)), Qt::AlignVCenter),
                   clear},
               rows, gap(space::xs), new Divider}
            .spacing(space::s);
    return accounts_;
}

QWidget *SignInDialog::buildWaitingBox() {
    auto *check = new Button(QStringLiteral("Cek Sekarang"), Icon::Refresh, Button::Style::Tonal);
    auto *cancel = new Button(QStringLiteral("Batal"), {}, Button::Style::Outlined);
    cancel->setTone({&Palette::danger, &Palette::danger});
    connect(check, &QAbstractButton::clicked, this,
            [this] { launch(services_.signIn.checkActiveSessionNow(), "The sign-in check failed:"); });
    // The ways to sign in come back at once, without waiting for startBrowserSignIn() to resume.
    // When that returns without a result it clears the same flag again, unless a newer attempt has
    // begun.
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        launch(services_.signIn.cancelActiveSession(), "Ending the sign-in failed:");
        waitingForBrowser_ = false;
        refresh();
    });
    auto *heading = centred(Type::BodyStrong, &Palette::text);
    heading->setText(QStringLiteral("Menunggu Konfirmasi Google di Browser"));
    auto *hint = centred(Type::Caption, &Palette::textMuted);
    hint->setText(QStringLiteral("Pilih akun Google Anda di browser, lalu kembali ke aplikasi ini. Aplikasi akan "
                                 "otomatis mendeteksi sesi Anda."));
    waitingBox_ = (new Panel(Column{aligned(new Spinner(28), Qt::AlignHCenter), heading, hint,
                                    Row{stretch(check), stretch(cancel)}.spacing(space::s)}
                                 .spacing(space::s)))
                      ->fill(&Palette::background)
                      ->border(&Palette::primary, 1, 120)
                      ->radius(14)
                      ->padding(space::l);
    return waitingBox_;
}

QWidget *SignInDialog::buildOtpBox() {
    sendButton_ = new Button(QStringLiteral("Kirim Kode OTP ke Gmail"), Icon::Send);
    verifyOtpButton_ = new Button(QStringLiteral("Verifikasi OTP & Masuk"));
    // Kept as a widget of its own inside the OTP box so that refresh() can hide the code field and
    // verify button until a code was sent.
    otpEntry_ =
        Column{new Divider, label(QStringLiteral("Masukkan 6-Digit Kode OTP dari Email:")), otpField_, verifyOtpButton_}
            .spacing(space::s);
    otpBox_ = (new Panel(Column{text(QStringLiteral("Verifikasi Langsung ke Kotak Masuk Gmail:"), Type::BodyStrong),
                                label(QStringLiteral("Alamat Gmail Anda *")), emailField_,
                                label(QStringLiteral("Nama Tampilan (Opsional)")), nameField_, gap(space::xs),
                                sendButton_, otpEntry_}
                             .spacing(space::s)))
                  ->fill(&Palette::card)
                  ->radius(14)
                  ->padding(space::l);
    return otpBox_;
}

QWidget *SignInDialog::buildBridgeBox() {
    verifyBridgeButton_ = new Button(QStringLiteral("Verifikasi Kode & Masuk"));
    bridgeBox_ = (new Panel(Column{label(QStringLiteral("Kode Konfirmasi 6-Digit dari Browser:")), bridgeField_,
                                   verifyBridgeButton_}
                                .spacing(space::s)))
                     ->fill(&Palette::card)
                     ->radius(14)
                     ->padding(space::l);
    return bridgeBox_;
}

void SignInDialog::rebuildAccounts() {
    // takeAt() hands over the layout item but deleting an item does not delete its widget, so both
    // are deleted, the widget first because it is reached through the item.
    while (QLayoutItem *item = accountRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const AuthProvider &auth = services_.auth;
    const std::vector<GoogleProfileOption> profiles = auth.allAvailableProfiles();
    for (const GoogleProfileOption &profile : profiles) {
        const bool current = auth.isLoggedIn() && auth.email() == profile.email.toLower();
        auto *row = new AccountRow(profile, current);
        // The profile is captured by value, since the list it comes from ends with this function
        // while the row goes on taking clicks.
        connect(row, &QAbstractButton::clicked, this, [this, profile] { switchTo(profile); });
        connect(row->removeButton, &QAbstractButton::clicked, this,
                [this, email = profile.email] { services_.auth.removeProfile(email); });
        accountRows_->addWidget(row);
    }
    // With no saved account the heading, the clear button and the divider go too, as they share
    // this container.
    accounts_->setVisible(!profiles.empty());
    updateGeometry();
}

// Brings the widgets in line with the flags and messages. It keeps no state of its own, so code
// that changes one of them has to call it afterwards for the change to show.
void SignInDialog::refresh() {
    // What changes here is what the user waits for: a new answer, and the
    // code's field once a code was sent, are scrolled into view.
    const bool newError = errorMessage_ && (!errorBox_->isVisible() || errorText_->text() != *errorMessage_);
    // These comparisons have to come before the texts and visibility are updated below. The same
    // message shown again is not new and does not scroll; a different text, or a box that was
    // hidden, is.
    const bool newInfo = infoMessage_ && (!infoBox_->isVisible() || infoText_->text() != *infoMessage_);
    // isVisible() is also false while a parent is hidden, so reopening the OTP form after a code
    // was sent counts as new and scrolls to the field again.
    const bool newCode = otpSent_ && !otpEntry_->isVisible();
    waitingBox_->setVisible(waitingForBrowser_);
    signInArea_->setVisible(!waitingForBrowser_);
    formToggle_->setLabel(showOtpForm_ ? QStringLiteral("Tutup Form Verifikasi OTP Gmail")
                                       : QStringLiteral("Daftar / Masuk via Kode OTP Gmail"));
    formToggle_->setIcon(showOtpForm_ ? Icon::EmailOpenOutline : Icon::Email);
    formToggle_->setTone(showOtpForm_ ? Tone{&Palette::primary, &Palette::primaryText}
                                      : Tone{&Palette::textMuted, &Palette::primaryText});
    otpBox_->setVisible(showOtpForm_);
    // The send and verify coroutines work on copies of the address and name, so both fields are
    // locked for that time to keep what is shown equal to what was sent.
    const bool busy = sendingOtp_ || verifyingOtp_;
    emailField_->setEnabled(!busy);
    nameField_->setEnabled(!busy);
    sendButton_->setLabel(otpSent_ ? QStringLiteral("Kirim Ulang Kode OTP")
                                       : QStringLiteral("Kirim Kode OTP ke Gmail"));
    sendButton_->setBusy(sendingOtp_);
    otpEntry_->setVisible(otpSent_);
    verifyOtpButton_->setBusy(verifyingOtp_);
    bridgeToggle_->setLabel(showBridgeCodeInput_ ? QStringLiteral("Sembunyikan Kode Browser")
                                                 : QStringLiteral("Punya Kode 6-Digit dari Browser?"));
    bridgeToggle_->setIcon(showBridgeCodeInput_ ? Icon::ChevronUp : Icon::Dialpad);
    bridgeBox_->setVisible(showBridgeCodeInput_);
    verifyBridgeButton_->setBusy(verifyingBridgeCode_);
    infoText_->setText(infoMessage_.value_or(QString()));
    infoBox_->setVisible(infoMessage_.has_value());
    errorText_->setText(errorMessage_.value_or(QString()));
    errorBox_->setVisible(errorMessage_.has_value());
    updateGeometry();
    // The order is the order of scrolling: after a successful send both the message and the code
    // field are new, and the field, added last, has the final say. The guarded pointers allow for
    // a widget deleted before the timer runs.
    std::vector<QPointer<QWidget>> reveal;
    if (newInfo)
        reveal.emplace_back(infoBox_);
    if (newError)
        reveal.emplace_back(errorBox_);
    if (newCode)
        reveal.emplace_back(otpField_);
    if (!reveal.empty()) {
        keepSignInInView_ = false;
        // Once the content is laid out anew; the last one wins where not all fit.
        QTimer::singleShot(0, scroll_, [scroll = scroll_, reveal] {
            // A box may have been hidden again by a later refresh() before this runs, so
            // visibility is checked at this point and not when the list was made.
            for (const QPointer<QWidget> &w : reveal)
                if (w && w->isVisible())
                    scroll->ensureWidgetVisible(w, 0, space::m);
        });
    }
}

bool SignInDialog::eventFilter(QObject *watched, QEvent *event) {
    // Follows resizes until the flag is cleared by the user's scrolling or by refresh() revealing
    // something. It only schedules the scroll; the event itself goes on to its widget.
    if (keepSignInInView_ && event->type() == QEvent::Resize &&
        (watched == content_ || watched == scroll_->viewport())) {
        // Once the scroll area has placed the content at its new size.
        QTimer::singleShot(0, scroll_, [this] {
            // The area is chosen when the timer runs, and the flag is asked again, because either
            // may have changed since the resize.
            QWidget *area = waitingForBrowser_ ? waitingBox_ : signInArea_;
            if (keepSignInInView_ && area->isVisible())
                scroll_->ensureWidgetVisible(area, 0, space::m);
        });
    }
    return QWidget::eventFilter(watched, event);
}

// Asks for the content's full height and not for the scroll area's own hint, so the dialog needs
// no scrolling as long as it is given this height.
int SignInDialog::heightForWidth(int w) const {
    const QMargins m = layout()->contentsMargins();
    const int inner = w - m.left() - m.right();
    // heightForWidth() gives no usable height for a widget without height-for-width support, so
    // its size hint stands in.
    const int body = content_->hasHeightForWidth() ? content_->heightForWidth(inner) : content_->sizeHint().height();
    const int title =
        titleRow_->hasHeightForWidth() ? titleRow_->heightForWidth(inner) : titleRow_->sizeHint().height();
    const int actions = actionRow_->sizeHint().height();
    // Three stacked parts have two gaps between them, hence twice the spacing. A further row in
    // the constructor's layout has to be added to this sum.
    return m.top() + title + body + actions + 2 * layout()->spacing() + m.bottom();
}

void SignInDialog::closeDialog() {
    if (closed_)
        return;
    // Set before anything else, so a second call, a resumed coroutine or the destructor finds the
    // dialog closed already and does not end the session again.
    closed_ = true;
    launch(services_.signIn.cancelActiveSession(), "Ending the sign-in failed:");
    if (LayerStack *stack = LayerStack::of(this))
        stack->close(this);
    // Lets show() go on. A member is read after the stack was told to close, so this relies on the
    // dialog not being deleted within that call.
    closedSignal_->finish();
}

void SignInDialog::switchTo(const GoogleProfileOption &profile) {
    // The snack bar stands on the stack below, which outlives the dialog.
    const QPointer<LayerStack> host = LayerStack::of(this);
    // The provider references are taken before the dialog closes, so the steps after it do not go
    // through the dialog's members.
    AuthProvider &auth = services_.auth;
    SyncProvider &sync = services_.sync;
    closeDialog();
    // The account is switched before the sync starts, so the sync is launched with the new account
    // already set.
    auth.switchAccount(profile.email, profile.name);
    launch(syncQuietly(sync), "The silent sync failed:");
    if (host)
        host->showSnackBar(T::switchedTo(profile.name, profile.email), kSnackBarMs, LayerStack::SnackBarTone::Brand);
}

void SignInDialog::completeLogin(const GoogleAuthResult &result) {
    // The browser wait and a typed code can both deliver a result; the first one sets applied_ and
    // the second is dropped, so there is one switch, one sync and one snack bar.
    if (closed_ || applied_)
        return;
    applied_ = true;
    services_.auth.switchAccount(result.email, result.name);
    launch(syncQuietly(services_.sync), "The silent sync failed:");
    // Switching the account or starting the sync can run other code, which may have closed the
    // dialog; then there is nothing left to close or announce here.
    if (closed_)
        return;
    // The stack is looked up while the dialog is still on it; after closeDialog() the search from
    // the dialog might no longer find it.
    const QPointer<LayerStack> host = LayerStack::of(this);
    closeDialog();
    if (host)
        host->showSnackBar(T::signedInAs(result.email), kSnackBarMs, LayerStack::SnackBarTone::Brand);
}

QCoro::Task<void> SignInDialog::startBrowserSignIn() {
    const LifeToken alive = lifetime_.token();
    // This attempt's own number, kept in the coroutine's frame and compared with the member when
    // the sign-in has ended.
    const int attempt = ++browserAttempt_;
    waitingForBrowser_ = true;
    errorMessage_.reset();
    infoMessage_.reset();
    // Opens the code field along with the wait, so a code shown in the browser can be typed
    // without looking for the toggle.
    showBridgeCodeInput_ = true;
    refresh();
    const QPointer<SignInDialog> self(this);
    // The service may call this while the sign-in is still running, so it shows the message but
    // leaves the waiting box up. The guarded pointer covers a dialog deleted in the meantime.
    std::function<void(QString)> onError = [self](const QString &message) {
        if (self && self->isOpen()) {
            self->errorMessage_ = message;
            self->refresh();
        }
    };
    GoogleAuthService &signIn = services_.signIn;
    const std::optional<GoogleAuthResult> result = co_await signIn.startGoogleSignIn(std::move(onError));
    // The token comes first: if the dialog is gone, isOpen() must not be reached.
    if (!alive || !isOpen())
        co_return;
    // A result with an address is applied whichever attempt brought it; the attempt number matters
    // only for taking down the waiting box.
    if (result && !result->email.isEmpty()) {
        completeLogin(*result);
        co_return;
    }
    // A newer browser sign-in keeps its waiting box.
    if (attempt == browserAttempt_) {
        waitingForBrowser_ = false;
        refresh();
    }
}

QCoro::Task<void> SignInDialog::verifyBridgeCode() {
    const QString code = bridgeField_->text().trimmed();
    // A code that fails the local check ends here, before the busy flag is set and before the
    // service is asked.
    if (const std::optional<QString> problem = T::bridgeCodeProblem(code)) {
        errorMessage_ = *problem;
        refresh();
        co_return;
    }
    const LifeToken alive = lifetime_.token();
    verifyingBridgeCode_ = true;
    errorMessage_.reset();
    refresh();
    GoogleAuthService &signIn = services_.signIn;
    try {
        const GoogleAuthResult result = co_await signIn.verifyWith6DigitCode(code);
        if (!alive || !isOpen())
            co_return;
        // A result without an address is no login: the dialog stays open and the button is merely
        // freed below.
        if (!result.email.isEmpty())
            completeLogin(result);
    } catch (const std::exception &e) {
        if (alive && isOpen())
            errorMessage_ = QString::fromUtf8(e.what());
    }
    // After a completed login the dialog is closed, so this is skipped. It is reached with the
    // dialog open after an error, or a result that was not applied, and ends the busy state.
    if (alive && isOpen()) {
        verifyingBridgeCode_ = false;
        refresh();
    }
}

QCoro::Task<void> SignInDialog::sendGmailOtp() {
    const QString email = emailField_->text().trimmed().toLower();
    const QString name = nameField_->text().trimmed();
    if (const std::optional<QString> problem = T::emailProblem(email)) {
        errorMessage_ = *problem;
        refresh();
        co_return;
    }
    const LifeToken alive = lifetime_.token();
    sendingOtp_ = true;
    errorMessage_.reset();
    infoMessage_.reset();
    refresh();
    GoogleAuthService &signIn = services_.signIn;
    try {
        const QString message = co_await signIn.requestGmailOtp(email, name);
        if (alive && isOpen()) {
            // Set only on success; the message is the service's own text and is shown as it came.
            otpSent_ = true;
            infoMessage_ = message;
        }
    } catch (const std::exception &e) {
        if (alive && isOpen())
            errorMessage_ = QString::fromUtf8(e.what());
    }
    if (alive && isOpen()) {
        sendingOtp_ = false;
        refresh();
    }
}

QCoro::Task<void> SignInDialog::verifyGmailOtp() {
    // Read from the field again and not remembered from the send. The field is open for typing
    // between the two steps, so the address that stands there now goes out with the code.
    const QString email = emailField_->text().trimmed().toLower();
    const QString name = nameField_->text().trimmed();
    const QString code = otpField_->text().trimmed();
    if (const std::optional<QString> problem = T::otpCodeProblem(code)) {
        errorMessage_ = *problem;
        refresh();
        co_return;
    }
    const LifeToken alive = lifetime_.token();
    verifyingOtp_ = true;
    errorMessage_.reset();
    refresh();
    GoogleAuthService &signIn = services_.signIn;
    try {
        const GoogleAuthResult result = co_await signIn.verifyGmailOtp(email, code, name);
        if (!alive || !isOpen())
            co_return;
        // On success this closes the dialog, so the block after the handler finds it closed and
        // leaves the widgets alone.
        completeLogin(result);
    } catch (const std::exception &e) {
        if (alive && isOpen())
            errorMessage_ = QString::fromUtf8(e.what());
    }
    if (alive && isOpen()) {
        verifyingOtp_ = false;
        refresh();
    }
}

} // namespace

// Without a context or a layer stack around it no dialog can be shown, and the task completes at
// once without telling the caller.
QCoro::Task<void> GoogleAuthDialog::show(QWidget *context, AccountServices services) {
    LayerStack *stack = context ? LayerStack::of(context) : nullptr;
    if (!stack)
        co_return;
    // Shared by this coroutine and the dialog, so the promise lives on whichever of the two ends
    // first.
    auto closed = std::make_shared<QPromise<void>>();
    // The promise is started and its future taken before the dialog exists, so even a dialog
    // closed right after the push completes the wait.
    closed->start();
    const QFuture<void> done = closed->future();
    auto *dialog = new SignInDialog(services, closed);
    stack->push(dialog, LayerStack::Kind::Dialog);
    // A tap beside the dialog must not drop a sign-in under way.
    stack->setDismissible(dialog, false);
    // Resumes once the dialog has finished the promise. The result says nothing about whether
    // someone signed in; that has to be read from the auth provider.
    co_await done;
}

} // namespace qalbenta
