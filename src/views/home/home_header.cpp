/*
 * Builds the home's top bar with greeting, title, three round buttons and a date chip, and shrinks
 * it as the page scrolls. Three sources drive it separately: the account provider feeds the
 * greeting through a binding, the clock feeds the date when refreshDate is called, and the scroll
 * position arrives through setScrolled. AccountButton follows the account and sync providers by
 * itself and needs nothing from the header. Clicks go out through the callbacks in Actions, with
 * the header as the starting widget.
 */
#include "views/home/home_header.h"

#include "platform/clock.h"
#include "providers/auth_provider.h"
#include "providers/sync_provider.h"
#include "ui/avatar.h"
#include "ui/binding.h"
#include "ui/brand_card.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layout.h"
#include "ui/logo.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "views/home/home_texts.h"

#include <QBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

// The round product mark of the header.
QWidget *headerLogo() {
    auto *logo = new LogoBadge(30, 1.5, 20);
    logo->setAccessibleName(QStringLiteral("Logo Qalbenta"));
    return logo;
}

Text *onBrand(Text *t, int alpha = 255) {
    t->setColor(withAlpha(colors().onPrimary, alpha));
    return t;
}

// The round buttons of the header: white on a translucent disc.
IconButton *headerButton(Icon icon, const QString &tooltip) {
    auto *b = new IconButton(icon, tooltip);
    b->setTone({&Palette::onPrimary, &Palette::primary});
    b->setDiameter(40);
    return b;
}

} // namespace

AccountButton::AccountButton(AuthProvider &auth, SyncProvider &sync, QWidget *parent)
    : AvatarButton(parent), auth_(auth), sync_(sync) {
    // The signals report only later changes, so the present state has to be read once here.
    follow();
    connect(&auth_, &ChangeNotifier::changed, this, &AccountButton::follow);
    connect(&sync_, &ChangeNotifier::changed, this, &AccountButton::follow);
}

// Serves both providers and reads everything again each time, so it does not matter which of them
// announced a change or in what order.
void AccountButton::follow() {
    const bool signedIn = auth_.isLoggedIn();
    initials_ = auth_.initials();
    // A running sync wins over the account state, so the dot shows it even when nobody is signed
    // in. Tone and ring below depend on the sign-in alone and do not change during a sync.
    dot_ = sync_.isSyncing() ? Dot::Syncing : (signedIn ? Dot::SignedIn : Dot::Guest);
    setInitials(initials_);
    setTone({signedIn ? &Palette::primary : &Palette::textMuted, &Palette::onPrimary});
    if (signedIn)
        setRing(&Palette::secondary);
    else
        setRing(&Palette::onPrimary, 150);
    setDot(dot_ == Dot::Syncing    ? &Palette::mailBlue
           : dot_ == Dot::SignedIn ? &Palette::emerald
                                   : &Palette::textMuted);
    const QString tip = HomeTexts::accountTooltip(auth_.displayName());
    setToolTip(tip);
    setAccessibleName(tip);
}

