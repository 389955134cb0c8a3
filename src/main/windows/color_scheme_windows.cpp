// The user's app mode: "AppsUseLightTheme" 0 prefers dark. The key is watched,
// so a change in the settings reaches the open window at once.
#include "main/color_scheme.h"

#include <QWinEventNotifier>

#include <optional>

#include <windows.h>

namespace qalbenta {
namespace {

const wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// nullopt when the value is absent or not a DWORD: the light default stays.
std::optional<bool> readDark(HKEY key) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(key, nullptr, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value == 0;
}

} // namespace

class ColorSchemeListener : public QObject {
public:
    ColorSchemeListener(ColorScheme *scheme, HKEY key, HANDLE event)
        : QObject(scheme), scheme_(scheme), key_(key), event_(event), notifier_(event, this) {
        connect(&notifier_, &QWinEventNotifier::activated, this, [this] {
            // A notification is good for one change: ask again before reading.
            watch();
            if (const auto dark = readDark(key_))
                scheme_->set(*dark);
        });
    }
    ~ColorSchemeListener() override {
        notifier_.setEnabled(false);
        RegCloseKey(key_);
        CloseHandle(event_);
    }
    bool watch() {
        return RegNotifyChangeKeyValue(key_, FALSE, REG_NOTIFY_CHANGE_LAST_SET, event_, TRUE) == ERROR_SUCCESS;
    }

private:
    ColorScheme *scheme_;
    HKEY key_;
    HANDLE event_;
    QWinEventNotifier notifier_;
};

void ColorScheme::follow() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ | KEY_NOTIFY, &key) != ERROR_SUCCESS)
        return;
    if (const auto dark = readDark(key))
        dark_ = *dark;
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!event) {
        RegCloseKey(key);
        return;
    }
    auto *listener = new ColorSchemeListener(this, key, event);
    if (!listener->watch())
        delete listener;
}

} // namespace qalbenta
