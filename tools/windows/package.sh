#!/usr/bin/env bash
# Gathers the Windows build into a folder that runs on Windows 10 and later
# with nothing installed, and zips it:
#   build/windows/package/Qalbenta/   build/windows/Qalbenta-<version>-windows-x64.zip
# Every library a shipped file imports must be shipped or be part of Windows;
# the check at the end fails the packaging otherwise.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/windows
cache=${QALBENTA_WINDOWS_CACHE:-$HOME/.cache/qalbenta-windows}
prefix=$cache/prefix
version=$(sed -n 's/^project(Qalbenta VERSION \([0-9]*\.[0-9]*\.[0-9]*\)\.\([0-9]*\).*/\1+\2/p' CMakeLists.txt)
out=$build/package/Qalbenta
zip=$PWD/$build/Qalbenta-$version-windows-x64.zip
triplet=x86_64-w64-mingw32

[ -f "$build/Qalbenta.exe" ] && [ -f "$build/data/app.so" ] || { echo "build the Windows program first" >&2; exit 1; }
rm -rf "$out" && mkdir -p "$out/data" "$out/licences"

strip_copy() { # FILE DEST: shipped without the debugging sections
    mkdir -p "$(dirname "$2")"
    $triplet-objcopy --strip-debug "$1" "$2"
}

# The program, the application library with its assets, and the plug-ins.
strip_copy "$build/Qalbenta.exe" "$out/Qalbenta.exe"
strip_copy "$build/data/app.so" "$out/data/app.so"
cp -r "$build/data/app_assets" "$out/data/"
for dll in libqalbenta_plugin_audio.dll libqalbenta_plugin_location.dll qalbenta_audio_backend.dll \
           qalbenta_location_backend.dll; do
    strip_copy "$build/$dll" "$out/$dll"
done

# Qt's plug-ins that the program loads: the window system, TLS through the
# system's own Schannel, and playback through Media Foundation.
for plugin in platforms/qwindows.dll tls/qschannelbackend.dll tls/qcertonlybackend.dll \
              multimedia/windowsmediaplugin.dll imageformats/qico.dll; do
    strip_copy "$prefix/plugins/$plugin" "$out/$plugin"
done

# The PostgreSQL client, which the direct sync opens at its first use.
strip_copy "$prefix/bin/libpq.dll" "$out/libpq.dll"

# Then every library that what is shipped imports, found among the built
# ones and MinGW's runtime, until nothing new is needed.
mapfile -t runtime < <(for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    readlink -f "$($triplet-g++-posix -print-file-name=$dll)"; done)
find_library() {
    local name=${1,,} candidate
    for candidate in "$prefix"/bin/*.dll "${runtime[@]}"; do
        if [ "$(basename "${candidate,,}")" = "$name" ]; then echo "$candidate"; return 0; fi
    done
    return 1
}
imports_of() { $triplet-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pe_files() { find "$out" -type f \( -iname '*.exe' -o -iname '*.dll' -o -path '*/data/app.so' \); }

# Part of every Windows 10: the system's own libraries and its API sets.
mapfile -t system_dlls < <(grep -v '^#' tools/windows/windows10-dlls.txt | tr 'A-Z' 'a-z' | sed '/^$/d')
is_system() {
    local name=${1,,} dll
    [[ $name == api-ms-win-* || $name == ext-ms-win-* ]] && return 0
    for dll in "${system_dlls[@]}"; do [ "$dll" = "$name" ] && return 0; done
    return 1
}
shipped() { [ -n "$(find "$out" -maxdepth 1 -iname "$1" -print -quit)" ]; }

added=true
while $added; do
    added=false
    while read -r file; do
        while read -r import; do
            is_system "$import" && continue
            shipped "$import" && continue
            if library=$(find_library "$import"); then
                strip_copy "$library" "$out/$(basename "$library")"
                added=true
            fi
        done < <(imports_of "$file")
    done < <(pe_files)
done

# The check: every import of every shipped file resolves.
missing=0
while read -r file; do
    while read -r import; do
        if ! is_system "$import" && ! shipped "$import"; then
            echo "missing: ${file#$out/} imports $import, which is neither shipped nor part of Windows 10" >&2
            missing=1
        fi
    done < <(imports_of "$file")
done < <(pe_files)
[ $missing -eq 0 ] || exit 1
echo "imports: every library that $(pe_files | wc -l) shipped files import is shipped or part of Windows 10" >&2

# Licences of everything shipped.
lic=$out/licences
src=$cache/build
for module in qtbase qtmultimedia qtpositioning; do
    mkdir -p "$lic/qt/$module"
    cp "$src/$module-src/LICENSES/"{LGPL-3.0-only,GPL-3.0-only,GPL-2.0-only}.txt "$lic/qt/$module/" 2>/dev/null || true
    # The third-party code inside Qt, each with its own licence.
    while read -r file; do
        rel=${file#"$src/$module-src/src/3rdparty/"}
        mkdir -p "$lic/qt/$module/3rdparty/$(dirname "$rel")"
        cp "$file" "$lic/qt/$module/3rdparty/$rel"
    done < <(find "$src/$module-src/src/3rdparty" -maxdepth 3 -type f \
                  \( -iname 'LICENSE*' -o -iname 'COPYING*' -o -iname 'NOTICE*' \) 2>/dev/null)
done
cp "$src/openssl-src/LICENSE.txt" "$lic/OpenSSL-LICENSE.txt"
cp "$src/libpq-src/COPYRIGHT" "$lic/PostgreSQL-COPYRIGHT.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$lic/GCC-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$lic/mingw-w64-copyright.txt"
cat > "$lic/SQLite.txt" <<'NOTE'
SQLite (sqlite3.dll) is in the public domain: "The author disclaims copyright to this source code."
NOTE
for font in "@expo-google-fonts/amiri" "@expo-google-fonts/plus-jakarta-sans" "@mdi/font" "quran-json"; do
    for file in node_modules/$font/LICENSE*; do
        [ -f "$file" ] && cp "$file" "$lic/$(basename "$font")-$(basename "$file")"
    done
done

rm -f "$zip"
(cd "$out/.." && zip -qr9 "$zip" Qalbenta)
echo "$out"
echo "$zip"
