// The window around the stand-in engine, in this process: geometry, the
// first frame, content, focus, the channel and the tray icon.
#include "host_fixture.h"
#include "stub_engine.h"

#include "common/cbor.h"
#include "common/plugins.h"
#include "windows/engine_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qalbenta::host::test {
namespace {

const wchar_t *kTitle = L"Qalbenta - Sahabat Zikir Pagi Petang, Doa & Alarm Ibadah";

// Whether the channel listened when the plug-ins were registered.
std::string gRegistration;
// Asks the engine for both plug-in registrars, then sends one call down the notifications channel.
// The stub's send gives a negative number only when no listener is stored for the channel, so the
// sign alone tells whether the window had set its channel up by then.
void RecordingRegistration(const EngineLibrary &library, QeEngine *engine) {
    library.engineGetRegistrarForPlugin(engine, kAudioPluginName);
    library.engineGetRegistrarForPlugin(engine, kLocationPluginName);
    uint8_t reply[64];
    const auto call = cbor::encode(cbor::Array{"hasNotificationPermission", nullptr});
    gRegistration = Stub().send(kNotificationsChannel, call.data(), call.size(), reply, sizeof reply) < 0
                        ? "before channel"
                        : "after channel";
}

// The recorder's state is static and outlives a test, so it is cleared before each window is
// built. The stub library stays loaded for the whole run, and its list of registrar names and its
// count of offered messages keep growing from one window to the next.
std::unique_ptr<EngineWindow> MakeWindow() {
    RecordingShell::Reset();
    return std::make_unique<EngineWindow>(StubEngine(), MakeEngineProject("data"), &RecordingRegistration,
                                          RecordingShell::Api());
}

// Delivers one encoded call straight to the window's listener and waits for the answer. The result
// keeps three outcomes apart: the words "no listener", an empty string for an empty reply, and
// otherwise the raw reply bytes, which the stub cuts at 256.
std::string Send(const cbor::Value &call) {
    const auto bytes = cbor::encode(call);
    uint8_t reply[256];
    const int length = Stub().send(kNotificationsChannel, bytes.data(), bytes.size(), reply, sizeof reply);
    return length < 0 ? "no listener" : std::string(reinterpret_cast<const char *>(reply), length);
}

// Gives the bytes as a string, so that they compare directly with what Send returns.
std::string Encoded(const cbor::Value &value) {
    const auto bytes = cbor::encode(value);
    return std::string(bytes.begin(), bytes.end());
}

// Keeps the order in which the calls were made, which lets a test take balloon 0 as the first one
// shown.
std::vector<ShellCall> CallsOf(DWORD message) {
    std::vector<ShellCall> found;
    for (const ShellCall &call : RecordingShell::calls)
        if (call.message == message)
            found.push_back(call);
    return found;
}

struct GeometryCase {
    int dpi;
    SIZE size;
    RECT expected; // {left, top, width, height}
};

class EngineWindowGeometry : public ::testing::TestWithParam<GeometryCase> {};

// The stub reads the DPI variable at each query, so it is set before the window exists and stays
// set until the test ends. The factor is dpi / 96: at 120 it is 1.25, so a height of 601 becomes
// 751.25 and then 751; at 144 it is 1.5, so an origin of 10 becomes 15.
TEST_P(EngineWindowGeometry, ScalesOriginAndSizeByTheMonitorsDpi) {
    ScopedEnv dpi(kStubDpi, std::to_string(GetParam().dpi));
    auto window = MakeWindow();
    ASSERT_TRUE(window->Open(kTitle, POINT{10, 10}, GetParam().size));
    RECT frame{};
    GetWindowRect(window->WindowHandle(), &frame);
    EXPECT_EQ(frame.left, GetParam().expected.left);
    EXPECT_EQ(frame.top, GetParam().expected.top);
    EXPECT_EQ(frame.right - frame.left, GetParam().expected.right);
    EXPECT_EQ(frame.bottom - frame.top, GetParam().expected.bottom);
}

// 12.5 and 1251.25 are truncated. At 144 DPI a smaller size keeps the window
// within the test screen, which the system would otherwise clamp it to.
INSTANTIATE_TEST_SUITE_P(Dpi, EngineWindowGeometry,
                         ::testing::Values(GeometryCase{96, {1280, 720}, {10, 10, 1280, 720}},
                                           GeometryCase{120, {1280, 720}, {12, 12, 1600, 900}},
                                           GeometryCase{120, {1001, 601}, {12, 12, 1251, 751}},
                                           GeometryCase{144, {1000, 600}, {15, 15, 1500, 900}}));

TEST(EngineWindow, StaysHiddenUntilTheFirstFrameThenShowsTheViewFillingTheClientArea) {
    auto window = MakeWindow();
    ASSERT_TRUE(window->Open(kTitle, POINT{10, 10}, SIZE{640, 480}));
    HWND top = window->WindowHandle();
    // The stub posts its first frame as a message, and no message has been pumped yet, so the
    // window must still be hidden here.
    EXPECT_FALSE(IsWindowVisible(top));
    EXPECT_EQ(gRegistration, "before channel");
    // The list holds the names from every window made so far in this process. Only the part from
    // the last audio entry on belongs to this window.
    const std::string names = Stub().registrarNames();
    EXPECT_EQ(names.substr(names.rfind(kAudioPluginName)), "QalbentaAudioPlugin,QalbentaLocationPlugin");

    // Pumping delivers the posted frame message, whose handler in the stub runs the window's
    // next-frame callback.
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(top) != FALSE; }));
    HWND edit = reinterpret_cast<HWND>(Stub().edit());
    // The edit control sits in the stub's view, which the stub creates under a parking window of
    // its own. Finding the top-level window as the view's parent proves that the view was moved
    // over.
    HWND view = GetParent(edit);
    EXPECT_EQ(GetParent(view), top);

    // A new size moves the view to cover the new client area.
    SetWindowPos(top, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    RECT content{};
    GetClientRect(top, &client);
    GetWindowRect(view, &content);
    // A RECT is laid out as two POINTs, so a count of 2 turns both corners from screen into client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT *>(&content), 2);
    EXPECT_EQ(content.left, 0);
    EXPECT_EQ(content.top, 0);
    EXPECT_EQ(content.right, client.right);
    EXPECT_EQ(content.bottom, client.bottom);
    EXPECT_GT(Stub().offeredMessages(), 0) << "the engine is offered top-level messages first";
}

