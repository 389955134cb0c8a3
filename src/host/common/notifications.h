#pragma once

// The notifications channel: the application asks the host to show an alarm,
// and for the permissions that a desktop always grants.

#include "common/method_channel.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qalbenta::host {

inline constexpr const char *kNotificationsChannel = "com.harmandiloq.zikir/notifications";
inline constexpr const char *kDefaultNotificationTitle = "Waktunya Ibadah";
inline constexpr const char *kDefaultNotificationMessage = "Mari tunaikan ibadah tepat waktu.";
inline constexpr const char *kTrayTooltip = "Qalbenta - Pengingat Ibadah & Sholat";

// The tray record's fixed fields, in UTF-16 code units before the terminator.
inline constexpr std::size_t kTooltipMaxUnits = 127;
inline constexpr std::size_t kTitleMaxUnits = 63;
inline constexpr std::size_t kMessageMaxUnits = 255;

// Where the system shows a notification.
class TrayNotifier {
public:
    virtual ~TrayNotifier() = default;
    // Both texts are valid UTF-8 and already cut to the limits above. A
    // notifier that cannot show anything (no window yet) does nothing.
    virtual void showNotification(const std::string &title, const std::string &message) = 0;
};

class NotificationsHandler {
public:
    explicit NotificationsHandler(TrayNotifier &notifier) : notifier_(notifier) {}

    // Answers every call exactly once.
    void handle(const MethodCall &call, MethodResult &result);

    // Makes this the channel's handler; the channel must not outlive this.
    void attach(MethodChannel &channel);

private:
    TrayNotifier &notifier_;
};

// Invalid sequences become U+FFFD, one for each maximal ill-formed part.
std::u16string ConvertUtf8ToWide(std::string_view utf8);
// Strict: text with an unpaired surrogate gives the empty text.
std::string ConvertWideToUtf8(std::u16string_view wide);
// At most maxUnits code units, never ending between the halves of a pair.
std::u16string TruncateUtf16(std::u16string_view wide, std::size_t maxUnits);
// The text as a tray field shows it: replaced where it is not UTF-8, ended at
// the first NUL as a terminated field would be, and cut to maxUnits.
std::string FitTrayField(std::string_view utf8, std::size_t maxUnits);

} // namespace qalbenta::host
