#!/usr/bin/env bash
# The packaged Windows program as a user meets it: copied into a folder whose
# name has spaces and non-ASCII letters, started in a fresh Wine prefix of a
# user whose name has them too. It must show its window with the home tab and
# keep a counted dhikr across a restart; each start must end with exit code 0
# when the window is closed. A third start with an alarm due must show the
# alarm's banner and its balloon, and remove the notification-area icon at
# close.
# Needs an X display of at least 1600x1000 (./test provides one).
# Pictures of each step are left in build/windows/package-shots.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
package=$root/build/windows/package/Qalbenta
shots=$root/build/windows/package-shots
[ -f "$package/Qalbenta.exe" ] || { echo "package the Windows program first" >&2; exit 1; }
: "${DISPLAY:?an X display is needed}"

work=$(mktemp -d /tmp/qalbenta-package.XXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export USER="Pengguna Ümit"
cleanup() { wineserver -k 2>/dev/null || true; [ -n "${QALBENTA_KEEP_PACKAGE_TEST:-}" ] || rm -rf "$work"; }
trap cleanup EXIT
rm -rf "$shots" && mkdir -p "$shots"

fail() { echo "package test: $*" >&2; exit 1; }
step() { printf '   %s\n' "$*" >&2; }

install="$work/Program Files/Qalbenta Zikir & Doa – Ümmet"
mkdir -p "$(dirname "$install")"
cp -r "$package" "$install"

step "a fresh prefix for the user '$USER'"
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# One virtual desktop, with a task bar and a notification area, as Windows has.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d shell /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /t REG_SZ /d 1600x1000 /f >/dev/null 2>&1
wineserver -w
profile=$(find "$WINEPREFIX/drive_c/users" -maxdepth 1 -name "Pengguna*" -print -quit)
[ -n "$profile" ] || fail "Wine made no profile folder for the user"
data=$profile/AppData/Roaming/q4tz/Qalbenta
exe=$(winepath -w "$install/Qalbenta.exe" 2>/dev/null)

program=""
log=""
start_program() { # NAME
    log=$work/$1.log
    (cd "$work" && WINEDEBUG=+systray exec wine "$exe" >"$log" 2>&1) &
    program=$!
}
desktop() { xdotool search --name 'Wine desktop' 2>/dev/null | head -1; }
shot() { import -window root "$shots/$1.png"; }
# The colour of one pixel of the desktop, as "r g b".
pixel() { convert "$shots/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]\n' info:; }
# How many pixels of a region of the desktop are nearly white.
white_pixels() { # NAME WxH+X+Y LEVEL
    convert "$shots/$1.png" -crop "$2" +repage -fx "r>$3&&g>$3&&b>$3?1:0" -format '%[fx:int(mean*w*h)]' info:
}
# The program's window sits at (10, 10); its client area starts at (14, 33).
click() { # X Y in the client area
    local d; d=$(desktop)
    xdotool mousemove --window "$d" $((14 + $1)) $((33 + $2)); sleep 0.3
    xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
}
wheel_down() { local d; d=$(desktop); xdotool mousemove --window "$d" $((14 + $1)) $((33 + $2)); for _ in $(seq "$3"); do xdotool click 5; sleep 0.1; done; }

# The home tab is shown once its green header is painted.
wait_for_home() { # NAME
    for _ in $(seq 120); do
        if [ -n "$(desktop)" ]; then
            shot "$1"
            read -r r g b < <(pixel "$1" 614 83)
            if [ "$g" -gt $((r + 25)) ] && [ "$g" -gt "$b" ] && [ "$g" -lt 140 ]; then return 0; fi
        fi
        kill -0 "$program" 2>/dev/null || fail "the program ended before it showed its window: $(tail -5 "$log")"
        sleep 0.5
    done
    fail "the home tab was not shown within a minute (see $shots/$1.png)"
}

close_program() { # NAME
    local d; d=$(desktop)
    xdotool mousemove --window "$d" 600 20 click 1; sleep 0.3
    xdotool key alt+F4
    local code=0
    for _ in $(seq 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
    kill -0 "$program" 2>/dev/null && fail "$1: the program did not end within 30 s of its window being closed"
    wait "$program" || code=$?
    [ "$code" -eq 0 ] || fail "$1: the program ended with exit code $code: $(tail -5 "$log")"
}

count_of() { # the stored count of a dhikr today
    python3 - "$data/databases/zikir_harman_diloq.db" "$1" <<'PY'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    "SELECT count_completed FROM zikir_log WHERE zikir_id = ?", (sys.argv[2],)).fetchall()
print(rows[0][0] if rows else 0)
PY
}

# The Zikir tab, scrolled to its first card's count button, below the reading.
open_first_dhikr() { # NAME
    click 320 690; sleep 2
    wheel_down 640 400 3; sleep 3
    shot "$1"
}
# The count button is green while the dhikr waits and grey once it is done.
button_is_done() { # NAME
    read -r r g b < <(pixel "$1" 514 629)
    [ "$r" -gt 150 ] && [ "$g" -gt 150 ] && [ "$b" -gt 150 ]
}

# Every alarm off, so that none of the defaults rings at its own minute
# during a start; with "due", the tahajjud alarm rings at the coming minute.
set_alarms() { # [due]
    mkdir -p "$data"
    python3 - "$data/preferences.json" "${1:-}" <<'PY'
import datetime, json, sys
path, due_now = sys.argv[1], sys.argv[2] == "due"
try:
    prefs = json.load(open(path, encoding="utf-8"))
except Exception:
    prefs = {}
now = datetime.datetime.now()
# The program takes a while to start under Wine: the next minute unless this
# one has barely begun.
due = now if now.second < 10 else now + datetime.timedelta(minutes=1)
alarms = [{"id": i, "isEnabled": 0} for i in [
    "alarm-sahur", "alarm-buka-puasa", "alarm-puasa-sunnah", "alarm-subuh", "alarm-dzuhur", "alarm-ashar",
    "alarm-maghrib", "alarm-isya", "alarm-tahajjud", "alarm-dhuha", "alarm-zikir-pagi", "alarm-zikir-petang"]]
if due_now:
    alarms[8] = {"id": "alarm-tahajjud", "type": "tahajjud", "title": "Qiyamul Lail / Sholat Tahajjud",
                 "category": "Sholat Sunnah",
                 "description": "Bangun di sepertiga malam terakhir untuk bermunajat kepada-Nya.",
                 "isEnabled": 1, "offsetMinutes": 0, "sound": "vibrateOnly", "defaultTime": due.strftime("%H:%M")}
prefs["saved_alarms_config"] = json.dumps(alarms, separators=(",", ":"))
json.dump(prefs, open(path, "w", encoding="utf-8"))
PY
}

# The dhikr tab shows the morning list from 04:00 and the evening one from
# 15:00, and a new day starts at 0: across one of those moments the second
# start would rightly show another count. Both starts fall on one side.
while true; do
    minute=$(( 10#$(date +%H) * 60 + 10#$(date +%M) ))
    near=false
    for edge in 0 240 900 1440; do
        [ "$minute" -ge $((edge - 4)) ] && [ "$minute" -le $((edge + 1)) ] && near=true
    done
    $near || break
    step "waiting for the dhikr period or the day to turn ($(date +%H:%M))"
    sleep 20
done

step "first start: the home tab, then one dhikr counted"
set_alarms
start_program first
wait_for_home first-home
open_first_dhikr first-zikir
button_is_done first-zikir && fail "a fresh home shows the first dhikr done (see $shots/first-zikir.png)"
# A press while the list still glides from the wheel only stops it: then again.
# The dhikr is read once, so a press after the count changes nothing.
for _ in 1 2 3; do
    click 707 596; sleep 2
    shot first-counted
    button_is_done first-counted && break
done
button_is_done first-counted || fail "the count button did not take the count (see $shots/first-counted.png)"
[ $(( $(count_of e-ayat-kursi) + $(count_of m-ayat-kursi) )) -eq 1 ] || fail "the count was not stored"
close_program "first start"

step "second start: the count is still there"
start_program second
wait_for_home second-home
open_first_dhikr second-zikir
button_is_done second-zikir || fail "the counted dhikr was lost at the restart (see $shots/second-zikir.png)"
close_program "second start"

step "third start: an alarm at this minute shows its balloon"
set_alarms due
start_program third
wait_for_home third-home
balloon=false
for _ in $(seq 300); do
    if grep -q 'Shell_NotifyIconW dwMessage = 1,' "$log"; then balloon=true; break; fi
    kill -0 "$program" 2>/dev/null || fail "the program ended while its alarm was due: $(tail -5 "$log")"
    sleep 0.5
done
$balloon || fail "no balloon was asked of the notification area within 150 s (see $shots/third-home.png)"
grep -q 'Shell_NotifyIconW dwMessage = 0,' "$log" || fail "the balloon came without its notification-area icon"
# Wine draws the balloon a moment after it is asked for, above the icon in
# the bottom right corner: white where the desktop is blue.
balloon_shown() { [ "$(white_pixels "$1" 400x40+1150+915 0.95)" -gt 4000 ]; } # NAME
shown=""
for i in $(seq 12); do
    shot "third-alarm-$i"
    if balloon_shown "third-alarm-$i"; then shown=third-alarm-$i; break; fi
    sleep 0.5
done
kill -0 "$program" 2>/dev/null || fail "the program ended while its alarm rang: $(tail -5 "$log")"
[ -n "$shown" ] || fail "no balloon was drawn within 6 s of being asked for (see $shots/third-alarm-12.png)"
# The banner above the tabs names the alarm: its title runs in white across
# the banner, where a title cut to a few letters leaves the green bare.
[ "$(white_pixels "$shown" 300x30+400+48 0.85)" -gt 300 ] || fail "the alarm banner does not show the alarm's title (see $shots/$shown.png)"
close_program "third start"
grep -q 'Shell_NotifyIconW dwMessage = 2,' "$log" || fail "the notification-area icon was left behind at close"
step "all three starts passed; pictures in ${shots#$root/}"