TEST(EngineWindow, TypingAfterActivationReachesTheEnginesView) {
    auto window = MakeWindow();
    ASSERT_TRUE(window->Open(kTitle, POINT{10, 10}, SIZE{640, 480}));
    HWND top = window->WindowHandle();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(top) != FALSE; }));
    HWND edit = reinterpret_cast<HWND>(Stub().edit());

    // With the focus cleared first, the edit control can only get it through the activation below:
    // the window passes it to the view, and the view's procedure passes it on to the control.
    SetFocus(nullptr);
    SendMessageW(top, WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_EQ(GetFocus(), edit);
    // Keys go to the focused window, as the system would route them.
    for (wchar_t c : std::wstring(L"Isya\u00e9"))
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
    // Filled anew at each check below, so that a failure can print what had arrived by then.
    wchar_t text[32] = {};
    ASSERT_TRUE(PumpUntil([&] {
        GetWindowTextW(edit, text, 32);
        return std::wstring(text) == L"Isya\u00e9";
    })) << "the view holds \"" << std::string(text, text + wcslen(text)) << "\"";
}

TEST(EngineWindow, AnEngineWithoutAViewFailsTheOpenAndShowsNothing) {
    // With "view" the stub still creates a controller but gives null when asked for its view.
    ScopedEnv fail(kStubFail, "view");
    auto window = MakeWindow();
    EXPECT_FALSE(window->Open(kTitle, POINT{10, 10}, SIZE{640, 480}));
    // After the failure there may be no window or a hidden one. Both are accepted, and the handle
    // is tested first.
    HWND top = window->WindowHandle();
    EXPECT_FALSE(top && IsWindowVisible(top));
}

