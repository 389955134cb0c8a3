# Shared by ./run and ./test: installs what is missing, then builds.
# Sourced, not run.

QALBENTA_PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config git
    qt6-base-dev qt6-multimedia-dev qt6-positioning-dev qt6-svg-dev libgl-dev
    qtkeychain-qt6-dev qcoro-qt6-dev nlohmann-json3-dev libsqlite3-dev libpq-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    fonts-noto-color-emoji
    xvfb xauth dbus dunst at-spi2-core libxcb1-dev python3 gnome-keyring
    postgresql openssl xdg-utils
)

step() { printf '\033[1;32m==>\033[0m %s\n' "$*"; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in "${QALBENTA_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    # Any npm will do; a Node.js installed from elsewhere is kept.
    command -v npm >/dev/null || missing+=(nodejs npm)
    [ ${#missing[@]} -eq 0 ] && return 0
    step "Installing ${#missing[@]} packages: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_node_modules() {
    local stamp=node_modules/.qalbenta-lock
    if [ -f "$stamp" ] && cmp -s package-lock.json "$stamp"; then return 0; fi
    step "Installing pinned fonts, icons and Quran text (npm ci)"
    npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
    cp package-lock.json "$stamp"
}

# build PRESET [targets...]
build_preset() {
    local preset=$1; shift
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/qalbenta-ccache}"
    if [ ! -f "build/$preset/build.ninja" ]; then
        step "Configuring $preset"
        cmake --preset "$preset" >/dev/null
    fi
    step "Building $preset"
    cmake --build --preset "$preset" -- -j"${QALBENTA_JOBS:-$(nproc)}" "$@"
}
