/*
 * Tests the notifications handler, the method channel beneath it and the conversions between UTF-8
 * and UTF-16, with no engine running. A channel registers its callback with FakeMessenger, deliver
 * feeds encoded bytes to that callback, and the answers come back as a list. At the other end
 * RecordingNotifier keeps the texts that reach the tray. Tests that walk a table of messages check
 * the number of answers as well as their bytes, since a missing or doubled reply counts as a
 * failure too.
 */
#include "common/method_channel.h"
#include "common/notifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qalbenta::host {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Answers = std::vector<Bytes>;

// The engine's messenger as far as a channel sees it: callbacks by channel
// name, and every answer given to each message.
class FakeMessenger {
public:
    struct Registration {
        QeMessageCallback callback = nullptr;
        void *userData = nullptr;
    };

    MessengerApi api() const { return {&FakeMessenger::setCallback, &FakeMessenger::sendResponse}; }
    // The handle is this object's own address, which setCallback casts back. The messenger
    // therefore has to outlive its channels, which clear their registration when they are
    // destroyed.
    QeMessenger *handle() { return reinterpret_cast<QeMessenger *>(this); }
    // Asking for a name that was never registered adds an empty entry with a null callback.
    // Entries of a std::map do not move, so the reference stays good and shows later changes.
    const Registration &registration(const std::string &channel) { return registrations_[channel]; }

    // Delivers one message; the answers it received, in order.
    Answers deliver(const std::string &channel, const Bytes &message) {
        // The address of this local list serves as the response handle, so it is valid only until
        // deliver returns. A test that answers later has to call the callback itself with a list
        // of its own.
        Answers answers;
        const Registration &r = registrations_[channel];
        // With no callback the list stays empty. That differs from an empty reply, which is a list
        // holding one entry of zero bytes.
        if (r.callback)
            r.callback(handle(), channel.c_str(), message.data(), message.size(),
                       reinterpret_cast<QeResponseHandle *>(&answers), r.userData);
        return answers;
    }

private:
    static void setCallback(QeMessenger *messenger, const char *channel, QeMessageCallback callback,
                            void *userData) {
        reinterpret_cast<FakeMessenger *>(messenger)->registrations_[channel] = {callback, userData};
    }
    static int sendResponse(QeMessenger *, QeResponseHandle *response, const std::uint8_t *data, std::size_t size) {
        // Appending rather than assigning makes a second reply to the same message visible as a
        // second entry.
        reinterpret_cast<Answers *>(response)->emplace_back(data, data + size);
        return 1;
    }

    std::map<std::string, Registration> registrations_;
};

struct Shown {
    std::string title;
    std::string message;
    bool operator==(const Shown &) const = default;
    // GoogleTest finds this through argument-dependent lookup and prints a mismatch as readable
    // texts instead of raw bytes.
    friend void PrintTo(const Shown &s, std::ostream *out) { *out << '"' << s.title << "\" / \"" << s.message << '"'; }
};

class RecordingNotifier : public TrayNotifier {
public:
    void showNotification(const std::string &title, const std::string &message) override {
        shown.push_back({title, message});
    }
    std::vector<Shown> shown;
};

// A method call is an array of two parts, the name and its arguments. The second part is there
// even when a test passes none.
Bytes call(const std::string &method, const cbor::Value &arguments = {}) {
    return cbor::encode(cbor::Array{method, arguments});
}

cbor::Value decoded(const Bytes &bytes) {
    auto result = cbor::decode(bytes.data(), bytes.size());
    EXPECT_TRUE(result.value) << result.error;
    return result.value.value_or(cbor::Value("undecodable"));
}

// Zero bytes, with no envelope around them, mean that the method is not implemented. A malformed
// message gets the same reply.
const Bytes kNotImplemented;
// A success envelope: 0, then the result. An error envelope starts with 1.
const cbor::Value kTrue = cbor::Array{0, true};

class NotificationsChannel : public ::testing::Test {
protected:
    NotificationsChannel() { handler.attach(channel); }

    Answers send(const Bytes &message) { return messenger.deliver(kNotificationsChannel, message); }

    // The order of these members matters: the handler takes the notifier and the channel takes the
    // messenger, and destruction in reverse removes the channel while the others still exist.
    FakeMessenger messenger;
    RecordingNotifier notifier;
    NotificationsHandler handler{notifier};
    MethodChannel channel{messenger.api(), messenger.handle(), kNotificationsChannel};
};