TEST(EngineWindow, AnswersTheNotificationsChannelAndShowsBalloons) {
    auto window = MakeWindow();
    ASSERT_TRUE(window->Open(kTitle, POINT{10, 10}, SIZE{640, 480}));
    HWND top = window->WindowHandle();
    const std::string success = Encoded(cbor::Array{0, true});

    // A title of 5 is not text, so the first balloon must carry the standard title beside the
    // given message. The second call has no arguments at all and must fall back to the standard
    // message. Both still count as success.
    EXPECT_EQ(Send(cbor::Array{"showNotification", cbor::Map{{"title", 5}, {"message", "Isya"}}}), success);
    EXPECT_EQ(Send(cbor::Array{"showNotification", nullptr}), success);
    EXPECT_EQ(Send(cbor::Array{"scheduleAlarms", cbor::Array{1, 2}}), success);
    EXPECT_EQ(Send(cbor::Array{"foo", nullptr}), "") << "not implemented is the empty reply";

    const auto adds = CallsOf(NIM_ADD);
    ASSERT_EQ(adds.size(), 1u) << "added once, then only modified";
    const NOTIFYICONDATAW &added = adds[0].icon;
    // The size of the full structure in a 64-bit build.
    EXPECT_EQ(added.cbSize, 976u);
    EXPECT_EQ(added.hWnd, top);
    EXPECT_EQ(added.uID, 1001u);
    // NIF_MESSAGE is absent, so the icon sends no mouse messages to the window and the callback
    // message stays 0.
    EXPECT_EQ(added.uFlags, static_cast<UINT>(NIF_ICON | NIF_TIP | NIF_INFO));
    EXPECT_EQ(added.uCallbackMessage, 0u);
    EXPECT_NE(added.hIcon, nullptr);
    EXPECT_EQ(std::wstring(added.szTip), L"Qalbenta - Pengingat Ibadah & Sholat");

    const auto balloons = CallsOf(NIM_MODIFY);
    // One for each showNotification call; scheduleAlarms and the unknown method show none.
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(std::wstring(balloons[0].icon.szInfoTitle), L"Waktunya Ibadah");
    EXPECT_EQ(std::wstring(balloons[0].icon.szInfo), L"Isya");
    EXPECT_EQ(std::wstring(balloons[1].icon.szInfo), L"Mari tunaikan ibadah tepat waktu.");
    for (const ShellCall &balloon : balloons) {
        EXPECT_EQ(balloon.icon.uFlags, static_cast<UINT>(NIF_INFO));
        EXPECT_EQ(balloon.icon.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
        EXPECT_EQ(balloon.icon.uID, 1001u);
    }

    const auto flashes = CallsOf(~DWORD{0});
    ASSERT_EQ(flashes.size(), 2u) << "the task-bar button flashes at each balloon";
    EXPECT_EQ(flashes[0].flash.cbSize, 32u);
    EXPECT_EQ(flashes[0].flash.hwnd, top);
    // 15 is FLASHW_ALL (3) with FLASHW_TIMERNOFG (12): caption and task-bar button flash until the
    // window comes to the foreground. A timeout of 0 means the default cursor blink rate.
    EXPECT_EQ(flashes[0].flash.dwFlags, 15u);
    EXPECT_EQ(flashes[0].flash.uCount, 3u);
    EXPECT_EQ(flashes[0].flash.dwTimeout, 0u);

    // Closing takes the icon away while the engine still runs, then the engine.
    DestroyWindow(top);
    const auto deletes = CallsOf(NIM_DELETE);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].icon.uID, 1001u);
    // The recorder asked the stub at the moment of the call, so this checks the order of the
    // teardown and not just its end state.
    EXPECT_TRUE(deletes[0].controllerAlive);
    EXPECT_EQ(Stub().controllerAlive(), 0);
    EXPECT_EQ(window->WindowHandle(), nullptr);
}

