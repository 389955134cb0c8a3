#pragma once

#include "ui/text.h"

#include <QWidget>

namespace qalbenta::ui {

// The one icon family, by code point in the pinned icon font.
enum class Icon : char32_t {
    Home = 0xF02DC,
    HomeOutline = 0xF06A1,
    BookOpen = 0xF14F7,
    BookOpenOutline = 0xF15D6,
    Clock = 0xF0954,
    ClockOutline = 0xF0150,
    Compass = 0xF018B,
    CompassOutline = 0xF018C,
    CalendarMonth = 0xF0E17,
    CalendarMonthOutline = 0xF0E18,
    NoteEdit = 0xF1781,
    NoteEditOutline = 0xF1782,
    BellRing = 0xF009E,
    Stop = 0xF04DB,
    Tune = 0xF1542,
    Restart = 0xF0709,
    Sun = 0xF05A8,
    Moon = 0xF0594,
    PlaylistPlay = 0xF0411,
    PlaylistMusic = 0xF0CB8,
    Play = 0xF040A,
    Pause = 0xF03E4,
    SkipPrevious = 0xF04AE,
    SkipNext = 0xF04AD,
    StopCircleOutline = 0xF0667,
    Close = 0xF0156,
    Equalizer = 0xF0EA2,
    MusicNote = 0xF0387,
    Expand = 0xF004C,
    Refresh = 0xF0450,
    Tap = 0xF0741,
    CheckCircle = 0xF05E0,
    Medal = 0xF1326,
    Share = 0xF0497,
    Email = 0xF01F0,
    Copy = 0xF018F,
    Chat = 0xF0EDE,
    ArrowLeft = 0xF004D,
    ArrowRight = 0xF0054,
    Check = 0xF012C,
};

[[nodiscard]] QString glyph(Icon icon);
[[nodiscard]] QFont iconFont(int pixelSize);

// An icon drawn from the font, in a palette role or a fixed colour.
class IconView : public QWidget {
    Q_OBJECT
public:
    explicit IconView(Icon icon, int size = 20, ColorRole role = &Palette::text, QWidget *parent = nullptr);
    void setIcon(Icon icon);
    void setColorRole(ColorRole role);
    void setColor(std::optional<QColor> color);
    [[nodiscard]] QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon icon_;
    int size_;
    ColorRole role_;
    std::optional<QColor> color_;
};

} // namespace qalbenta::ui
