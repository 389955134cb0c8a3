/*
 * Builds a scrolling page of cards under a fixed bar, and the two sheets its buttons open. The
 * constructor calls the build methods in page order; each returns a finished widget, and those
 * with a button also connect it. The two show methods put a sheet's content together, keep the
 * user's choice in an integer shared by the click handlers, and pass the content to showSheet().
 * The sheets close through closeSheetOf(), after which the confirming buttons report on the page
 * with a snack bar.
 */
#include "views/about/about_screen.h"

#include "core/utils/launch.h"
#include "ui/brand_card.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/logo.h"
#include "ui/page_bar.h"
#include "ui/scroll_page.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/text_field.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "views/about/about_texts.h"
#include "views/update/update_views.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace qalbenta {
namespace {

using namespace ui;
namespace T = AboutTexts;

constexpr Icon kUpdateIcon{0xF06B0};
constexpr Icon kCodeIcon{0xF0174};
constexpr Icon kBlockedIcon{0xF00AD};
constexpr Icon kOfflineBoltIcon{0xF0820};
constexpr Icon kHandHeartIcon{0xF10F1};
constexpr Icon kPaymentIcon{0xF019B};
constexpr Icon kReviewIcon{0xF0363};
constexpr Icon kSendIcon{0xF048A};
constexpr Icon kPersonIcon{0xF0013};
constexpr Icon kStarOutlineIcon{0xF04D2};

// The logo in a white circle with a gold edge.
QWidget *logoBadge() {
    auto *logo = new LogoBadge(100, 3, 80);
    logo->setAccessibleName(T::kProductName);
    return logo;
}

Text *onPrimary(const QString &s, Type type) {
    auto *t = new Text(s, type);
    t->setColorRole(&Palette::onPrimary);
    t->setAlignment(Qt::AlignHCenter);
    return t;
}

// The frame of the update, makers, badge and rating cards. The donation card builds its own Panel
// with the same radius and padding but another border, so a change of shape here has to be made
// there too.
Panel *card(QWidget *content) {
    return (new Panel(content))->fill(&Palette::card)->border(&Palette::border)->radius(20)->padding(space::l);
}

Text *centred(Text *t) {
    t->setAlignment(Qt::AlignHCenter);
    return t;
}

QWidget *labelled(const QString &label, QWidget *field) {
    return Column{text(label, Type::Label, &Palette::textMuted), field}.spacing(space::xs);
}

// The heading of both sheets: icon, titles, and the close button.
QWidget *sheetHeading(Icon icon, ColorRole iconRole, QWidget *titles, IconButton *close) {
    // The titles stretch, which leaves the close button at the end of the row; aligned to the top,
    // it stays in the corner when the titles take several lines.
    close->setColorRole(&Palette::textMuted);
    return Row{aligned(new IconView(icon, 28, iconRole), Qt::AlignVCenter), stretch(titles), aligned(close, Qt::AlignTop)}
        .spacing(space::m);
}

// Closes the sheet that holds content. What is closed is content's direct parent, so content must
// not be wrapped in a further widget before it goes to showSheet(). Outside a LayerStack nothing
// happens.
void closeSheetOf(QWidget *content) {
    if (LayerStack *stack = LayerStack::of(content))
        stack->close(content->parentWidget());
}

} // namespace

// The service is kept as a reference, so it must outlive the page. It is first used when the
// update button is clicked, not while the cards are built.
AboutScreen::AboutScreen(UpdateService &updates, QWidget *parent)
    : Surface(&Palette::background, parent), updates_(updates) {
    setAccessibleName(T::kTitle);
    QWidget *cards = Column{
        buildProductCard(),
        buildUpdateCard(),
        buildMakersCard(),
        buildBadgeRow(),
        buildDonationCard(),
        buildRatingCard(),
        flex(),
    }
                         .spacing(space::l)
                         .margins(space::l);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar sits outside the scroll page, so it stays put while the cards move; the stretch of 1
    // gives the scroll page the height the bar leaves.
    layout->addWidget(pageBar(this, T::kTitle));
    layout->addWidget(scrollPage(cards), 1);
}


QWidget *AboutScreen::buildProductCard() {
    auto *version = new Chip(T::versionChip(), std::nullopt, Tone{&Palette::secondary, &Palette::onSecondary});
    return new GradientCard(Column{
        aligned(logoBadge(), Qt::AlignHCenter),
        gap(space::s),
        onPrimary(T::kProductName, Type::Display),
        onPrimary(T::kTagline, Type::Body),
        gap(space::s),
        aligned(version, Qt::AlignHCenter),
    }
                                .spacing(space::s),
                            space::xl, 24, 160);
}

