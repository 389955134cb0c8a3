#pragma once

#include "models/zikir_model.h"

#include <QWidget>

#include <functional>

namespace qalbenta {

class ZikirProvider;

namespace ui {
class IconBadge;
class ProgressBar;
class Text;
} // namespace ui

// Today's morning or evening dhikr in one line and a bar; "Buka" switches
// the shell to its dhikr tab (index 0 of the home's tab callback).
class DhikrProgressCard : public QWidget {
    Q_OBJECT
public:
    DhikrProgressCard(ZikirProvider &zikir, std::function<void(int)> onNavigateToTab, QWidget *parent = nullptr);

private:
    void showProgress(ZikirTime time, int completed, int total, double fraction);

    std::function<void(int)> onNavigateToTab_;
    ui::IconBadge *badge_ = nullptr;
    ui::Text *heading_ = nullptr;
    ui::Text *progress_ = nullptr;
    ui::Text *percent_ = nullptr;
    ui::ProgressBar *bar_ = nullptr;
};

} // namespace qalbenta
