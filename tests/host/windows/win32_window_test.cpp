// The plain window's class registration, the message loop's failure mend and
// the conversion of the command line.
#include "windows/arguments.h"
#include "windows/message_loop.h"
#include "windows/win32_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qalbenta::host {
namespace {

// A fixed DPI source handed to the windows in place of the system's query, so their sizes don't
// depend on the monitor the test runs on. The handle is ignored.
double Dpi96(intptr_t) { return 96.0; }

bool ClassRegistered() {
    // GetClassInfoExW wants cbSize filled in, and the lookup is by this module's handle, so only a
    // class registered for this program counts.
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::kClassName, &info) != FALSE;
}

TEST(Win32Window, TwoWindowsShareOneClassThatGoesWithTheLastObject) {
    auto first = std::make_unique<Win32Window>(&Dpi96);
    auto second = std::make_unique<Win32Window>(&Dpi96);
    ASSERT_TRUE(first->Open(L"one", POINT{0, 0}, SIZE{200, 100}));
    ASSERT_TRUE(second->Open(L"two", POINT{0, 0}, SIZE{200, 100})) << "a second registration must not be needed";
    // Kept apart from the object, because after the reset only the raw handle can still be asked
    // about with IsWindow.
    HWND kept = second->WindowHandle();

    // A window destroyed while its object lives keeps the class too.
    first->Close();
    EXPECT_TRUE(ClassRegistered());
    first.reset();
    EXPECT_TRUE(ClassRegistered());
    EXPECT_TRUE(IsWindow(kept));

    second.reset();
    EXPECT_FALSE(IsWindow(kept));
    EXPECT_FALSE(ClassRegistered());

    // And it comes back for the next window.
    Win32Window again(&Dpi96);
    EXPECT_TRUE(again.Open(L"again", POINT{0, 0}, SIZE{200, 100}));
}

TEST(Win32Window, DestroyingTheWindowPostsQuitOnlyWhenAsked) {
    for (bool quit : {false, true}) {
        Win32Window window(&Dpi96);
        ASSERT_TRUE(window.Open(L"w", POINT{0, 0}, SIZE{200, 100}));
        window.SetQuitWhenClosed(quit);
        // DestroyWindow delivers WM_DESTROY before it returns, so the cleared handle and the
        // posted quit can be checked at once, with no message loop running.
        DestroyWindow(window.WindowHandle());
        EXPECT_EQ(window.WindowHandle(), nullptr);
        MSG message{};
        // PM_REMOVE takes the quit off the thread's queue; left there, it would end the next loop
        // that runs on this thread.
        const bool posted = PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        EXPECT_EQ(posted, quit);
    }
}

TEST(Win32Window, MovesToTheRectangleSuggestedAtADpiChange) {
    Win32Window window(&Dpi96);
    ASSERT_TRUE(window.Open(L"w", POINT{0, 0}, SIZE{200, 100}));
    RECT suggested{100, 50, 900, 650};
    // SendMessageW returns only after the handler has run, so pointing at a local rectangle is
    // fine. 144 is one and a half times 96.
    SendMessageW(window.WindowHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT frame{};
    GetWindowRect(window.WindowHandle(), &frame);
    EXPECT_EQ(frame.left, 100);
    EXPECT_EQ(frame.top, 50);
    EXPECT_EQ(frame.right, 900);
    EXPECT_EQ(frame.bottom, 650);
}

// A scripted GetMessage: each entry is one result; after the script, 0.
std::vector<BOOL> gScript;
// Global, as is the script, because a plain function pointer carries no state. Both are set anew
// before a loop runs.
std::size_t gCalls = 0;
BOOL WINAPI ScriptedGetMessage(LPMSG message, HWND, UINT, UINT) {
    const BOOL result = gCalls < gScript.size() ? gScript[gCalls] : 0;
    ++gCalls;
    *message = MSG{};
    // WM_NULL with no window gives the loop something harmless to dispatch.
    message->message = WM_NULL;
    return result;
}

struct LoopCase {
    const char *name;
    std::vector<BOOL> script;
    int exitCode;
    std::size_t calls;
};

class MessageLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(MessageLoop, RetriesFailuresButNeverSpinsForEver) {
    gScript = GetParam().script;
    gCalls = 0;
    EXPECT_EQ(RunMessageLoop(&ScriptedGetMessage), GetParam().exitCode);
    EXPECT_EQ(gCalls, GetParam().calls);
}

// The optional tail lets calls nest. With a limit of N, the case RunsAreCountedInARow holds N-1
// failures, one message and N-1 failures, so the closing 0 is call 2N.
std::vector<BOOL> Repeat(BOOL value, int times, std::vector<BOOL> then = {}) {
    std::vector<BOOL> script(static_cast<std::size_t>(times), value);
    script.insert(script.end(), then.begin(), then.end());
    return script;
}

// The endless case scripts ten times the limit, so only the loop's own count can stop it: exit
// code 1 after exactly kMaxMessageFailures calls.
INSTANTIATE_TEST_SUITE_P(
    Scripts, MessageLoop,
    ::testing::Values(LoopCase{"QuitEnds", {1, 1, 0}, 0, 3},
                      LoopCase{"AFailureDoesNotEnd", {-1, 1, -1, 0}, 0, 4},
                      // A message between runs of failures starts the count again.
                      LoopCase{"RunsAreCountedInARow", Repeat(-1, kMaxMessageFailures - 1, Repeat(1, 1, Repeat(-1, kMaxMessageFailures - 1))),
                               0, 2 * kMaxMessageFailures},
                      LoopCase{"EndlessFailureEndsWithOne", Repeat(-1, 10 * kMaxMessageFailures), 1,
                               static_cast<std::size_t>(kMaxMessageFailures)}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(CommandLineArgumentsUtf8, GivesTheArgumentsAfterTheProgramNameAsUtf8) {
    const auto arguments =
        CommandLineArgumentsUtf8(L"\"C:\\Program Files\\Qalbenta \u00e9\\Qalbenta.exe\" --first \"d\u00f6a pagi\"");
    // The literal is split after \xb6 because a hex escape would otherwise swallow the following
    // letter a as another digit.
    EXPECT_EQ(arguments, (std::vector<std::string>{"--first", "d\xc3\xb6" "a pagi"}));
}

TEST(CommandLineArgumentsUtf8, AnUnpairedSurrogateBecomesEmptyTextAndKeepsItsPlace) {
    // Spelt out as numbers because a string literal may not name a lone surrogate. 0xd800 opens a
    // pair that the x does not complete.
    const wchar_t line[] = {L'Q', L' ', 0xd800, L'x', L' ', L'o', L'k', 0};
    EXPECT_EQ(CommandLineArgumentsUtf8(line), (std::vector<std::string>{"", "ok"}));
    EXPECT_EQ(ConvertWideToUtf8(static_cast<const wchar_t *>(nullptr)), "");
}

} // namespace
} // namespace qalbenta::host
