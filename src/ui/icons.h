/*
 * Names the icons the interface can show and offers three ways to draw them. Small icons can be
 * painted as text by combining the glyph string with the icon font at a chosen pixel size. Large
 * ones go through a function that keeps the finished picture, and a standalone icon is a widget of
 * its own. The enum value is itself the character to draw, so no lookup table stands between an
 * icon and its glyph.
 */
#pragma once

#include "ui/text.h"

#include <QWidget>

class QPainter;

namespace qalbenta::ui {

// The one icon family, by code point in the pinned icon font.
enum class Icon : char32_t {
    // Each value is cast unchanged to the character drawn, so a wrong number shows a different
    // glyph or none. An outline variant cannot be computed from its filled one: Home and
    // HomeOutline are far apart, while Compass and CompassOutline are neighbours.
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
    Magnify = 0xF0349,
    WeatherSunsetUp = 0xF059C,
    WeatherSunny = 0xF0599,
    WeatherPartlyCloudy = 0xF0595,
    MoonWaxingCrescent = 0xF0F67,
    City = 0xF0146,
    CrosshairsGps = 0xF01A4,
    CrosshairsQuestion = 0xF1136,
    MapMarker = 0xF034E,
    VolumeHigh = 0xF057E,
    VolumeOff = 0xF0581,
    InformationOutline = 0xF02FD,
    LightbulbOnOutline = 0xF06E9,
    Alarm = 0xF0020,
    Mosque = 0xF0D45,
    Cellphone = 0xF011C,
    AngleAcute = 0xF0937,
    Sync = 0xF04E6,
    FolderStarOutline = 0xF0B9F,
    CalendarToday = 0xF00F6,
    ChevronLeft = 0xF0141,
    ChevronRight = 0xF0142,
    NoteTextOutline = 0xF11D7,
    WeatherSunset = 0xF059A,
    BellRingOutline = 0xF009F,
    SilverwareForkKnife = 0xF0A70,
    BookOpenPageVariant = 0xF05DA,
    Creation = 0xF0674,
    TrendingUp = 0xF0535,
    School = 0xF0474,
    Meditation = 0xF117B,
    Flower = 0xF024A,
    PartyPopper = 0xF1056,
    AirplaneTakeoff = 0xF05D5,
    StarShooting = 0xF1741,
    Fire = 0xF0238,
    CheckDecagram = 0xF0791,
    FormatListChecks = 0xF0756,
    TimerSand = 0xF051F,
    Calculator = 0xF00EC,
    Eye = 0xF0208,
    Restore = 0xF099B,
    Flag = 0xF023B,
    Minus = 0xF0374,
    Plus = 0xF0415,
    CheckboxMarked = 0xF0132,
    CheckboxBlankOutline = 0xF0131,
    CircleMedium = 0xF09DE,
    ShieldCheck = 0xF0565,
    Heart = 0xF02D1,
    Star = 0xF04CE,
    HandsPray = 0xF0579,
    CalendarStar = 0xF09D3,
    BellOff = 0xF009B,
    BatteryAlert = 0xF0083,
    LightningBolt = 0xF140B,
    TimerOutline = 0xF051B,
    Pencil = 0xF03EB,
    MenuDown = 0xF035D,
    RadioboxMarked = 0xF043E,
    RadioboxBlank = 0xF043D,
    ChevronUp = 0xF0143,
    ChevronDown = 0xF0140,
    Bookmark = 0xF00C0,
    BookmarkOutline = 0xF00C3,
    CloudDownload = 0xF0162,
    Download = 0xF01DA,
    PlayCircle = 0xF040C,
    PauseCircle = 0xF03E5,
    FormatSize = 0xF027F,
    MagnifyClose = 0xF0980,
    ContentDuplicate = 0xF0191,
    PlayBoxMultiple = 0xF0D19,
    History = 0xF02DA,
    DeleteSweep = 0xF05E9,
    LanConnect = 0xF0318,
    Walk = 0xF0583,
    Lock = 0xF033E,
    CloudCheck = 0xF1BEB,
    CloudUpload = 0xF0167,
    CloudSync = 0xF063F,
    NotebookEdit = 0xF14E7,
    Pin = 0xF0403,
    PinOutline = 0xF0931,
    Delete = 0xF01B4,
    DeleteOutline = 0xF09E7,
    AccountSwitch = 0xF0019,
    AccountOutline = 0xF0013,
    ContentSave = 0xF0193,
    Google = 0xF02AD,
    Send = 0xF048A,
    Dialpad = 0xF061C,
    EmailOpenOutline = 0xF05EF,
    ShieldAccount = 0xF088F,
    ShieldLockOutline = 0xF0CCC,
    EyeOff = 0xF0209,
    Cog = 0xF0493,
    AccountGroup = 0xF0849,
    Web = 0xF059F,
    Android = 0xF0032,
    MicrosoftWindows = 0xF05B3,
};

// The text for one icon, to be drawn with iconFont; an ordinary text font need not have these
// characters. It takes two QChars, so its length is not a count of icons.
[[nodiscard]] QString glyph(Icon icon);
// The size is in pixels, not points, and must be above zero for QFont to accept it.
[[nodiscard]] QFont iconFont(int pixelSize);

// A glyph far above text size, such as a card's watermark, centred in box
// and cut to the rounded clip when one is given. Qt fills a glyph that large
// as a path on every paint; this fills it once and keeps the picture.
void paintLargeGlyph(QPainter &p, const QRectF &box, Icon icon, int pixelSize, const QColor &colour,
                     const QRectF &clip = {}, double clipRadius = 0);

// An icon drawn from the font, in a palette role or a fixed colour.
class IconView : public QWidget {
    Q_OBJECT
public:
    // The size serves as both the side of the fixed square and the font's pixel size, so a layout
    // cannot stretch the icon.
    explicit IconView(Icon icon, int size = 20, ColorRole role = &Palette::text, QWidget *parent = nullptr);
    void setIcon(Icon icon);
    // While a fixed colour is set, a new role is stored but does not show until that colour is
    // cleared.
    void setColorRole(ColorRole role);
    // Takes precedence over the role; passing std::nullopt goes back to it.
    void setColor(std::optional<QColor> color);
    [[nodiscard]] QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon icon_;
    // Set only by the constructor, which also fixes the widget's size from it.
    int size_;
    // Points to a member of the palette rather than holding a colour, so each paint looks the
    // colour up afresh.
    ColorRole role_;
    // Empty means that the role decides.
    std::optional<QColor> color_;
};

} // namespace qalbenta::ui
