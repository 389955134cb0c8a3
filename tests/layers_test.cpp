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

QWidget *withButtons(const QString &a, const QString &b) {
    auto *w = new QWidget;
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(new ui::Button(a));
    layout->addWidget(new ui::Button(b));
    return w;
}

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
    gone->show();
    gone->setFocus(Qt::TabFocusReason);
    QWidget *other = withButtons(QStringLiteral("Lima"), QStringLiteral("Enam"));
    stack.push(other, ui::LayerStack::Kind::Dialog);
    delete gone;
    stack.close(other);
    EXPECT_TRUE(QApplication::focusWidget() && base->isAncestorOf(QApplication::focusWidget()));
}
