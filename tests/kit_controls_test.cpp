#include "support/find.h"
#include "support/wait.h"
#include "ui/brand_card.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/keyboard.h"
#include "ui/segments.h"
#include "ui/tabs.h"
#include "ui/text.h"
#include "ui/toggle.h"
#include "ui/theme.h"
#include "ui/type.h"
#include "ui/wrapping_pair.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace qalbenta::ui {
namespace {

Spinner *spinnerOf(QWidget *w) { return w->findChild<Spinner *>(); }

// A panel's picture, as the window would show it.
QImage panelImage(const std::function<void(Panel *)> &style = {}) {
    Panel panel(new QWidget);
    if (style)
        style(&panel);
    panel.resize(200, 80);
    return panel.grab().toImage();
}

// Panels share a kept picture of their surface: a change of theme or of
// look must show, and alike panels must look alike.
TEST(KitPanel, AKeptSurfaceFollowsTheThemeAndTheLook) {
    Panel panel(new QWidget);
    panel.resize(200, 80);
    const QImage light = panel.grab().toImage();
    EXPECT_EQ(light, panelImage());

    AppThemes::instance().setDark(true, false);
    const QImage dark = panel.grab().toImage();
    EXPECT_NE(dark, light);
    EXPECT_EQ(dark, panelImage());

    const auto gold = [](Panel *p) { p->border(&Palette::secondary, 2)->elevation(2); };
    gold(&panel);
    const QImage edged = panel.grab().toImage();
    EXPECT_NE(edged, dark);
    EXPECT_EQ(edged, panelImage(gold));
    AppThemes::instance().setDark(false, false);
    EXPECT_EQ(panel.grab().toImage(), panelImage(gold));
}

// With an icon the spinner takes the icon's place; without, the label's.
// Either way the button is not pressable and keeps its name.
TEST(KitButton, BusyDisablesAndSpinsAndKeepsItsName) {
    loadFonts();
    struct Case {
        const char *what;
        std::optional<Icon> icon;
    };
    for (const Case &c : {Case{"with icon", Icon::Sync}, Case{"label only", std::nullopt}}) {
        SCOPED_TRACE(c.what);
        Button button(QStringLiteral("Sinkronkan"), c.icon);
        button.resize(button.sizeHint());
        button.show();
        button.setBusy(true);
        EXPECT_TRUE(button.isBusy());
        EXPECT_FALSE(button.isEnabled());
        ASSERT_TRUE(spinnerOf(&button));
        EXPECT_TRUE(spinnerOf(&button)->isVisible());
        EXPECT_TRUE(button.rect().contains(spinnerOf(&button)->geometry()));
        EXPECT_EQ(button.accessibleName(), QStringLiteral("Sinkronkan"));
        // A new label while busy is the name at once.
        button.setLabel(QStringLiteral("Menyinkronkan..."));
        EXPECT_EQ(button.accessibleName(), QStringLiteral("Menyinkronkan..."));

        button.setBusy(false);
        EXPECT_TRUE(button.isEnabled());
        EXPECT_FALSE(spinnerOf(&button)->isVisible());
    }
}

TEST(KitChipStrip, LaysTheChipsOutInOrderAndPassesOnAWheelItCannotUse) {
    loadFonts();
    std::vector<ChoiceChip *> chips;
    for (const char *label : {"Semua", "Harian", "Ibadah", "Perlindungan", "Rezeki", "Keluarga"})
        chips.push_back(new ChoiceChip(QString::fromUtf8(label)));
    ChipStrip strip(chips);
    strip.resize(2000, strip.height());
    strip.show();
    QApplication::processEvents();
    for (size_t i = 1; i < chips.size(); ++i)
        EXPECT_LT(chips[i - 1]->geometry().right(), chips[i]->geometry().left());
    EXPECT_EQ(strip.height(), chips.front()->sizeHint().height());

    auto wheel = [&](int dy) {
        QWheelEvent event(QPointF(10, 10), strip.mapToGlobal(QPointF(10, 10)), {}, QPoint(0, dy), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip.viewport(), &event);
        return event.isAccepted();
    };
    // Everything is in view: the page should scroll instead.
    EXPECT_FALSE(wheel(-120));

    strip.resize(160, strip.height());
    QApplication::processEvents();
    EXPECT_TRUE(wheel(-120));
    EXPECT_GT(strip.horizontalScrollBar()->value(), 0);
    strip.reveal(chips.front());
    EXPECT_EQ(strip.horizontalScrollBar()->value(), 0);
}

// A chip that comes beside a title re-decides the pair at the same width:
// under the title when the title would be cut, beside it again once gone.
// Beside it, the title takes the width the chips leave.
TEST(KitWrappingPair, AChipShownOrHiddenMovesUnderTheTitleAndBack) {
    loadFonts();
    auto *title = new Text(QStringLiteral("Doa Sebelum Tidur"), Type::Title);
    title->setMaxLines(1);
    auto *status = new Chip(QStringLiteral("DIPUTAR"), Icon::Equalizer, {});
    auto *target = new Chip(QStringLiteral("Dibaca 3x"), {}, {});
    status->hide();
    auto *chips = new QWidget;
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s);
    row->addWidget(status);
    row->addWidget(target);
    WrappingPair pair(title, chips);
    // Room for the title and one chip, not for two.
    const int width = title->sizeHint().width() + space::s + target->sizeHint().width() + space::xs;
    pair.resize(width, 80);
    pair.show();
    const auto beside = [&] { return chips->x() > title->geometry().right(); };
    const auto under = [&] { return chips->x() == 0 && chips->y() > title->geometry().bottom(); };
    ASSERT_TRUE(test::waitUntil(beside));
    EXPECT_EQ(title->width(), width - space::s - chips->width());

