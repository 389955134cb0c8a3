/*
 * Exercises the qibla arithmetic, the compass-driven provider, the dial's picture, the display
 * texts and the whole screen. The provider and screen tests start from a Place, whose prayer state
 * supplies the city and its bearing. A QiblaProvider is built on that with a compass source, and
 * headings then come in through the stored callback, by hand or from the slider. A Place must
 * outlive the provider made from it, and the provider must outlive the screen.
 */
#include "core/utils/qibla_calculator.h"
#include "data/city_table.h"
#include "platform/compass_source.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/prayer_provider.h"
#include "providers/qibla_provider.h"
#include "support/find.h"
#include "support/test_clock.h"
#include "support/wait.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/type.h"
#include "ui/theme.h"
#include "views/qibla/qibla_dial.h"
#include "views/qibla/qibla_screen.h"
#include "views/qibla/qibla_texts.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

const QTimeZone kJakarta(QByteArrayLiteral("Asia/Jakarta"));

// A compass the test turns by hand.
class FakeCompass final : public CompassSource {
public:
    bool present = true;
    bool failToOpen = false;
    // Empty until a provider subscribes. A test then calls it to deliver a heading, or nullopt for
    // no heading.
    Reading reading;
    Failure failure;

    [[nodiscard]] bool isPresent() const override { return present; }
    // Keeps both callbacks so that a test can call them at a moment of its choosing. The returned
    // subscription knows nothing of this object and does not clear them, so they must not be
    // called once the provider is gone.
    [[nodiscard]] std::unique_ptr<CompassSubscription> subscribe(Reading r, Failure f) override {
        // Throwing before anything is stored leaves both callbacks empty, as with a sensor that
        // exists but cannot be opened.
        if (failToOpen)
            throw std::runtime_error("sensor busy");
        reading = std::move(r);
        failure = std::move(f);
        return std::make_unique<CompassSubscription>();
    }
};

// A prayer state on a city chosen by hand, with no network.
struct Place {
    // The city must be in the preferences before the provider is made from them. The wait holds
    // the test until loading has ended, so that bearing() has a schedule to read.
    explicit Place(const char *city) {
        preferences.setBoolean(PrayerProvider::kManualCityKey, true);
        preferences.setString(PrayerProvider::kSavedCityKey, QString::fromLatin1(city));
        prayer = std::make_unique<PrayerProvider>(nullptr, http, preferences, clock, kJakarta);
        EXPECT_TRUE(waitUntil([&] { return !prayer->isLoading(); }));
    }
    // Reads the schedule afresh on each call, so after selectCity it gives the new city's bearing.
    // The schedule is dereferenced unchecked: call this only once loading has ended.
    [[nodiscard]] double bearing() const { return prayer->schedule()->qiblaDirection(); }
    // The order of these members matters. The folder comes before the file inside it and the
    // network manager before its client, while prayer comes last, so it is destroyed first, while
    // what it was given still exists.
    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("preferences.json"))};
    test::TestClock clock{QDateTime(QDate(2026, 3, 1), QTime(10, 0), kJakarta)};
    QNetworkAccessManager network;
    HttpClient http{&network};
    std::unique_ptr<PrayerProvider> prayer;
};

// Gives the reference picture: a new dial has no earlier frame to copy, so it has to draw from
// these arguments and the current theme.
QImage dialImage(double heading, double qibla, bool facing) {
    QiblaDial dial;
    dial.resize(300, 300);
    dial.setAngles(heading, qibla);
    dial.setFacing(facing);
    return dial.grab().toImage();
}

// The dial copies its last frame while nothing it shows has changed: every
// change must still show, as a dial made afresh would show it.
TEST(QiblaDialPicture, EachChangeOfAngleGlowOrThemeShows) {
    QiblaDial dial;
    dial.resize(300, 300);
    dial.setAngles(0, 295);
    const QImage first = dial.grab().toImage();
    EXPECT_EQ(dial.grab().toImage(), first);
    dial.setAngles(40, 295);
    // Shows that the change is visible at all; the next check shows that the new picture is also
    // the right one. A dial stuck on its old frame would fail both.
    EXPECT_NE(dial.grab().toImage(), first);
    EXPECT_EQ(dial.grab().toImage(), dialImage(40, 295, false));
    dial.setAngles(40, 120);
    EXPECT_EQ(dial.grab().toImage(), dialImage(40, 120, false));
    dial.setFacing(true);
    EXPECT_EQ(dial.grab().toImage(), dialImage(40, 120, true));
    // The theme is shared by the whole process and changes without a call to the dial. It has to
    // be set back below, or later tests would draw in dark colours.
    ui::AppThemes::instance().setDark(true, false);
    const QImage dark = dial.grab().toImage();
    EXPECT_EQ(dark, dialImage(40, 120, true));
    ui::AppThemes::instance().setDark(false, false);
    EXPECT_NE(dial.grab().toImage(), dark);
    dial.resize(280, 280);
    EXPECT_EQ(dial.grab().size(), QSize(280, 280));
}

