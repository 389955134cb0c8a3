#pragma once

#include "main/qalbenta_app.h"
#include "support/find.h"
#include "support/fresh_home.h"
#include "support/test_clock.h"
#include "support/test_engine.h"
#include "support/wait.h"
#include "ui/type.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <memory>

namespace qalbenta::test {

// The whole root in a home of its own, as a user starts it. A fixture that
// adds what the root uses (a back end, a server) ends the root first.
class AppWindow {
protected:
    // Starts the root, again if it runs, and opens a tab of the bottom bar.
    void start(const QString &tab, QSize size = {1280, 720}) {
        ui::loadFonts();
        app.reset();
        app = std::make_unique<QalbentaApp>(engine, &clock);
        app->resize(size);
        app->show();
        auto *button = findByName<QAbstractButton>(app.get(), tab);
        ASSERT_TRUE(button) << tab.toStdString();
        button->click();
    }
    // A button of that name, once one is shown (or nullptr after five seconds).
    QAbstractButton *button(const QString &name) {
        QAbstractButton *b = nullptr;
        waitUntil([&] { return (b = findByName<QAbstractButton>(app.get(), name)) != nullptr; }, 5000);
        return b;
    }

    FreshHome home;
    TestEngine engine;
    // A weekday morning, away from every default alarm and from midnight,
    // which would start the day's counts again at 0.
    TestClock clock{QDateTime(QDate(2026, 11, 3), QTime(9, 10))};
    std::unique_ptr<QalbentaApp> app;
};

} // namespace qalbenta::test