    status->show();
    ASSERT_TRUE(test::waitUntil(under));

    status->hide();
    EXPECT_TRUE(test::waitUntil(beside));
}

TEST(KitProgressRing, ClampsItsShareAndTellsItAsAPercentage) {
    ProgressRing ring(52);
    const struct {
        double in;
        double kept;
        const char *said;
    } cases[] = {{0.25, 0.25, "25%"}, {1.7, 1.0, "100%"}, {-0.5, 0.0, "0%"}};
    for (const auto &c : cases) {
        ring.setValue(c.in);
        EXPECT_DOUBLE_EQ(ring.value(), c.kept) << c.in;
        EXPECT_EQ(ring.accessibleDescription(), QString::fromUtf8(c.said)) << c.in;
    }
}

QColor pixelAt(QWidget &w, QPoint at) { return w.grab().toImage().pixelColor(at); }

// The slot slides the whole way to the chosen one of three, from either side,
// and leaves the others on the tray.
TEST(KitSegments, TheSlotEndsUnderTheChosenOptionOfThree) {
    std::vector<QWidget *> options;
    for (int i = 0; i < 3; ++i) {
        options.push_back(new QWidget);
        options.back()->setMinimumSize(60, 36);
    }
    Segments segments(options);
    segments.resize(240, 44);
    segments.show();
    const Palette &pal = colors();
    auto centre = [&](int i) { return segments.option(i)->geometry().center(); };
    for (const auto &[index, fill] : {std::pair{2, &Palette::eveningAccent}, std::pair{1, &Palette::morningAccent},
                                      std::pair{0, &Palette::eveningAccent}}) {
        SCOPED_TRACE(index);
        segments.setCurrent(index, fill);
        ASSERT_TRUE(test::waitUntil([&] { return pixelAt(segments, centre(index)) == pal.*fill; }));
        for (int other = 0; other < 3; ++other) {
            if (other != index) {
                EXPECT_EQ(pixelAt(segments, centre(other)), pal.surface) << other;
            }
        }
    }
}

// A panel's blend starts at its own colours and ends at the second pair.
TEST(KitPanel, ABlendGoesFromItsOwnFillToTheOther) {
    Panel panel(new QWidget);
    panel.fill(&Palette::tint)->border(&Palette::primary, 1, 60)->radius(16);
    panel.resize(120, 60);
    const Palette &pal = colors();
    const struct {
        double t;
        QColor fill;
    } cases[] = {{0, pal.tint}, {1, pal.emerald}};
    for (const auto &c : cases) {
        panel.blend(&Palette::emerald, &Palette::emerald, c.t);
        EXPECT_EQ(pixelAt(panel, {60, 30}), c.fill) << c.t;
    }
    panel.blend(&Palette::emerald, &Palette::emerald, 0.5);
    const QColor half = pixelAt(panel, {60, 30});
    EXPECT_NE(half, pal.tint);
    EXPECT_NE(half, pal.emerald);
}

// A model that takes a wish or not; the control shows what it holds.
struct Held {
    bool on = false;
    bool takes = true;
    int asked = 0;
};

bool readerSaysChecked(QWidget *w) { return QAccessible::queryAccessibleInterface(w)->state().checked; }

