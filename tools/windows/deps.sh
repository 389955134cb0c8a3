#!/usr/bin/env bash
# Builds, once, what the Windows program needs and Debian does not package
# for MinGW: Qt (base, multimedia, positioning), OpenSSL, libpq, SQLite
# and GoogleTest, from Debian's source packages, into a cache outside the
# work tree. Debian's Qt of the same version runs as the host tools.
#
#   tools/windows/deps.sh            # prints the prefix when done
#   QALBENTA_WINDOWS_CACHE=DIR ...   # another cache (default ~/.cache/qalbenta-windows)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${QALBENTA_WINDOWS_CACHE:-$HOME/.cache/qalbenta-windows}
prefix=$cache/prefix
jobs=${QALBENTA_JOBS:-$(nproc)}
triplet=x86_64-w64-mingw32
toolchain=$here/toolchain.cmake
# Bump a component's revision when its recipe below changes, so that a stale
# cache rebuilds it; the whole set is complete when every component is.
declare -A revision=([qtbase]=2 [qtshadertools]=1 [qtmultimedia]=1 [qtpositioning]=1
                     [openssl]=1 [libpq]=1 [sqlite]=3 [gtest]=1 [headers]=1)
recipe=$(for k in $(printf '%s\n' "${!revision[@]}" | sort); do printf '%s=%s;' "$k" "${revision[$k]}"; done)

step() { printf '\033[1;32m==>\033[0m %s\n' "$*" >&2; }
fail() { printf 'windows deps: %s\n' "$*" >&2; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
          wine wine64 qt6-base-dev qt6-base-dev-tools qt6-shader-baker qt6-shadertools-dev qt6-svg-dev
          qt6-multimedia-dev qt6-positioning-dev cmake ninja-build tcl libgtest-dev nlohmann-json3-dev
          qcoro-qt6-dev dpkg-dev xz-utils zip perl make curl xdotool imagemagick python3 xvfb)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    step "Installing ${#missing[@]} packages: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The posix threading variant: std::thread and std::mutex need it.
for tool in gcc g++; do
    [ -x "/usr/bin/$triplet-$tool-posix" ] || fail "$triplet-$tool-posix is missing"
done

if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$recipe" ]; then
    echo "$prefix"
    exit 0
fi
mkdir -p "$cache/downloads" "$cache/build" "$prefix"

# --- sources --------------------------------------------------------------
# A private list of Debian's source archive; the machine's own lists stay as they are.
apt_dir=$cache/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
cat > "$apt_dir/sources.list.d/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir" -o Debug::NoLocking=1
          -o APT::Sandbox::User=root)
if [ ! -f "$apt_dir/lists/.updated" ]; then
    step "Reading Debian's source lists"
    apt-get "${apt_opts[@]}" update -q >&2
    touch "$apt_dir/lists/.updated"
fi

# orig_of PACKAGE VERSION: the upstream tarball of a source package, downloaded
# once and checked against the archive's hash. Only the tarball is fetched: the
# archive does not serve every package's Debian files.
orig_of() {
    local package=$1 version=$2 line url file hash
    line=$(apt-get "${apt_opts[@]}" --print-uris source "$package=$version" 2>/dev/null |
           grep -E "\.orig\.tar\.[a-z0-9]+' " | head -1) || true
    [ -n "$line" ] || fail "the archive lists no source of $package $version"
    url=$(echo "$line" | awk '{print $1}' | tr -d "'")
    file=$(echo "$line" | awk '{print $2}')
    hash=$(echo "$line" | awk '{print $4}' | sed 's/^SHA256://')
    if [ ! -s "$cache/downloads/$file" ]; then
        step "Downloading $file"
        curl -fsSL --retry 3 -o "$cache/downloads/$file.part" "$url" || fail "$url is not served"
        mv "$cache/downloads/$file.part" "$cache/downloads/$file"
    fi
    echo "$hash  $cache/downloads/$file" | sha256sum -c --quiet - >&2 || fail "$file does not match the archive's hash"
    echo "$cache/downloads/$file"
}

# unpack PACKAGE VERSION NAME: a clean source tree under build/NAME-src.
unpack() {
    local tarball dir=$cache/build/$3-src
    tarball=$(orig_of "$1" "$2") || exit 1
    rm -rf "$dir" && mkdir -p "$dir"
    tar -xf "$tarball" -C "$dir" --strip-components=1
    echo "$dir"
}

done_stamp() { echo "${revision[$1]}" > "$prefix/.$1"; }
is_done() { [ -f "$prefix/.$1" ] && [ "$(cat "$prefix/.$1")" = "${revision[$1]}" ]; }

qt_version=6.4.2
qt_cmake() {
    cmake -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DQALBENTA_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "$@"
}

# --- OpenSSL: libpq's TLS, and Qt's second TLS back end --------------------
if ! is_done openssl; then
    src=$(unpack openssl 3.0.22-1~deb12u2 openssl) || exit 1
    step "Building OpenSSL for Windows"
    (cd "$src" && ./Configure mingw64 shared no-tests --cross-compile-prefix=$triplet- CC=gcc-posix RC=windres \
        --prefix="$prefix" --libdir=lib >&2 && make -j"$jobs" build_libs >&2 && make install_dev install_runtime_libs >&2) || fail "openssl did not build"
    done_stamp openssl
