#include "common/notifications.h"

#include <array>

namespace qalbenta::host {

namespace {

constexpr char16_t kReplacement = 0xfffd;

bool isHighSurrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

void appendCodePoint(std::u16string &out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
    }
}

std::string textOr(const cbor::Value &arguments, std::string_view key, const char *fallback) {
    const cbor::Value *value = arguments.find(key);
    const std::string *text = value ? value->toText() : nullptr;
    return text ? *text : std::string(fallback);
}

} // namespace

std::u16string ConvertUtf8ToWide(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The well-formed ranges of Unicode's table 3-7: the lead byte fixes
        // the length and the range of the second byte.
        int trail = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        char32_t cp = 0;
        if (lead >= 0xc2 && lead <= 0xdf) {
            trail = 1;
            cp = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            trail = 2;
            cp = lead & 0x0f;
            if (lead == 0xe0)
                low = 0xa0;
            else if (lead == 0xed)
                high = 0x9f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            trail = 3;
            cp = lead & 0x07;
            if (lead == 0xf0)
                low = 0x90;
            else if (lead == 0xf4)
                high = 0x8f;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int taken = 0;
        for (; taken < trail && j < utf8.size(); ++taken, ++j) {
            const auto unit = static_cast<unsigned char>(utf8[j]);
            if (unit < low || unit > high)
                break;
            cp = (cp << 6) | (unit & 0x3f);
            low = 0x80;
            high = 0xbf;
        }
        if (taken == trail)
            appendCodePoint(out, cp);
        else
            out.push_back(kReplacement); // the maximal part read so far, then go on at the byte that broke it
        i = j;
    }
    return out;
}

std::string ConvertWideToUtf8(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = wide[i];
        if (isHighSurrogate(wide[i])) {
            if (i + 1 == wide.size() || !isLowSurrogate(wide[i + 1]))
                return {};
            cp = 0x10000 + ((cp - 0xd800) << 10) + (wide[i + 1] - 0xdc00);
            ++i;
        } else if (isLowSurrogate(wide[i])) {
            return {};
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        }
    }
    return out;
}

std::u16string TruncateUtf16(std::u16string_view wide, std::size_t maxUnits) {
    if (wide.size() <= maxUnits)
        return std::u16string(wide);
    std::size_t cut = maxUnits;
    // Cutting between a pair's halves would leave an unpaired surrogate,
    // which the strict conversion back turns into no text at all.
    if (cut > 0 && isHighSurrogate(wide[cut - 1]) && isLowSurrogate(wide[cut]))
        --cut;
    return std::u16string(wide.substr(0, cut));
}

std::string FitTrayField(std::string_view utf8, std::size_t maxUnits) {
    std::u16string wide = ConvertUtf8ToWide(utf8);
    if (const auto nul = wide.find(u'\0'); nul != std::u16string::npos)
        wide.resize(nul);
    return ConvertWideToUtf8(TruncateUtf16(wide, maxUnits));
}

void NotificationsHandler::handle(const MethodCall &call, MethodResult &result) {
    static constexpr std::array<std::string_view, 4> kGranted = {
        "hasNotificationPermission", "requestNotificationPermission", "stopAlarmSound", "scheduleAlarms"};

    if (call.method == "showNotification") {
        // Arguments of the wrong shape fall back to the defaults and still succeed.
        const std::string title = textOr(call.arguments, "title", kDefaultNotificationTitle);
        const std::string message = textOr(call.arguments, "message", kDefaultNotificationMessage);
        notifier_.showNotification(FitTrayField(title, kTitleMaxUnits), FitTrayField(message, kMessageMaxUnits));
        result.success(true);
        return;
    }
    for (std::string_view granted : kGranted) {
        if (call.method == granted) {
            result.success(true);
            return;
        }
    }
    result.notImplemented();
}

void NotificationsHandler::attach(MethodChannel &channel) {
    channel.setMethodCallHandler([this](const MethodCall &call, MethodResult result) { handle(call, result); });
}

} // namespace qalbenta::host