TEST(EngineWindow, ARefusedIconIsAddedAgainAtTheNextNotificationAndNeverDeleted) {
    auto window = MakeWindow();
    ASSERT_TRUE(window->Open(kTitle, POINT{10, 10}, SIZE{640, 480}));
    // The first notification tries to add the icon and is refused, the second tries again and
    // succeeds, and the third finds it in place. That makes two adds for three balloons, and one
    // delete for the one add that succeeded.
    RecordingShell::addResult = FALSE;
    window->ShowTrayNotification("a", "b");
    RecordingShell::addResult = TRUE;
    window->ShowTrayNotification("c", "d");
    window->ShowTrayNotification("e", "f");
    EXPECT_EQ(CallsOf(NIM_ADD).size(), 2u);
    EXPECT_EQ(CallsOf(NIM_MODIFY).size(), 3u) << "the balloon is asked for even when the add failed";
    window.reset();
    EXPECT_EQ(CallsOf(NIM_DELETE).size(), 1u);
}

// Before Open there is no window handle to tie an icon to, so neither the notification area nor
// the task-bar flash may be called.
TEST(EngineWindow, NoNativeWindowMeansNoBalloon) {
    auto window = MakeWindow();
    window->ShowTrayNotification("t", "m");
    EXPECT_TRUE(RecordingShell::calls.empty());
}

// The inputs are UTF-8 as the channel delivers them; the expected texts are UTF-16, the units in
// which the shell's fields are measured.
struct CutCase {
    std::string title;
    std::string message;
    std::u16string shownTitle;
    std::u16string shownMessage;
};

class BalloonTexts : public ::testing::TestWithParam<CutCase> {};

// The title field holds 64 units and the message field 256, each with its terminator, which leaves
// 63 and 255 for text.
TEST_P(BalloonTexts, AreCutToTheirFieldsWithoutSplittingAPair) {
    auto window = MakeWindow();
    ASSERT_TRUE(window->Open(kTitle, POINT{10, 10}, SIZE{640, 480}));
    window->ShowTrayNotification(GetParam().title, GetParam().message);
    const auto balloons = CallsOf(NIM_MODIFY);
    ASSERT_EQ(balloons.size(), 1u);
    const NOTIFYICONDATAW &icon = balloons[0].icon;
    EXPECT_EQ(std::u16string(icon.szInfoTitle, icon.szInfoTitle + wcslen(icon.szInfoTitle)), GetParam().shownTitle);
    EXPECT_EQ(std::u16string(icon.szInfo, icon.szInfo + wcslen(icon.szInfo)), GetParam().shownMessage);
}

const std::string kMosque = "\xf0\x9f\x95\x8c"; // U+1F54C, two UTF-16 units

// In the last row 61 letters and the pair make exactly 63 units, so the pair stays. Its empty
// message stays empty too: the standard text is not put in on this direct path.
INSTANTIATE_TEST_SUITE_P(
    Limits, BalloonTexts,
    ::testing::Values(CutCase{std::string(100, 't'), std::string(300, 'm'), std::u16string(63, u't'),
                              std::u16string(255, u'm')},
                      // The pair would straddle unit 63 and 255: it goes whole.
                      CutCase{std::string(62, 't') + kMosque, std::string(254, 'm') + kMosque,
                              std::u16string(62, u't'), std::u16string(254, u'm')},
                      CutCase{std::string(61, 't') + kMosque, "", std::u16string(61, u't') + u"\U0001F54C", u""}));

} // namespace
} // namespace qalbenta::host::test