// Every way to use a toggle asks its model once and shows what the model then
// holds: a refused wish leaves the look as it was. A click leaves the focus
// where it was, so that the next Space is not the toggle's.
TEST(KitToggle, ClickKeyAndReaderAskTheModelAndTheLookFollowsIt) {
    loadFonts();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit;
    std::vector<std::pair<const char *, Toggle *>> toggles = {
        {"switch", new Switch(QStringLiteral("Getar"))},
        {"chip", new ChoiceChip(QStringLiteral("Senin & Kamis"))},
        {"tab", new TabButton(QStringLiteral("Catatan"), Icon::NoteEdit)}};
    layout->addWidget(field);
    for (const auto &[kind, t] : toggles)
        layout->addWidget(t);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(test::waitUntil([&] { return window.isActiveWindow(); }));

    const std::vector<std::pair<const char *, std::function<void(Toggle *)>>> ways = {
        {"mouse", [](Toggle *t) { QTest::mouseClick(t, Qt::LeftButton); }},
        {"space", [](Toggle *t) {
             t->setFocus(Qt::TabFocusReason);
             QTest::keyClick(t, Qt::Key_Space);
         }},
        {"reader's Toggle", [](Toggle *t) { EXPECT_TRUE(test::act(t, QStringLiteral("Toggle"))); }},
        {"reader's Press", [](Toggle *t) { EXPECT_TRUE(test::act(t, QStringLiteral("Press"))); }}};
    for (const auto &[kind, t] : toggles) {
        Held held;
        QObject::connect(t, &Toggle::toggleRequested, t, [&held, t](bool on) {
            ++held.asked;
            if (held.takes)
                held.on = on;
            t->setChecked(held.on);
        });
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(t)->state().checkable) << kind;
        for (const auto &[way, use] : ways) {
            for (const bool takes : {true, false}) {
                SCOPED_TRACE(std::string(kind) + ", " + way + (takes ? ", taken" : ", refused"));
                field->setFocus(Qt::OtherFocusReason);
                held = Held{false, takes, 0};
                t->setChecked(false);
                use(t);
                EXPECT_EQ(held.asked, 1);
                EXPECT_EQ(t->isChecked(), takes);
                EXPECT_EQ(readerSaysChecked(t), takes);
                if (std::string_view(way) == "mouse") {
                    EXPECT_TRUE(field->hasFocus());
                }
            }
        }
    }
}

} // namespace
} // namespace qalbenta::ui

TEST(KitKeyboardTest, ReturnAndEnterPressAFocusedButton) {
    qalbenta::ui::pressButtonsOnReturn();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new qalbenta::ui::Button(QStringLiteral("Simpan"));
    auto *field = new QLineEdit;
    layout->addWidget(button);
    layout->addWidget(field);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(qalbenta::test::waitUntil([&] { return window.isActiveWindow(); }));
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(clicks, 2);
    // Anything else keeps its own Return.
    int returns = 0;
    QObject::connect(field, &QLineEdit::returnPressed, [&returns] { ++returns; });
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(clicks, 2);
}

TEST(KitKeyboardTest, FocusIsMarkedOnlyOnceTheKeyboardMovedIt) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new qalbenta::ui::Button(QStringLiteral("Pertama"));
    auto *second = new qalbenta::ui::Button(QStringLiteral("Kedua"));
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(qalbenta::test::waitUntil([&] { return window.isActiveWindow(); }));
    // As a page that opens under the mouse gives its first control the focus.
    first->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_FALSE(qalbenta::ui::showsFocus(first));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_TRUE(qalbenta::ui::showsFocus(second));
}

// The brand surfaces are kept as pictures: whatever was painted before, each
// size, state and theme shows what a paint with nothing kept shows.
TEST(KitPictures, TheBrandCardShowsItsOwnSizeStateAndTheme) {
    using namespace qalbenta::ui;
    const auto paint = [](QSize size, BrandCardState state) {
        QImage image(size + QSize(10, 14), QImage::Format_ARGB32_Premultiplied);
        // Something under the card for its corners and shadow to blend with.
        image.fill(QColor(200, 120, 40));
        QPainter p(&image);
        paintBrandCard(p, QRect(QPoint(5, 7), size), state);
        return image;
    };
    const BrandCardState states[] = {{}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (bool dark : {false, true}) {
        AppThemes::instance().setDark(dark, false);
        for (QSize size : {QSize(380, 180), QSize(700, 150)}) {
            QList<QImage> shown;
            for (const BrandCardState &state : states) {
                SCOPED_TRACE(testing::Message() << dark << ' ' << size.width() << ' ' << state.pressed << state.hovered
                                                << state.focused);
                const QImage kept = paint(size, state);
                QPixmapCache::clear();
                EXPECT_EQ(kept, paint(size, state));
                EXPECT_FALSE(shown.contains(kept));
                shown << kept;
            }
        }
    }
    AppThemes::instance().setDark(false, false);
}

TEST(KitPictures, TheHeaderBarShowsItsOwnSizeAndTheme) {
    using namespace qalbenta::ui;
    BrandBar bar(Icon::MoonWaxingCrescent, 56);
    bar.resize(420, 200);
    const QImage tall = bar.grab().toImage();
    const auto fresh = [](QSize size) {
        BrandBar other(Icon::MoonWaxingCrescent, 56);
        other.resize(size);
        return other.grab().toImage();
    };
    bar.resize(420, 120);
    EXPECT_NE(bar.grab().toImage(), tall);
    EXPECT_EQ(bar.grab().toImage(), fresh({420, 120}));
    AppThemes::instance().setDark(true, false);
    EXPECT_EQ(bar.grab().toImage(), fresh({420, 120}));
    EXPECT_NE(bar.grab().toImage(), tall.copy(0, 0, 420, 120));
    AppThemes::instance().setDark(false, false);
}
