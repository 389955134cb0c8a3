#include "support/app_window.h"
#include "ui/text_field.h"
#include "ui/theme.h"
#include "ui/time_picker.h"
#include "ui/type.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

// What the window shows: the backing store the screen was last given.
QImage shown(QWidget *window) {
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window would show if every widget painted afresh now.
QImage painted(QWidget *window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Requested repaints are carried out; nothing is asked for on the test's part.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

// The share of pixels where the two pictures differ.
double differing(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return 1;
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return double(count) / (double(a.width()) * a.height());
}

class ThemeTest : public ::testing::Test, protected test::AppWindow {
protected:
    void TearDown() override { ui::AppThemes::instance().setDark(false, false); }
};

// The desktop's switch is animated; when it ends, what each tab shows is what
// a fresh paint in the new theme gives: no widget kept an old colour because
// it did not hear of the change.
TEST_F(ThemeTest, EveryTabShowsTheNewThemeOnceTheDesktopSwitches) {
    start(QStringLiteral("Beranda"));
    QWidget &window = *app;
    ASSERT_TRUE(waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    bool dark = false;
    for (const char *tab : {"Beranda", "Zikir", "Sholat", "Kiblat", "Kalender", "Catatan"}) {
        SCOPED_TRACE(tab);
        QAbstractButton *item = button(QString::fromUtf8(tab));
        ASSERT_TRUE(item);
        item->click();
        QTest::qWait(100);
        settle();
        const QImage before = shown(&window);
        dark = !dark;
        const ui::Palette target = dark ? ui::AppThemes::darkTheme() : ui::AppThemes::lightTheme();
        ui::AppThemes::instance().setDark(dark);
        ASSERT_TRUE(waitUntil([&] { return ui::colors().background == target.background; }));
        settle();
        const QImage after = shown(&window);
        EXPECT_EQ(differing(after, painted(&window)), 0.0);
        // Most of the window changed: it was painted, and in another theme.
        EXPECT_GT(differing(before, after), 0.5);
    }
}

// Widgets that work out their colours rather than read them while painting
// take the new ones too: the editors' text and the time field's figures.
TEST_F(ThemeTest, EditorsTakeTheNewThemesInk) {
    QWidget page;
    auto *field = new ui::TextField(QStringLiteral("Nama"), {}, ui::FieldFrame::Sunken, &page);
    auto *time = new ui::TimeField(23, QStringLiteral("Jam"), &page);
    page.show();
    for (bool dark : {true, false}) {
        ui::AppThemes::instance().setDark(dark, false);
        QCoreApplication::processEvents();
        const ui::Palette &c = ui::colors();
        EXPECT_EQ(field->palette().color(QPalette::Text), c.text) << dark;
        EXPECT_EQ(field->palette().color(QPalette::PlaceholderText), c.textMuted) << dark;
        EXPECT_EQ(field->palette().color(QPalette::Base).alpha(), 0) << dark;
        EXPECT_EQ(time->findChild<QLineEdit *>()->palette().color(QPalette::Text), c.primaryText) << dark;
    }
}

} // namespace
} // namespace qalbenta
