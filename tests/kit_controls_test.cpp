#include "support/wait.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/keyboard.h"
#include "ui/type.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace qalbenta::ui {
namespace {

Spinner *spinnerOf(QWidget *w) { return w->findChild<Spinner *>(); }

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
