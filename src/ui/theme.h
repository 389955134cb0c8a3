#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

#include <functional>

class QWidget;

namespace qalbenta::ui {

// Every colour the screens paint with. No colour literal lives outside the
// themes and the catalogues.
struct Palette {
    bool dark = false;
    QColor primary;        // brand green
    QColor onPrimary;
    QColor secondary;      // gold accent
    QColor onSecondary;
    QColor background;     // page
    QColor surface;        // panels
    QColor card;           // cards
    QColor text;
    QColor textMuted;
    QColor border;
    QColor primaryText;    // green that reads as text on the page
    QColor tint;           // pale green fill
    QColor goldText;       // gold that reads as text on the page
    QColor goldTint;       // pale gold fill
    QColor morningAccent;  // dark green of the morning period
    QColor eveningAccent;  // dark blue of the evening period
    QColor completeArabic; // Arabic text of a completed dhikr
    QColor danger;
    QColor chatGreen;      // filled button of the messaging service, white on it
    QColor mailBlue;       // filled button of e-mail, white on it
    QColor navUnselected;
    QColor navSelected;
    QColor scrim;          // behind sheets and dialogs
    QColor shadow;
    QColor emerald;        // facing the Qibla; white on it
    QColor dialFace;       // the compass face's disc
    QColor dialFaceInner;  // the darker middle of the face
    QColor dialInk;        // ticks and figures on the face
    QColor compassNorth;   // the north letter and bar
    QColor kaaba;          // the Kaaba's black
    // The calendar's meanings: holidays, leave days, fasting markers.
    QColor holidayRed;     // Sundays and national holidays
    QColor holidayTint;    // pale red behind a national holiday
    QColor leaveOrange;    // leave-day markers and borders
    QColor leaveText;      // leave-day text that keeps 4.5:1
    QColor leaveTint;      // pale orange behind a leave day
    QColor haramRed;       // forbidden-fast marker, white cross on it
    QColor haramText;      // forbidden-fast titles
    QColor eventGreen;     // other events' titles
    QColor selectedHijri;  // Hijri day on the selected, green cell
    QColor dayOutside;     // days of the months around the shown one
    QColor roseRed;        // Arafah and 'Asyura rows
    QColor warningText;    // amber that reads as text on the page
    QColor warningTint;    // pale amber fill of a warning
    QColor idleTint;       // pale grey fill of something switched off
    // The seven note colours. A note stores the light page's value; the dark
    // theme paints its dark counterpart, under light text.
    QColor noteWhite;
    QColor noteGreen;
    QColor noteYellow;
    QColor noteBlue;
    QColor notePink;
    QColor notePurple;
    QColor noteOrange;
};

[[nodiscard]] Palette interpolate(const Palette &a, const Palette &b, double t);

// How Arabic is set: Amiri semi-bold, a line height of 2.1 times the size,
// right to left, in a palette colour.
struct ArabicStyle {
    QFont font;
    double lineHeight = 2.1;
    QColor Palette::*color = nullptr;
};

// The application's look: the two themes and which one is shown.
class AppThemes : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static Palette lightTheme();
    [[nodiscard]] static Palette darkTheme();
    // The colour defaults to the text colour around it.
    [[nodiscard]] static ArabicStyle arabicStyle(double pixelSize, QColor Palette::*color = &Palette::text);

    static AppThemes &instance();
    [[nodiscard]] const Palette &palette() const { return current_; }
    // Switches to the dark or light theme over 200 milliseconds.
    void setDark(bool dark, bool animated = true);
    [[nodiscard]] bool isDark() const { return target_.dark; }

private:
    AppThemes();
    void publish();
    Palette current_;
    Palette target_;
};

// Runs apply each time the theme reaches the widget, for colours it works out
// and keeps rather than reads while painting.
void followTheme(QWidget *widget, std::function<void()> apply);

// The palette in force, for painting.
inline const Palette &colors() { return AppThemes::instance().palette(); }

} // namespace qalbenta::ui
