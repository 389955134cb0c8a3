#!/usr/bin/env bash
# Cross-builds the Windows program into build/windows, after the libraries it
# needs (deps.sh) and the native generators it runs at build time.
#   tools/windows/build.sh [targets...]
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/bootstrap.sh

prefix=$(tools/windows/deps.sh | tail -1)
[ -f "$prefix/.complete" ] || { echo "the Windows libraries are not complete" >&2; exit 1; }

# The generators run here, so they come from the native build.
install_packages
install_node_modules
build_preset release qalbenta_assetgen qalbenta_tonegen qalbenta_icongen

out=build/windows
if [ ! -f "$out/build.ninja" ]; then
    step "Configuring the Windows build"
    cmake -S . -B "$out" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/windows/toolchain.cmake" \
        -DQALBENTA_WINDOWS_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
        -DQALBENTA_HOST_TOOLS="$PWD/build/release" \
        -DQALBENTA_NODE_MODULES="$PWD/node_modules" >/dev/null
fi
step "Building the Windows program"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/qalbenta-ccache}"
cmake --build "$out" -- -j"${QALBENTA_JOBS:-$(nproc)}" "$@"