// Each field falls back to its default by itself: the title 5 with the message "Isya" shows the
// default title above "Isya". Arguments that are not a map leave both fields at their defaults,
// while an empty text is still a text and is kept.
TEST_F(NotificationsChannel, ShowNotificationTakesOnlyTextEntries) {
    const std::string title = kDefaultNotificationTitle;
    const std::string message = kDefaultNotificationMessage;
    struct Case {
        const char *what;
        cbor::Value arguments;
        Shown expected;
    };
    // With two equal keys the first one decides: true is not a text, so the default title appears
    // and "Zuhur" is not looked at. In the last case the stray byte and the cut-off three-byte
    // sequence each become one U+FFFD.
    const std::vector<Case> cases = {
        {"no arguments", nullptr, {title, message}},
        {"a list", cbor::Array{"Subuh", "Waktunya"}, {title, message}},
        {"a text", "Subuh", {title, message}},
        {"an empty map", cbor::Map{}, {title, message}},
        {"a number for the title", cbor::Map{{"title", 5}, {"message", "Isya"}}, {title, "Isya"}},
        {"what the application sends",
         cbor::Map{{"id", 42}, {"title", "Subuh"}, {"message", "Saatnya sholat Subuh"}, {"soundType", "adzan"},
                   {"playNativeSound", false}},
         {"Subuh", "Saatnya sholat Subuh"}},
        {"a null message", cbor::Map{{"title", "Subuh"}, {"message", nullptr}}, {"Subuh", message}},
        {"bytes and a number key", cbor::Map{{1, "x"}, {"title", cbor::Bytes{'S'}}}, {title, message}},
        {"the first of two equal keys", cbor::Map{{"title", true}, {"title", "Zuhur"}}, {title, message}},
        {"empty texts", cbor::Map{{"title", ""}, {"message", ""}}, {"", ""}},
        {"text that is no UTF-8", cbor::Map{{"title", "Ma\xffghrib"}, {"message", "\xe2\x82"}},
         {"Ma\xef\xbf\xbdghrib", "\xef\xbf\xbd"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one notifier, so without this the count below would include the earlier
        // ones.
        notifier.shown.clear();
        const Answers answers = send(call("showNotification", c.arguments));
        // A fatal check, because the next line reads the first entry.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(decoded(answers[0]), kTrue);
        ASSERT_EQ(notifier.shown.size(), 1u);
        EXPECT_EQ(notifier.shown[0], c.expected);
    }
}

// Names are compared exactly, so a capital letter or a trailing space makes a method unknown.
// scheduleAlarms gets true even though its list mixes a map with a bare number.
TEST_F(NotificationsChannel, OtherMethodsAreGrantedOrNotImplemented) {
    const std::vector<std::pair<Bytes, bool>> cases = {
        {call("hasNotificationPermission"), true},
        {call("requestNotificationPermission"), true},
        {call("stopAlarmSound"), true},
        {call("scheduleAlarms", cbor::Array{cbor::Map{{"id", 1}}, 2}), true},
        {call("foo"), false},
        {call("ShowNotification"), false},
        {call("showNotification "), false},
        {call(""), false},
        {call("onAuthDeepLink", cbor::Map{{"url", "qalbenta://auth"}}), false},
    };
    for (const auto &[message, granted] : cases) {
        const Answers answers = send(message);
        ASSERT_EQ(answers.size(), 1u);
        if (granted)
            EXPECT_EQ(decoded(answers[0]), kTrue);
        else
            EXPECT_EQ(answers[0], kNotImplemented);
    }
    // The notifier is not cleared in the loop, so this covers every case above.
    EXPECT_TRUE(notifier.shown.empty());
}

// A message has to be one complete array of a text and an arguments slot, with nothing after it.
// Anything else still gets a reply, and one line on stderr names the channel.
TEST_F(NotificationsChannel, MessagesThatAreNoMethodCallGetTheEmptyReply) {
    // The added 0 is a well-formed CBOR item by itself, so the case passes only if bytes left over
    // after the first item are refused.
    Bytes trailing = call("showNotification");
    trailing.push_back(0);
    const Bytes valid = call("showNotification", cbor::Map{{"title", "Subuh"}});
    const std::vector<std::pair<Bytes, const char *>> cases = {
        {{}, "no bytes"},
        {{0xff}, "a lone break"},
        {Bytes(valid.begin(), valid.end() - 3), "cut short"},
        {trailing, "a byte too many"},
        {cbor::encode(cbor::Array{1, nullptr}), "a number for a name"},
        {cbor::encode("showNotification"), "a name alone"},
        {cbor::encode(cbor::Array{"showNotification"}), "no arguments slot"},
        {cbor::encode(cbor::Array{"showNotification", nullptr, nullptr}), "three parts"},
        {cbor::encode(cbor::Map{{"showNotification", nullptr}}), "a map"},
    };
    for (const auto &[message, what] : cases) {
        SCOPED_TRACE(what);
        ::testing::internal::CaptureStderr();
        const Answers answers = send(message);
        // Fetched before the fatal check: leaving the test with the capture open would break the
        // next one, as GoogleTest allows a single stderr capture at a time.
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], kNotImplemented);
        EXPECT_NE(said.find(kNotificationsChannel), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    EXPECT_TRUE(notifier.shown.empty());
}

// A title holds at most 63 UTF-16 units and a message 255. With 62 letters and an emoji the title
// has 64 units, and a cut at 63 would halve the pair, so the whole emoji goes and 62 remain. With
// 61 letters the emoji ends on unit 63 and stays.
TEST_F(NotificationsChannel, TextsAreCutToTheTrayFieldsWithoutSplittingAPair) {
    const std::string emoji = "\xf0\x9f\x95\x8c"; // two UTF-16 units
    const std::string ba = "\xd8\xa8";            // Arabic letter: two bytes, one unit
    std::string ba100;
    for (int i = 0; i < 100; ++i)
        ba100 += ba;
    std::string ba63;
    for (int i = 0; i < 63; ++i)
        ba63 += ba;
    struct Case {
        const char *what;
        std::string title;
        std::string message;
        Shown expected;
    };
    // The hundred Arabic letters are 200 bytes but 100 units, so 63 letters remain. The length 10
    // in the last case is needed because a string built from the literal alone would end at the
    // NUL.
    const std::vector<Case> cases = {
        {"long texts", std::string(100, 't'), std::string(300, 'm'), {std::string(63, 't'), std::string(255, 'm')}},
        {"exactly full", std::string(63, 't'), std::string(255, 'm'), {std::string(63, 't'), std::string(255, 'm')}},
        {"a pair on the 63rd and 64th unit", std::string(62, 't') + emoji, std::string(254, 'm') + emoji + "x",
         {std::string(62, 't'), std::string(254, 'm')}},
        {"a pair ending on the last unit", std::string(61, 't') + emoji + "x", std::string(253, 'm') + emoji + "x",
         {std::string(61, 't') + emoji, std::string(253, 'm') + emoji}},
        {"units, not bytes", ba100, "", {ba63, ""}},
        {"a NUL ends the field", std::string("Isya\0Subuh", 10), "ok", {"Isya", "ok"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        notifier.shown.clear();
        const Answers answers =
            send(call("showNotification", cbor::Map{{"title", c.title}, {"message", c.message}}));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(decoded(answers[0]), kTrue);
        ASSERT_EQ(notifier.shown.size(), 1u);
        EXPECT_EQ(notifier.shown[0], c.expected);
    }
    // The tooltip is a constant, so its length is checked here against the limit.
    EXPECT_LE(ConvertUtf8ToWide(kTrayTooltip).size(), kTooltipMaxUnits);
}

// A sequence that starts well and breaks off gives one U+FFFD for all its bytes: f0 9f 95 before a
// letter is one. A byte that cannot follow its lead starts a new part: a0 may not follow ed, so ed
// a0 80 gives three.
TEST(TextConversion, Utf8ToWideReplacesEachIllFormedPart) {
    // Literals are split after some hex escapes because the letters a and b are hex digits and
    // would be read as part of the escape.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"", u""},
        {"Isya", u"Isya"},
        {"\xc3\xa9\xd8\xa8\xe2\x82\xac", u"\u00e9\u0628\u20ac"},
        {"\xf0\x9f\x95\x8c", u"\U0001F54C"},
        {"\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
        {"a\xff" "b", u"a\ufffdb"},
        {"\xe2\x82", u"\ufffd"},                              // cut short: one part
        {"\xe2\x82" "a", u"\ufffda"},
        {"\xf0\x9f\x95" "a", u"\ufffda"},
        {"\xc0\xaf", u"\ufffd\ufffd"},                        // overlong
        {"\xe0\x80\x80", u"\ufffd\ufffd\ufffd"},              // overlong three bytes
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},              // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},    // beyond U+10FFFF
        {"\x80\xbf", u"\ufffd\ufffd"},                        // stray continuation bytes
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto &[utf8, wide] : cases)
        EXPECT_EQ(ConvertUtf8ToWide(utf8), wide) << utf8;
}

// Unlike the other direction, nothing is replaced here: a single unpaired surrogate empties the
// whole result, including the valid text before it. An empty result can therefore mean empty input
// or ill-formed input.
TEST(TextConversion, WideToUtf8IsStrict) {
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"", ""},
        {u"Isya \u0628\u20ac", "Isya \xd8\xa8\xe2\x82\xac"},
        {u"\U0001F54C", "\xf0\x9f\x95\x8c"},
        {u"a\xd83d", ""},       // high surrogate at the end
        {u"\xd83d" "a", ""},    // high surrogate before a letter
        {u"a\xdc4c" "b", ""},   // low surrogate alone
        {u"\xdc4c\xd83d", ""},  // halves in the wrong order
    };
    for (const auto &[wide, utf8] : cases)
        EXPECT_EQ(ConvertWideToUtf8(wide), utf8);
}

// A success is sent as [0, value] and an error as [1, code, message, details]. Parts left out are
// sent as null, so the length of an envelope does not depend on what the handler gave.
TEST(MethodChannel, RepliesAreEnvelopes) {
    FakeMessenger messenger;
    MethodChannel channel(messenger.api(), messenger.handle(), "test/replies");
    channel.setMethodCallHandler([](const MethodCall &c, MethodResult result) {
        if (c.method == "value")
            result.success(cbor::Map{{"echo", c.arguments}});
        else if (c.method == "nothing")
            result.success();
        else if (c.method == "error")
            result.error("denied", std::string("no access"), cbor::Array{1});
        else if (c.method == "bare error")
            result.error("denied");
        else
            result.notImplemented();
    });
    const std::vector<std::pair<Bytes, Bytes>> cases = {
        {call("value", -7), cbor::encode(cbor::Array{0, cbor::Map{{"echo", -7}}})},
        {call("nothing"), cbor::encode(cbor::Array{0, nullptr})},
        {call("error"), cbor::encode(cbor::Array{1, "denied", "no access", cbor::Array{1}})},
        {call("bare error"), cbor::encode(cbor::Array{1, "denied", nullptr, nullptr})},
        {call("other"), kNotImplemented},
    };
    for (const auto &[message, reply] : cases) {
        const Answers answers = messenger.deliver("test/replies", message);
        ASSERT_EQ(answers.size(), 1u);
        // Compares encoded bytes rather than decoded values, so a change in the encoding shows up
        // as well.
        EXPECT_EQ(answers[0], reply);
    }
}

// The first answer counts and later ones are dropped. A handler that lets go of its result
// unanswered yields the empty reply, and an exception becomes an error envelope carrying its text,
// unless an answer was already given.
TEST(MethodChannel, EveryCallGetsExactlyOneReply) {
    FakeMessenger messenger;
    MethodChannel channel(messenger.api(), messenger.handle(), "test/once");
    std::vector<MethodResult> later;
    channel.setMethodCallHandler([&later](const MethodCall &c, MethodResult result) {
        if (c.method == "twice") {
            result.success(1);
            result.success(2);
        } else if (c.method == "throws") {
            throw std::runtime_error("broken");
        } else if (c.method == "answers, then throws") {
            result.success(true);
            throw std::runtime_error("broken");
        } else if (c.method == "later") {
            // The stored copy keeps the call open; otherwise the end of the handler would send the
            // empty reply, as it does for "silent".
            later.push_back(result);
        }
    });
    // "silent" matches no branch of the handler, so its result is dropped without an answer.
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"twice", cbor::encode(cbor::Array{0, 1})},
        {"silent", kNotImplemented},
        {"throws", cbor::encode(cbor::Array{1, "error", "broken", nullptr})},
        {"answers, then throws", cbor::encode(cbor::Array{0, true})},
    };
    for (const auto &[method, reply] : cases) {
        SCOPED_TRACE(method);
        ::testing::internal::CaptureStderr();
        const Answers answers = messenger.deliver("test/once", call(method));
        ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], reply);
    }

    // A handler may keep the reply and answer after it returns.
    Answers pending;
    // The callback is called directly because the answer comes after it returns, when the list
    // inside deliver would be gone.
    const auto &r = messenger.registration("test/once");
    const Bytes message = call("later");
    r.callback(messenger.handle(), "test/once", message.data(), message.size(),
               reinterpret_cast<QeResponseHandle *>(&pending), r.userData);
    EXPECT_TRUE(pending.empty());
    ASSERT_EQ(later.size(), 1u);
    later[0].success("done");
    // Drops the last copy of an answered result. The count of one below shows that this sends
    // nothing more.
    later.clear();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0], cbor::encode(cbor::Array{0, "done"}));
}

TEST(MethodChannel, ListensOnlyOnItsNameAndOnlyWhileItLives) {
    FakeMessenger messenger;
    int calls = 0;
    {
        MethodChannel channel(messenger.api(), messenger.handle(), "test/a");
        channel.setMethodCallHandler([&calls](const MethodCall &, MethodResult result) {
            ++calls;
            result.success();
        });
        EXPECT_EQ(messenger.deliver("test/a", call("x")).size(), 1u);
        EXPECT_TRUE(messenger.deliver("test/b", call("x")).empty());
        // An empty handler takes the channel off the messenger, just as its destruction does.
        channel.setMethodCallHandler({});
        EXPECT_EQ(messenger.registration("test/a").callback, nullptr);
        // Registers again so that the end of the scope has something to remove. This handler is
        // not called, so the count stays at 1.
        channel.setMethodCallHandler([&calls](const MethodCall &, MethodResult) { ++calls; });
    }
    EXPECT_EQ(messenger.registration("test/a").callback, nullptr);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace qalbenta::host
