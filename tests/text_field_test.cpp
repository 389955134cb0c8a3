#include "support/wait.h"
#include "ui/layout.h"
#include "ui/text_field.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QPainter>

#include <functional>

namespace qalbenta {
namespace {

using ui::FieldFrame;
using ui::TextArea;
using ui::TextField;

// A page of a colour no field paints, so that what shows through is plain.
class Page : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), ui::colors().noteYellow); }
};

// The colour inside the field, clear of its edge, its icon and its text,
// as the window shows it.
QColor inside(QWidget *window, QWidget *field) {
    const QPoint at = field->mapTo(window, QPoint(field->width() - 30, field->height() - 8));
    return window->grab().toImage().pixelColor(at);
}

// Each frame's surface shows inside the field, under the multi-line
// editor's own viewport too; a quiet field lets the page through.
TEST(TextFieldTest, EachFrameShowsItsSurfaceInBothEditors) {
    ui::loadFonts();
    QColor ui::Palette::*const page = &ui::Palette::noteYellow;
    const struct {
        const char *name;
        FieldFrame frame;
        bool focused;
        QColor ui::Palette::*surface;
    } cases[] = {
        {"boxed", FieldFrame::Boxed, false, &ui::Palette::surface},
        {"sunken", FieldFrame::Sunken, false, &ui::Palette::background},
        {"sunken with the focus", FieldFrame::Sunken, true, &ui::Palette::surface},
        {"quiet", FieldFrame::Quiet, false, page},
        {"quiet with the focus", FieldFrame::Quiet, true, page},
    };
    for (bool dark : {false, true}) {
        ui::AppThemes::instance().setDark(dark, false);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? ", dark" : ", light"));
            Page window;
            auto *line = new TextField(QStringLiteral("Nama"), QStringLiteral("Nama Anda"), c.frame);
            auto *area = new TextArea(QStringLiteral("Ulasan"), QStringLiteral("Tulis ulasan..."), c.frame);
            area->setVisibleLines(3);
            auto *other = new TextField(QStringLiteral("Lain"), {}, c.frame);
            auto *layout = new QVBoxLayout(&window);
            layout->addWidget(ui::Column{line, area, other}.spacing(8));
            window.resize(420, 320);
            window.show();
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(test::waitUntil([&] { return window.isActiveWindow(); }));
            for (QWidget *field : {static_cast<QWidget *>(line), static_cast<QWidget *>(area)}) {
                if (c.focused)
                    field->setFocus();
                else
                    other->setFocus();
                ASSERT_TRUE(test::waitUntil([&] { return field->hasFocus() == c.focused; }));
                EXPECT_EQ(inside(&window, field), ui::colors().*c.surface) << field->accessibleName().toStdString();
            }
        }
    }
    ui::AppThemes::instance().setDark(false, false);
}

// The icon's slot keeps the text clear of the icon in both editors.
TEST(TextFieldTest, TheLeadingIconMovesTheTextClearOfIt) {
    ui::loadFonts();
    TextField line(QStringLiteral("Nama"), {});
    TextArea area(QStringLiteral("Ulasan"), {});
    area.resize(300, 120);
    const std::function<int()> textStart[] = {
        [&] { return line.textMargins().left(); },
        [&] { return area.viewport()->geometry().left() + static_cast<int>(area.document()->documentMargin()); },
    };
    for (const auto &start : textStart)
        EXPECT_LT(start(), 40);
    line.setLeadingIcon(ui::Icon::Magnify);
    area.setLeadingIcon(ui::Icon::NoteTextOutline);
    for (const auto &start : textStart)
        EXPECT_GE(start(), 40);
}

} // namespace
} // namespace qalbenta
