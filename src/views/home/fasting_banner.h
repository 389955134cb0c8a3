#pragma once

#include "ui/surface_button.h"
#include "views/home/home_texts.h"

#include <functional>

namespace qalbenta {

class Clock;

namespace ui {
class IconView;
class Text;
} // namespace ui

// Today's fasting occasion by the Hijri calendar, or a green strip on a day
// without one; either leads to the sunnah-fasting screen.
class FastingBanner : public ui::SurfaceButton {
    Q_OBJECT
public:
    FastingBanner(const Clock &clock, std::function<void(QWidget *from)> openFasting, QWidget *parent = nullptr);

    // Reads the day again; the page calls it when the date changes.
    void refresh();
    [[nodiscard]] const HomeTexts::Banner &banner() const { return banner_; }

private:
    const Clock &clock_;
    HomeTexts::Banner banner_;
    ui::IconView *icon_ = nullptr;
    ui::IconView *chevron_ = nullptr;
    ui::Text *title_ = nullptr;
    ui::Text *description_ = nullptr;
};

} // namespace qalbenta