// The offset is qibla minus heading, brought to within half a turn. From 0 to 295.1 is more than
// 180, so 360 comes off and -64.9 is left, a turn to the left.
TEST(QiblaCalculator, TheTurnIsSignedAndFacingAllowsThreeAndAHalfDegrees) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double heading;
        double qibla;
        double offset;
        bool facing;
    };
    // Exactly 180 stays positive, while 180.1 becomes -179.9. From 359 to 1 gives -358, and a full
    // turn added makes 2, which counts as facing. The limit of 3.5 is itself included on both
    // sides, and a heading of 720 acts as 0.
    const Case cases[] = {
        {0, 295.1, -64.9, false}, {295, 295.1, 0.1, true},   {290, 295.1, 5.1, false}, {300, 295.1, -4.9, false},
        {0, 180, 180, false},     {0, 180.1, -179.9, false}, {10, 13.5, 3.5, true},    {13.5, 10, -3.5, true},
        {350, 10, 20, false},     {10, 350, -20, false},     {359, 1, 2, true},        {720, 90, 90, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " -> " << c.qibla);
        EXPECT_NEAR(QiblaCalculator::getCompassOffset(c.heading, c.qibla), c.offset, 1e-9);
        EXPECT_EQ(QiblaCalculator::isFacingQibla(c.heading, c.qibla), c.facing);
    }
    // A check written as offset <= 3.5 is false for NaN, but its negated opposite, !(offset >
    // 3.5), would be true. An unknown angle must not count as facing.
    EXPECT_FALSE(QiblaCalculator::isFacingQibla(nan, 10));
    EXPECT_FALSE(QiblaCalculator::isFacingQibla(10, nan));
}

// The Kaaba's own position, not Makkah's row, so the city's row has a bearing.
TEST(QiblaCalculator, TheBearingOfTelltaleRows) {
    struct Case {
        const char *city;
        double bearing;
    };
    for (const Case &c : {Case{"Jakarta Pusat", 295.1474}, Case{"Makkah Al-Mukarramah", 324.8923},
                          Case{"Madinah Al-Munawwarah", 175.5879}}) {
        const CityLocation &city = IslamicCities::cityByName(QString::fromLatin1(c.city));
        // The lookup returns a reference, so it cannot report a miss by null. Without this check
        // another row's bearing would look like an error in the formula.
        ASSERT_EQ(city.name, QString::fromLatin1(c.city));
        EXPECT_NEAR(QiblaCalculator::bearing(city.latitude, city.longitude), c.bearing, 5e-5) << c.city;
    }
}

// The sign picks the word, Kiri for negative and Kanan for positive, and the size is rounded with
// halves going away from zero: 4.5 and -4.5 both give 5.
TEST(QiblaTexts, StatusAndFigures) {
    EXPECT_EQ(QiblaTexts::status(false, -64.9), QStringLiteral("Putar ke Kiri 65°"));
    EXPECT_EQ(QiblaTexts::status(false, 4.5), QStringLiteral("Putar ke Kanan 5°"));
    EXPECT_EQ(QiblaTexts::status(false, -4.5), QStringLiteral("Putar ke Kiri 5°"));
    EXPECT_EQ(QiblaTexts::status(true, 0.1), QStringLiteral("Menghadap Kiblat (Tepat ke Ka'bah)"));
    EXPECT_EQ(QiblaTexts::bearingChip(295.1), QStringLiteral("Kiblat: 295.1°"));
    // These two figures drop the fraction instead of rounding. A heading of 359.9 therefore does
    // not read 360°, and -64.9 shows 64 where the status line says 65.
    EXPECT_EQ(QiblaTexts::headingFigure(359.9), QStringLiteral("359°"));
    EXPECT_EQ(QiblaTexts::deviationFigure(-64.9), QStringLiteral("64°"));
}