QWidget *AboutScreen::buildUpdateCard() {
    auto *check = new Button(T::kCheck);
    // The page is the connection's context, so the handler, which reads updates_ through this, is
    // dropped when the page is destroyed.
    connect(check, &QAbstractButton::clicked, this,
            [this] { launch(promptUpdateCheck(this, updates_), "Update check from the About page:"); });
    return card(Row{
        new IconBadge(kUpdateIcon, 44),
        stretch(Column{text(T::kUpdateTitle, Type::BodyStrong), text(T::kUpdateSubtitle, Type::Caption, &Palette::textMuted)}
                    .spacing(2)),
        aligned(check, Qt::AlignVCenter),
    }
                    .spacing(space::m));
}

QWidget *AboutScreen::buildMakersCard() {
    return card(Column{
        Row{new IconView(kCodeIcon, 20, &Palette::primaryText), stretch(text(T::kMakersCaption, Type::Label, &Palette::textMuted))}
            .spacing(space::s),
        text(T::kMakers, Type::Headline),
        text(T::kMakersNote, Type::Body, &Palette::textMuted),
    }
                    .spacing(space::s));
}

QWidget *AboutScreen::buildBadgeRow() {
    auto badge = [](Icon icon, ColorRole role, const QString &title, const QString &subtitle) {
        return card(Column{
            aligned(new IconView(icon, 28, role), Qt::AlignHCenter),
            centred(text(title, Type::BodyStrong)),
            centred(text(subtitle, Type::Caption, &Palette::textMuted)),
        }
                        .spacing(space::xs));
    };
    return Row{
        stretch(badge(kBlockedIcon, &Palette::primaryText, QStringLiteral("Bebas Iklan"), QStringLiteral("Fokus & Khusyuk"))),
        stretch(badge(kOfflineBoltIcon, &Palette::eveningAccent, QStringLiteral("Offline-First"),
                      QStringLiteral("Hemat Baterai & Kuota"))),
        stretch(badge(Icon::CheckDecagram, &Palette::goldText, QStringLiteral("Hadits Shahih"),
                      QStringLiteral("Sesuai Sunnah"))),
    }
        .spacing(space::m);
}

QWidget *AboutScreen::buildDonationCard() {
    // The closing widget() matters: the return type is deduced, and without it callers would get
    // the Row builder instead of a finished widget.
    auto bullet = [](const QString &s) {
        return Row{aligned(new IconView(Icon::CheckCircle, 18, &Palette::primaryText), Qt::AlignTop),
                   stretch(text(s, Type::Body))}
            .spacing(space::s)
            .widget();
    };
    // For texts on paymentBox. In the light theme the box is filled with Palette::text, so text in
    // that colour would vanish into it.
    auto onInverse = [](const QString &s, Type type) { return text(s, type, &Palette::onPrimary); };
    auto *donate = new Button(T::kDonateButton, Icon::Lock);
    donate->setTone({&Palette::secondary, &Palette::onSecondary});
    connect(donate, &QAbstractButton::clicked, this, &AboutScreen::showIpaymuDonationDialog);

    // Dark in both themes: the light theme's ink, the dark theme's page.
    auto *paymentBox = (new Panel(Column{
                            Row{new IconView(kPaymentIcon, 24, &Palette::secondary),
                                stretch(Column{onInverse(T::kGatewayName, Type::BodyStrong),
                                               onInverse(T::kGatewayMethods, Type::Caption)}
                                            .spacing(2))}
                                .spacing(space::m),
                            donate,
                        }
                                            .spacing(space::m)))
                           ->radius(16)
                           ->padding(space::l);
    // The theme is looked up at each call, so one lambda serves both the first painting and later
    // theme changes. A role is a pointer to a Palette member; here the choice of role itself
    // depends on the theme, so setting it once would not do.
    auto shade = [paymentBox] {
        const ColorRole role = AppThemes::instance().isDark() ? &Palette::background : &Palette::text;
        paymentBox->fill(role)->border(role);
    };
    // The direct call sets the colours at once, without relying on followTheme() to run the lambda
    // first.
    shade();
    followTheme(paymentBox, shade);

    auto *arabic = new Text(T::kHadithArabic);
    arabic->setArabicStyle(AppThemes::arabicStyle(26, &Palette::text));
    arabic->setAlignment(Qt::AlignHCenter);
    auto *meaning = centred(text(T::kHadithMeaning, Type::Body));
    meaning->setItalic(true);

    // The bullets index kDonationUses by hand: a fourth entry there needs a fourth line here, and
    // a shorter array would be read past its end.
    return (new Panel(Column{
                Row{new IconBadge(kHandHeartIcon, 44, Tone{&Palette::goldTint, &Palette::goldText}),
                    stretch(Column{text(T::kDonationTitle, Type::BodyStrong),
                                   text(T::kDonationSubtitle, Type::Caption, &Palette::textMuted)}
                                .spacing(2))}
                    .spacing(space::m),
                text(T::kDonationLead, Type::Body),
                bullet(T::kDonationUses[0]),
                bullet(T::kDonationUses[1]),
                bullet(T::kDonationUses[2]),
                paymentBox,
                (new Panel(Column{
                     arabic,
                     meaning,
                     centred(text(T::kHadithSource, Type::Caption, &Palette::goldText)),
                 }
                                 .spacing(space::xs)))
                    ->fill(&Palette::goldTint)
                    ->border(&Palette::secondary, 1, 90)
                    ->radius(14)
                    ->padding(space::l, space::m),
            }
                            .spacing(space::m)))
        ->fill(&Palette::card)
        ->border(&Palette::secondary, 1.5)
        ->radius(20)
        ->padding(space::l);
}

