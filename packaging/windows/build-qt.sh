#!/usr/bin/env bash
# A static Qt for 64-bit Windows, cross-built once from Debian's own qt6-base source (the same
# version as the host's Qt, whose moc/rcc/uic it uses) into the user's cache and reused after.
#   build-qt.sh prefix   print where that Qt is (or will be)
#   build-qt.sh build    build it unless it is there; resumes an interrupted build
# It takes about an hour on two cores; the compiler runs at the lowest priority.
set -euo pipefail

readonly REPO="$(cd "$(dirname "$0")/../.." && pwd)"
readonly DEBIAN_VERSION="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
readonly VERSION="${DEBIAN_VERSION%%+*}"
readonly CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/vanteo"
readonly PREFIX="$CACHE/qt-$VERSION-win64-static"
readonly WORK="$CACHE/qt-$VERSION-win64-work"
# Written last, so that a half-installed prefix is never taken for a usable one.
readonly COMPLETE="$PREFIX/vanteo-build-complete"

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

ensure_source_index() {
    apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $DEBIAN_VERSION" && return
    echo "Adding the bookworm source index (deb-src) to apt"
    as_root tee /etc/apt/sources.list.d/vanteo-bookworm-src.sources >/dev/null <<'SOURCES'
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
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
}

unpacked_source() {
    local dir
    dir="$(find "$WORK/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' 2>/dev/null | head -n1)"
    if [[ -z $dir ]]; then
        ensure_source_index >&2
        mkdir -p "$WORK/source"
        (cd "$WORK/source" && apt-get source -q "qt6-base=$DEBIAN_VERSION" >&2)
        dir="$(find "$WORK/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
    fi
    echo "$dir"
}

configure_qt() {
    local source="$1"
    [[ -f $WORK/build/build.ninja ]] && return
    mkdir -p "$WORK/build"
    # Only Core, Gui and Widgets are needed; the bundled third-party libraries keep the
    # result free of DLLs. Debian's tarball lacks the Wintab header tablet support needs.
    (cd "$WORK/build" && nice -n 19 "$source/configure" -prefix "$PREFIX" \
        -xplatform win32-g++ -qt-host-path /usr -static -release \
        -nomake examples -nomake tests -no-opengl -no-dbus -no-icu \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
        -no-zstd -no-feature-sql -no-feature-network -no-feature-printsupport \
        -no-feature-testlib -no-feature-xml -no-feature-concurrent \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$REPO/cmake/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DFEATURE_tabletevent=OFF)
}

build_qt() {
    if [[ -f $COMPLETE ]]; then
        echo "Qt for Windows is ready: $PREFIX"
        return
    fi
    mkdir -p "$CACHE"
    local -r log="$CACHE/qt-$VERSION-win64-build.log"
    echo "Cross-building Qt $VERSION for Windows into $PREFIX (about an hour; log: $log)"
    exec > >(tee -a "$log") 2>&1
    local source
    source="$(unpacked_source)"
    configure_qt "$source"
    # Ninja's [done/total] lines are the progress.
    nice -n 19 cmake --build "$WORK/build" --parallel "$(nproc)"
    cmake --install "$WORK/build"
    touch "$COMPLETE"
    rm -rf "$WORK"
    echo "Qt for Windows is ready: $PREFIX"
}

case "${1:-}" in
    prefix) echo "$PREFIX" ;;
    complete) [[ -f $COMPLETE ]] ;;
    build) build_qt ;;
    *)
        echo "usage: $0 prefix|complete|build" >&2
        exit 2
        ;;
esac