fi
# --- Qt base ----------------------------------------------------------------
if ! is_done qtbase; then
    src=$(unpack qt6-base 6.4.2+dfsg-10 qtbase) || exit 1
    step "Building Qt base $qt_version for Windows"
    rm -rf "$cache/build/qtbase" && mkdir -p "$cache/build/qtbase"
    (cd "$cache/build/qtbase" && qt_cmake "$src" -DINPUT_opengl=no -DFEATURE_schannel=ON \
        -DINPUT_openssl=runtime -DOPENSSL_ROOT_DIR="$prefix" \
        -DFEATURE_tabletevent=OFF -DFEATURE_system_zlib=OFF -DFEATURE_pkg_config=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=ON \
        -DFEATURE_testlib=ON -DFEATURE_concurrent=ON >&2 &&
        cmake --build . --parallel "$jobs" >&2 && cmake --install . >&2) || fail "qtbase did not build"
    done_stamp qtbase
fi

qt_module() {
    local module=$1 package=$2 version=$3; shift 3
    is_done "$module" && return 0
    local src
    src=$(unpack "$package" "$version" "$module") || exit 1
    step "Building Qt $module $qt_version for Windows"
    rm -rf "$cache/build/$module" && mkdir -p "$cache/build/$module"
    (cd "$cache/build/$module" && qt_cmake "$src" "$@" >&2 && cmake --build . --parallel "$jobs" >&2 &&
        cmake --install . >&2) || fail "Qt $module did not build"
    done_stamp "$module"
}
qt_module qtshadertools qt6-shadertools 6.4.2-1
# Media Foundation's libraries are looked for by their Windows spelling, which a
# case-sensitive file system does not find: name them.
# Its sources also include some system headers by that spelling: a folder of
# links by those names stands beside MinGW's headers.
mingw_lib=/usr/$triplet/lib
spelled=$cache/build/windows-spelling
mkdir -p "$spelled"
for header in Dbt.h Functiondiscoverykeys_devpkey.h InitGuid.h Mferror.h Mfidl.h Mfreadwrite.h Wmcodecdsp.h; do
    ln -sf "/usr/$triplet/include/${header,,}" "$spelled/$header"
done
ln -sf "$prefix/include/QtCore/qurl.h" "$spelled/QUrl.h"
qt_module qtmultimedia qt6-multimedia 6.4.2-5 -DFEATURE_gstreamer=OFF -DFEATURE_ffmpeg=OFF \
    -DWMF_MF_LIBRARY=$mingw_lib/libmf.a -DWMF_MFUUID_LIBRARY=$mingw_lib/libmfuuid.a \
    -DWMF_MFPLAT_LIBRARY=$mingw_lib/libmfplat.a -DWMF_MFCORE_LIBRARY=$mingw_lib/libmfcore.a \
    -DWMF_PROPSYS_LIBRARY=$mingw_lib/libpropsys.a -DCMAKE_CXX_FLAGS="-idirafter $spelled"
qt_module qtpositioning qt6-positioning 6.4.2-1

# --- libpq: the direct sync's PostgreSQL client ----------------------------
if ! is_done libpq; then
    src=$(unpack postgresql-15 15.18-0+deb12u1 libpq) || exit 1
    step "Building libpq for Windows"
    (cd "$src" && ./configure --host=$triplet CC=$triplet-gcc-posix --prefix="$prefix" --with-ssl=openssl \
        --without-zlib --without-readline --without-ldap --without-icu \
        CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" >&2 &&
        make -C src/include -j"$jobs" >&2 && make -C src/common -j"$jobs" >&2 && make -C src/port -j"$jobs" >&2 &&
        make -C src/interfaces/libpq -j"$jobs" >&2 && make -C src/interfaces/libpq install >&2 &&
        make -C src/include install >&2) || fail "libpq did not build"
    done_stamp libpq
fi

# --- SQLite: the program's own copy, as on Linux ----------------------------
# Its generators run here, so the one-file source is made natively and then
# compiled for Windows.
if ! is_done sqlite; then
    src=$(unpack sqlite3 3.40.1-2+deb12u2 sqlite) || exit 1
    step "Building SQLite for Windows"
    mkdir -p "$src/out" "$prefix/bin" "$prefix/lib" "$prefix/include"
    (cd "$src/out" && ../configure --disable-tcl --disable-readline >&2 && make sqlite3.c >&2 &&
        $triplet-gcc-posix -O2 -shared -DSQLITE_THREADSAFE=1 -DSQLITE_API='__declspec(dllexport)' \
            -o "$prefix/bin/sqlite3.dll" sqlite3.c -Wl,--out-implib,"$prefix/lib/libsqlite3.dll.a" >&2 &&
        cp sqlite3.h sqlite3ext.h "$prefix/include/") || fail "sqlite did not build"
    done_stamp sqlite
fi

# --- GoogleTest, from the sources Debian ships with libgtest-dev ------------
if ! is_done gtest; then
    step "Building GoogleTest for Windows"
    rm -rf "$cache/build/gtest" && mkdir -p "$cache/build/gtest"
    (cd "$cache/build/gtest" && cmake -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQALBENTA_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        /usr/src/googletest >&2 && cmake --build . --parallel "$jobs" >&2 && cmake --install . >&2) || fail "gtest did not build"
    done_stamp gtest
fi

# --- Header-only libraries: the same files, where the cross build looks ----
if ! is_done headers; then
    rm -rf "$prefix/include/nlohmann" "$prefix/include/qcoro6" "$prefix/share/cmake/nlohmann_json"
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    cp -r /usr/include/nlohmann "$prefix/include/"
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
    cp -r /usr/include/qcoro6 "$prefix/include/"
    done_stamp headers
fi

echo "$recipe" > "$prefix/.complete"
echo "$prefix"