// The card keeps no rating: the sheet its button opens starts from kDefaultRating each time.
QWidget *AboutScreen::buildRatingCard() {
    auto *rate = new Button(T::kRateButton, kReviewIcon, Button::Style::Outlined);
    connect(rate, &QAbstractButton::clicked, this, &AboutScreen::showRatingReviewDialog);
    return card(Column{
        Row{aligned(new IconView(Icon::Star, 28, &Palette::goldText), Qt::AlignVCenter),
            stretch(Column{text(T::kRatingTitle, Type::BodyStrong), text(T::kRatingSubtitle, Type::Caption, &Palette::textMuted)}
                        .spacing(2))}
            .spacing(space::m),
        text(T::kRatingNote, Type::Body, &Palette::textMuted),
        rate,
    }
                    .spacing(space::m));
}

// Builds the sheet afresh on each call. The handlers of the chips and of the proceed button share
// one integer through a shared_ptr, since they run after this function has returned, when a plain
// local would be gone.
void AboutScreen::showIpaymuDonationDialog() {
    // The sheet's own state, gone with it.
    auto selected = std::make_shared<int>(T::kDefaultAmount);
    std::vector<ChoiceChip *> amounts;
    for (const int amount : T::kAmounts) {
        // The key carries the plain number beside the formatted label: 50000 is shown as "Rp
        // 50.000" while its key is "50000", which toInt() reads back below.
        auto *chip = new ChoiceChip(T::rupiah(amount), QString::number(amount));
        chip->setChecked(amount == *selected);
        amounts.push_back(chip);
    }
    // The chips show the amount in use, whatever chose it.
    for (ChoiceChip *chip : amounts) {
        // Connected in a second loop because each handler copies the list of chips, which has to
        // be complete by then.
        connect(chip, &QAbstractButton::clicked, chip, [selected, amounts, amount = chip->key().toInt()] {
            *selected = amount;
            // Setting each chip, the clicked one included, leaves exactly one checked, even when
            // the chip already chosen is clicked again.
            for (ChoiceChip *c : amounts)
                c->setChecked(c->key().toInt() == amount);
        });
    }
    auto *chips = new ChipStrip(amounts);

    auto *close = new IconButton(Icon::Close, T::kClose);
    auto *proceed = new Button(T::kContinuePayment, kPaymentIcon);
    QWidget *content = Column{
        sheetHeading(Icon::ShieldCheck, &Palette::primaryText,
                     Column{text(T::kDonationSheetTitle, Type::Title),
                            text(T::kDonationSheetSubtitle, Type::Caption, &Palette::textMuted)}
                         .spacing(2),
                     close),
        new Divider,
        text(T::kAmountHeading, Type::BodyStrong),
        chips,
        gap(space::s),
        proceed,
    }
                           .spacing(space::l);
    content->setAccessibleName(T::kDonationSheetTitle);
    connect(close, &QAbstractButton::clicked, content, [content] { closeSheetOf(content); });
    // Null once the page is destroyed, in which case the message is left out.
    const QPointer<QWidget> page = this;
    connect(proceed, &QAbstractButton::clicked, content, [content, page, selected] {
        // Copied out before the sheet closes. The message goes on the page, as content is on its
        // way out.
        const int amount = *selected;
        closeSheetOf(content);
        if (page)
            showSnackBar(page, T::donationConnecting(amount), 3000, LayerStack::SnackBarTone::Brand);
    });
    showSheet(this, content);
}

