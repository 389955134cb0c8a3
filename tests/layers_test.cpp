/*
 * Drives a real LayerStack window through opening and closing layers and checks two things: where
 * the keyboard focus lands, and where the snack bar is placed. Both tests find widgets by
 * accessible name through small lookups, so labels have to be distinct within the tree searched.
 * Focus is checked straight after each push or close, while placement is polled with waitUntil
 * because the bar may move later.
 */
#include "support/wait.h"
#include "ui/controls.h"
#include "ui/layers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

using namespace qalbenta;
using namespace qalbenta::test;

namespace {

// The widget comes back without a parent; the layout makes both buttons its children.
QWidget *withButtons(const QString &a, const QString &b) {
    auto *w = new QWidget;
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(new ui::Button(a));
    layout->addWidget(new ui::Button(b));
    return w;
}

// Returns the first match at any depth, or null. Callers dereference the result directly, so the
// label must exist under root.
ui::Button *button(QWidget *root, const QString &label) {
    for (auto *b : root->findChildren<ui::Button *>())
        if (b->accessibleName() == label)
            return b;
    return nullptr;
}

} // namespace

TEST(LayerStackTest, ClosingALayerGivesTheFocusBackToWhatOpenedIt) {
    QWidget *base = withButtons(QStringLiteral("Pertama"), QStringLiteral("Kedua"));
    ui::LayerStack stack(base);
    stack.resize(420, 600);
    stack.show();
    stack.activateWindow();
    // QApplication::focusWidget() reports only the active window's focus, so the checks below mean
    // nothing before this holds.
    ASSERT_TRUE(waitUntil([&] { return stack.isActiveWindow(); }));
    button(base, QStringLiteral("Kedua"))->setFocus(Qt::TabFocusReason);

    QWidget *sheet = withButtons(QStringLiteral("Satu"), QStringLiteral("Dua"));
    stack.push(sheet, ui::LayerStack::Kind::Sheet);
    EXPECT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));
    // A page over the sheet, closed: the focus returns into the sheet.
    button(sheet, QStringLiteral("Dua"))->setFocus(Qt::TabFocusReason);
    QWidget *page = withButtons(QStringLiteral("Tiga"), QStringLiteral("Empat"));
    stack.push(page, ui::LayerStack::Kind::Page);
    stack.close(page);
    EXPECT_EQ(QApplication::focusWidget(), button(sheet, QStringLiteral("Dua")));

    stack.close(sheet);
    EXPECT_EQ(QApplication::focusWidget(), button(base, QStringLiteral("Kedua")));

    // An opener that went away meanwhile leaves the focus to the layer below.
    auto *gone = new ui::Button(QStringLiteral("Sementara"));
    base->layout()->addWidget(gone);
    // A child added to a visible parent is not shown at once, and a hidden widget cannot take the
    // focus yet.
    gone->show();
    gone->setFocus(Qt::TabFocusReason);
    QWidget *other = withButtons(QStringLiteral("Lima"), QStringLiteral("Enam"));
    stack.push(other, ui::LayerStack::Kind::Dialog);
    delete gone;
    stack.close(other);
    // isAncestorOf is false for base itself, so the focus must sit on one of its descendants.
    EXPECT_TRUE(QApplication::focusWidget() && base->isAncestorOf(QApplication::focusWidget()));
}

// At the narrowest window a snack bar stands clear of a floating button,
// also one that shows only after the bar (a page built on sign-in), and of
// an open sheet's controls.
TEST(LayerStackTest, ASnackBarStandsClearOfTheFloatingButtonAndOfAnOpenSheet) {
    auto *base = new QWidget;
    ui::LayerStack stack(base);
    stack.resize(420, 860);
    stack.show();
    // Looked up afresh on every call, so a bar that was hidden or replaced is never held on to.
    auto bar = [&]() -> QWidget * {
        for (QWidget *w : stack.findChildren<QWidget *>()) {
            if (w->accessibleName() == QStringLiteral("Tersimpan.") && w->isVisible())
                return w;
        }
        return nullptr;
    };
    // The control's rectangle is taken once, in stack coordinates, so the control must already be
    // in its final place.
    auto clear = [&](const QWidget *control) {
        const QRect r(control->mapTo(&stack, QPoint(0, 0)), control->size());
        return waitUntil([&] { return bar() && !bar()->geometry().intersects(r); });
    };

    stack.showSnackBar(QStringLiteral("Tersimpan."), 60000);
    ASSERT_TRUE(waitUntil([&] { return bar() != nullptr; }));
    auto *floating = new ui::Button(QStringLiteral("Catatan Baru"));
    floating->setParent(base);
    ui::LayerStack::keepClearOfSnackBars(floating);
    const QSize size = floating->sizeHint();
    // The right edge ends 24 from the window's right, the bottom edge at 860 - 24 - 64 = 772.
    floating->setGeometry(420 - size.width() - 24, 860 - size.height() - 24 - 64, size.width(), size.height());
    floating->show();
    EXPECT_TRUE(clear(floating));
    // Where it stands apart from the bar, the bar keeps its own place.
    ASSERT_TRUE(bar());
    const int lifted = bar()->y();
    floating->move(floating->x(), 120);
    // y grows downwards, so a larger value means the bar came back down.
    EXPECT_TRUE(waitUntil([&] { return bar() && bar()->y() > lifted; }));

    auto *sheet = new QWidget;
    auto *layout = new QVBoxLayout(sheet);
    auto *review = new ui::Button(QStringLiteral("Kirim Ulasan"));
    layout->addWidget(new ui::Button(QStringLiteral("Sinkronkan Sekarang")));
    layout->addWidget(review);
    stack.push(sheet, ui::LayerStack::Kind::Sheet);
    stack.showSnackBar(QStringLiteral("Tersimpan."), 60000);
    for (const char *name : {"Sinkronkan Sekarang", "Kirim Ulasan"})
        EXPECT_TRUE(clear(button(sheet, QString::fromUtf8(name)))) << name;
    ASSERT_TRUE(bar());
    // Clearing the sheet must not push the bar off the top of the window.
    EXPECT_GE(bar()->y(), 0);
}