TEST(QiblaProvider, TheCompassVibratesOnceOnReachingTheQibla) {
    Place place("Bogor");
    FakeCompass compass;
    int pulses = 0;
    QiblaProvider qibla(&compass, *place.prayer, [&] { ++pulses; });
    // Calling an empty std::function throws, so the test stops here unless the constructor has
    // subscribed.
    ASSERT_TRUE(compass.reading);
    const double q = place.bearing();
    EXPECT_DOUBLE_EQ(qibla.qiblaAngle(), q);

    // The vibration belongs to the change from not facing to facing. At 20 degrees off there is
    // none, q - 2 brings the first pulse, and q + 1 adds none because it is still facing.
    compass.reading(q - 20);
    EXPECT_FALSE(qibla.isFacing());
    compass.reading(q - 2);
    compass.reading(q + 1);
    EXPECT_TRUE(qibla.isFacing());
    EXPECT_EQ(pulses, 1);
    // Turning away by 30 degrees makes the next arrival count again.
    compass.reading(q + 30);
    compass.reading(q + 360); // the same direction, one turn on
    EXPECT_EQ(pulses, 2);
    EXPECT_NEAR(qibla.heading(), q, 1e-9);

    // A missing heading withdraws the compass, but not for good: the next reading restores it, and
    // -10 is brought into the turn as 350.
    compass.reading(std::nullopt);
    EXPECT_FALSE(qibla.hasCompass());
    compass.reading(-10);
    EXPECT_TRUE(qibla.hasCompass());
    EXPECT_DOUBLE_EQ(qibla.heading(), 350);
    compass.failure(QStringLiteral("gone"));
    EXPECT_FALSE(qibla.hasCompass());
}

TEST(QiblaProvider, TurningByHandNeverVibratesAndWrapsAtAFullTurn) {
    Place place("Bogor");
    FakeCompass compass;
    int pulses = 0;
    QiblaProvider qibla(&compass, *place.prayer, [&] { ++pulses; });
    // Rounding moves the heading at most half a degree from the bearing, so it still faces the
    // qibla.
    qibla.setManualHeading(std::round(place.bearing()));
    EXPECT_TRUE(qibla.isFacing());
    qibla.setManualHeading(360);
    EXPECT_DOUBLE_EQ(qibla.heading(), 0);
    EXPECT_FALSE(qibla.isFacing());
    EXPECT_EQ(pulses, 0);
}

// Three causes end in the same state: a source that reports itself absent, no source at all, and a
// subscribe() that throws. The constructor must not let that exception reach its caller.
TEST(QiblaProvider, ACompassThatIsAbsentOrFailsOffersTurningByHand) {
    Place place("Bogor");
    AbsentCompassSource desktop;
    EXPECT_FALSE(QiblaProvider(&desktop, *place.prayer).hasCompass());
    EXPECT_FALSE(QiblaProvider(nullptr, *place.prayer).hasCompass());
    FakeCompass busy;
    busy.failToOpen = true;
    EXPECT_FALSE(QiblaProvider(&busy, *place.prayer).hasCompass());
}

// The bearing follows the place, and facing is judged again at once.
TEST(QiblaProvider, TheBearingFollowsTheScheduleAndSettlesFacing) {
    Place place("Bogor");
    FakeCompass compass;
    QiblaProvider qibla(&compass, *place.prayer);
    QSignalSpy announced(&qibla, &ChangeNotifier::changed);
    // A shift of 0.005 degrees is too small to count as a change, so no listener is called.
    qibla.updateQiblaAngle(qibla.qiblaAngle() + 0.005);
    EXPECT_EQ(announced.count(), 0);

    compass.reading(place.bearing());
    // Facing must be true first, or the last check would pass without anything having been judged
    // again.
    ASSERT_TRUE(qibla.isFacing());
    // No reading follows the change of city, so only the provider's own reaction to the new
    // schedule can turn facing off.
    test::await(place.prayer->selectCity(IslamicCities::cityByName(QStringLiteral("Madinah Al-Munawwarah"))));
    EXPECT_DOUBLE_EQ(qibla.qiblaAngle(), place.bearing());
    EXPECT_GT(std::abs(qibla.offsetDegrees()), 90);
    EXPECT_FALSE(qibla.isFacing());
}

class QiblaScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::loadFonts();
        qibla = std::make_unique<QiblaProvider>(&desktop, *place.prayer);
        stack = std::make_unique<ui::LayerStack>(new QiblaScreen(*qibla, *place.prayer));
        stack->resize(420, 900);
        stack->show();
    }
    // The screen goes before the provider it was given by reference. The place and the compass
    // source are members and outlast both.
    void TearDown() override {
        stack.reset();
        qibla.reset();
    }
    // Repeats the lookup until the widget appears or the time limit passes, and then gives null,
    // which the assertions test. A root narrows the search, so that a figure such as 0° is not
    // matched elsewhere on the screen.
    QWidget *find(const QString &name, QWidget *root = nullptr) {
        QWidget *w = nullptr;
        waitUntil([&] { return (w = findByName(root ? root : stack.get(), name)) != nullptr; }, 5000);
        return w;
    }
    Place place{"Jakarta Pusat"};
    AbsentCompassSource desktop;
    std::unique_ptr<QiblaProvider> qibla;
    std::unique_ptr<ui::LayerStack> stack;
};

TEST_F(QiblaScreenTest, OnTheDesktopTheSliderTurnsTheDeviceByHand) {
    auto *slider = qobject_cast<ui::Slider *>(find(QStringLiteral("Arah Perangkat Manual")));
    ASSERT_TRUE(slider);
    EXPECT_TRUE(find(QStringLiteral("Sensor Magnetometer Kompas Tidak Terdeteksi")));
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(find(QStringLiteral("Putar ke Kiri 65°")));
    EXPECT_TRUE(find(QStringLiteral("Kiblat: 295.1°")));
    EXPECT_TRUE(find(QStringLiteral("0°"), find(QStringLiteral("Arah HP"))));
    EXPECT_TRUE(find(QStringLiteral("64°"), find(QStringLiteral("Deviasi"))));

    // The slider counts in steps of five degrees: position 59 is heading 295, only 0.1 short of
    // the bearing, and position 58 below is 290, 5.1 short and no longer facing.
    slider->setValue(295 / 5);
    EXPECT_TRUE(find(QStringLiteral("Menghadap Kiblat (Tepat ke Ka'bah)")));
    EXPECT_TRUE(find(QStringLiteral("295°"), find(QStringLiteral("Arah HP"))));
    slider->setValue(290 / 5);
    EXPECT_TRUE(find(QStringLiteral("Putar ke Kanan 5°")));
    // The right end is a full turn: back to the left end.
    QTest::keyClick(slider, Qt::Key_End);
    // The provider stores the full turn as 0, and the slider must follow it back instead of
    // staying where the key put it.
    EXPECT_DOUBLE_EQ(qibla->heading(), 0);
    EXPECT_EQ(slider->value(), 0);
}

// The tab follows the schedule: a new city turns the marker while it shows.
TEST_F(QiblaScreenTest, TheTabFollowsTheCityInUse) {
    ASSERT_TRUE(find(QStringLiteral("Kiblat: 295.1°")));
    qobject_cast<ui::Slider *>(find(QStringLiteral("Arah Perangkat Manual")))->setValue(295 / 5);
    ASSERT_TRUE(find(QStringLiteral("Menghadap Kiblat (Tepat ke Ka'bah)")));

    test::await(place.prayer->selectCity(IslamicCities::cityByName(QStringLiteral("Madinah Al-Munawwarah"))));
    EXPECT_TRUE(find(QiblaTexts::bearingChip(place.bearing())));
    EXPECT_TRUE(find(QStringLiteral("Madinah Al-Munawwarah, Saudi Arabia")));
    EXPECT_TRUE(find(QiblaTexts::status(false, qibla->offsetDegrees())));
    // Looks once without waiting, since find() would spend its whole time limit on a name that
    // should be absent. The lookups before it have already waited for the new state.
    EXPECT_FALSE(findByName(stack.get(), QStringLiteral("Menghadap Kiblat (Tepat ke Ka'bah)")));
}

TEST_F(QiblaScreenTest, MakkahHasABearingOfItsOwn) {
    ASSERT_TRUE(find(QStringLiteral("Kiblat: 295.1°")));
    test::await(place.prayer->selectCity(IslamicCities::cityByName(QStringLiteral("Makkah Al-Mukarramah"))));
    EXPECT_TRUE(find(QStringLiteral("Kiblat: 324.9°")));
    EXPECT_TRUE(find(QStringLiteral("324.9°"), find(QStringLiteral("Sudut Kiblat"))));
}

} // namespace
} // namespace qalbenta