// Ties the stars and the label together through paintStars(), which redraws them all from the
// shared rating. A click only stores a number and repaints, so the row and the label cannot
// disagree.
void AboutScreen::showRatingReviewDialog() {
    auto rating = std::make_shared<int>(T::kDefaultRating);
    auto *stars = new QWidget;
    auto *starRow = new QHBoxLayout(stars);
    starRow->setContentsMargins(0, 0, 0, 0);
    starRow->setSpacing(space::xs);
    auto *label = text(T::ratingLabel(*rating), Type::BodyStrong, &Palette::goldText);
    // Shared because paintStars is created while the list is still empty; a vector captured by
    // value would stay empty, and the stars added below would not be repainted.
    auto buttons = std::make_shared<std::vector<IconButton *>>();
    auto paintStars = [buttons, rating, label] {
        // k counts from 0 and the rating from 1: with a rating of 3, stars 0, 1 and 2 are filled,
        // since 3 > 2, and stars 3 and 4 get the outline.
        for (size_t k = 0; k < buttons->size(); ++k)
            (*buttons)[k]->setIcon(*rating > static_cast<int>(k) ? Icon::Star : kStarOutlineIcon);
        label->setText(T::ratingLabel(*rating));
    };
    for (int k = 1; k <= 5; ++k) {
        auto *star = new IconButton(Icon::Star, T::starName(k));
        star->setDiameter(44);
        star->setColorRole(&Palette::goldText);
        buttons->push_back(star);
        starRow->addWidget(star);
        connect(star, &QAbstractButton::clicked, stars, [rating, k, paintStars] {
            *rating = k;
            paintStars();
        });
    }
    starRow->addStretch(1);
    // The stars are created filled, so it is this first call that fits the row to kDefaultRating
    // should that be below 5.
    paintStars();

    auto *close = new IconButton(Icon::Close, T::kClose);
    auto *name = new TextField(T::kNameLabel, T::kNameHint);
    name->setLeadingIcon(kPersonIcon);
    auto *review = new TextArea(T::kReviewLabel, T::kReviewHint);
    review->setLeadingIcon(Icon::NoteTextOutline);
    review->setVisibleLines(3);
    auto *send = new Button(T::kSendReview, kSendIcon);
    QWidget *content = Column{
        sheetHeading(Icon::Star, &Palette::goldText, text(T::kRatingSheetTitle, Type::Title), close),
        text(T::kRatingLead, Type::Body, &Palette::textMuted),
        stars,
        label,
        labelled(T::kNameLabel, name),
        labelled(T::kReviewLabel, review),
        gap(space::s),
        send,
    }
                           .spacing(space::l);
    content->setAccessibleName(T::kRatingSheetTitle);
    connect(close, &QAbstractButton::clicked, content, [content] { closeSheetOf(content); });
    const QPointer<QWidget> page = this;
    connect(send, &QAbstractButton::clicked, content, [content, page, review] {
        // Spaces or line breaks alone count as missing. The message then goes on content, and the
        // early return keeps the sheet open with what was entered. The name is not checked and may
        // stay empty.
        if (review->toPlainText().trimmed().isEmpty()) {
            showSnackBar(content, T::kReviewMissing, 4000);
            return;
        }
        // Nothing is sent or kept: the sheet's state goes with it.
        closeSheetOf(content);
        if (page)
            showSnackBar(page, T::kReviewThanks, 4000, LayerStack::SnackBarTone::Brand);
    });
    showSheet(this, content);
}

// Without a LayerStack for the widget no page is created, as the new expression runs only inside
// the if. The page is made with no parent and handed to the stack through push().
void openAboutScreen(QWidget *from, UpdateService &updates) {
    if (auto *stack = LayerStack::of(from))
        stack->push(new AboutScreen(updates), LayerStack::Kind::Page);
}

} // namespace qalbenta
