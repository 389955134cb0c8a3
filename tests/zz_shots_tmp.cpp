/*
 * Draws the Islamic month screen into PNG files under /tmp to be looked at by eye; it asserts
 * nothing. Its one test walks both themes, a wide and a narrow window and three tabs, and ends
 * each window with a picture of the option sheet. For one of these combinations it also prints
 * widget measures to stderr.
 */
#include "core/utils/hijri_helper.h"
#include "platform/preferences.h"
#include "platform/url_opener.h"
#include "providers/islamic_month_provider.h"
#include "support/wait.h"
#include "ui/layers.h"
#include "ui/theme.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/common/share_helper.h"
#include "views/seasonal/islamic_month_option_sheet.h"
#include "views/seasonal/islamic_month_screen.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollArea>
#include <QTemporaryDir>

namespace qalbenta {
namespace {
class C final : public Clock { public: QDateTime now() const override { return at; } QDateTime at; };
class O final : public UrlOpener { public: bool openUrl(const QString &) override { return false; } bool startProgram(const QString &) override { return false; } };

TEST(ZzShots, Grab) {
    // Without a non-empty SHOTS in the environment the test ends here and passes, so an ordinary
    // run writes no pictures.
    if (qEnvironmentVariableIsEmpty("SHOTS")) return;
    ui::loadFonts();
    QTemporaryDir dir;
    // The clock is pinned, so the days shown do not depend on when the pictures are taken.
    C clock; clock.at = QDateTime(*HijriHelper::getGregorianFromHijri({25, 9, 1447}), QTime(9, 30));
    Preferences prefs(dir.filePath("p.json"));
    IslamicMonthProvider provider(clock, prefs);
    // One checklist item and one rundown task are toggled, so the pictures do not show only the
    // starting state.
    provider.toggleChecklist(9, 1);
    provider.toggleRundownTask("f1_qadha");
    O opener; ShareHelper share(opener);
    // An unset variable, or one that is not a number, reads as 0 and so gives month 9.
    const int month = qEnvironmentVariableIntValue("SHOTS_MONTH") ? qEnvironmentVariableIntValue("SHOTS_MONTH") : 9;
    for (bool dark : {false, true}) {
        ui::AppThemes::instance().setDark(dark, false);
        for (QSize size : {QSize(1280, 720), QSize(420, 860)}) {
            auto *base = new QWidget;
            auto stack = std::make_unique<ui::LayerStack>(base);
            stack->resize(size);
            stack->show();
            openIslamicMonthScreen(base, provider, share, month, 0);
            auto *screen = qobject_cast<IslamicMonthScreen *>(stack->top());
            for (int tab = 0; tab < 3; ++tab) {
                screen->selectTab(tab);
                // Several rounds, because handling one event can post others, such as layouts and
                // repaints, that must be done before the grab.
                for (int i = 0; i < 20; ++i) QApplication::processEvents();
                // Month 9 in the light theme at width 420 on tab 2 gives
                // /tmp/shot_m9_light_420_t2.
                const QString tag = QString("/tmp/shot_m%1_%2_%3_t%4").arg(month).arg(dark ? "dark" : "light").arg(size.width()).arg(tab);
                stack->grab().save(tag + ".png");
                if (tab == 2 && size.width() == 420 && !dark) {
                    for (QWidget *w = screen->findChild<QWidget *>("dbg"); w; w = nullptr) {}
                    for (auto *t : screen->findChildren<ui::Text *>()) {
                        if (t->isVisible() && (t->text() == "Sisa Hari" || t->text() == "5" || t->text().startsWith("Progres"))) {
                            QWidget *p = t;
                            // Prints the text and up to five of its ancestors, to show at which
                            // level a width or height is set.
                            for (int k = 0; k < 6 && p; ++k, p = p->parentWidget())
                                fprintf(stderr, "%s %s geo %dx%d hfw %d min %dx%d minHint %dx%d\n", qPrintable(t->text()), p->metaObject()->className(), p->width(), p->height(), p->heightForWidth(p->width()), p->minimumWidth(), p->minimumHeight(), p->minimumSizeHint().width(), p->minimumSizeHint().height());
                            if (t->text() == "5") for (auto *c : t->parentWidget()->parentWidget()->parentWidget()->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) fprintf(stderr, "  child %s min %d minHint %d\n", c->metaObject()->className(), c->minimumWidth(), c->minimumSizeHint().width());
                        }
                    }
                }
                for (auto *s : screen->findChildren<QScrollArea *>()) {
                    // The window's picture shows only the scrolled part, so content taller than
                    // 300 is also drawn whole.
                    if (s->isVisible() && s->widget() && s->widget()->height() > 300)
                        s->widget()->grab().save(tag + "_full.png");
                }
            }
            showIslamicMonthOptionFolderSheet(screen, provider, share);
            for (int i = 0; i < 20; ++i) QApplication::processEvents();
            stack->grab().save(QString("/tmp/shot_sheet_%1_%2.png").arg(dark ? "dark" : "light").arg(size.width()));
            while (stack->pop()) {}
            // processEvents leaves deferred deletions waiting, so they are carried out here before
            // the next window is built.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The theme is shared by the whole process, so light is put back for the tests that follow.
    ui::AppThemes::instance().setDark(false, false);
}
}
}