HomeHeader::HomeHeader(AuthProvider &auth, SyncProvider &sync, const Clock &clock, Actions actions, QWidget *parent)
    : BrandBar(Icon::MoonWaxingCrescent, kCollapsedHeight, parent), clock_(clock) {
    setAccessibleName(QStringLiteral("Qalbenta"));
    greeting_ = onBrand(new Text({}, Type::Body), 225);
    greeting_->setMaxLines(1);
    // Watches the finished line and not single account fields, so sign-in state and name always
    // reach the text together.
    bind(greeting_,
         watch(&auth, [](const AuthProvider &a) { return HomeTexts::greeting(a.isLoggedIn(), a.userName()); }),
         [](Text *t, const QString &s) { t->setText(s); });
    auto *title = onBrand(new Text(QStringLiteral("Qalbenta"), Type::Headline));
    title->setMaxLines(1);
    tagline_ = onBrand(new Text(QStringLiteral("Persembahan Ibadah Terbaik di Setiap Detikmu"), Type::Caption), 215);
    tagline_->setMaxLines(2);

    auto *alarms = headerButton(Icon::Alarm, QStringLiteral("Alarm & Pengingat Ibadah"));
    auto *about = headerButton(Icon::Heart, QStringLiteral("Tentang Aplikasi & Donasi (q4tz & kfo)"));
    auto *account = new AccountButton(auth, sync);
    // Each callback is copied into its lambda because actions ends with the constructor while the
    // clicks come later. An empty one leaves its button without effect.
    connect(alarms, &QAbstractButton::clicked, this, [this, open = actions.openAlarms] {
        if (open)
            open(this);
    });
    connect(about, &QAbstractButton::clicked, this, [this, open = actions.openAbout] {
        if (open)
            open(this);
    });
    connect(account, &QAbstractButton::clicked, this, [this, open = actions.openAccount] {
        if (open)
            open(this);
    });

    hijri_ = onBrand(new Text({}, Type::BodyStrong));
    hijri_->setMaxLines(1);
    gregorian_ = onBrand(new Text({}, Type::Caption), 215);
    gregorian_->setMaxLines(1);
    auto *calendar = new IconView(Icon::CalendarMonth, 20, &Palette::onPrimary);
    dateChip_ = (new Panel(Row{aligned(calendar, Qt::AlignVCenter),
                               aligned(Column{hijri_, gregorian_}.spacing(0), Qt::AlignVCenter)}
                               .spacing(space::s)))
                    ->fill(&Palette::onPrimary, 34)
                    ->border(&Palette::onPrimary, 1, 60)
                    ->radius(14)
                    ->padding(space::m, space::s);
    // Needs hijri_ and gregorian_, which are still empty up to here.
    refreshDate();

    QWidget *content =
        Column{
            Row{aligned(stretch(Column{
                            greeting_,
                            Row{aligned(headerLogo(), Qt::AlignVCenter), aligned(stretch(title), Qt::AlignVCenter)}
                                .spacing(space::s),
                            tagline_}
                                    .spacing(2)),
                        Qt::AlignVCenter),
                aligned(alarms, Qt::AlignVCenter), aligned(about, Qt::AlignVCenter), aligned(account, Qt::AlignVCenter)}
                .spacing(space::s),
            flex(), aligned(dateChip_, Qt::AlignLeft)}
            .spacing(space::s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, space::s, 0, space::s);
    layout->addWidget(contentColumn(Column{content}.margins(space::l, 0)));
    // The starting height for an unscrolled page; from then on setScrolled replaces it.
    setFixedHeight(kExpandedHeight);
}

// Reads the clock once for both lines, so they cannot fall on different days around midnight. The
// header has no timer, so a change of date needs another call.
void HomeHeader::refreshDate() {
    const QDate today = clock_.now().date();
    hijri_->setText(HomeTexts::hijriDate(today));
    gregorian_->setText(HomeTexts::gregorianDate(today));
}

void HomeHeader::setScrolled(int pixels) {
    // The bar loses one pixel for each pixel scrolled until it reaches kCollapsedHeight. A
    // negative position, as from scrolling past the top, counts as 0 and gives the full height.
    const int h = std::clamp(kExpandedHeight - std::max(pixels, 0), kCollapsedHeight, kExpandedHeight);
    // What no longer fits goes first: the chip, then the lines around the title.
    dateChip_->setVisible(h >= kExpandedHeight - 24);
    // A scroll of up to 24 pixels keeps the chip, whereas this limit is a fixed bar height and
    // does not move with kExpandedHeight. Both tests use only the present height, so scrolling
    // back brings the lines back at the same points.
    const bool roomy = h >= 128;
    greeting_->setVisible(roomy);
    tagline_->setVisible(roomy);
    setFixedHeight(h);
}

} // namespace qalbenta
