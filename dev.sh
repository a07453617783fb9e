#!/usr/bin/env bash
# Set-up, build and run in one place, so that a fresh Debian 12 machine and CI do the same.
#   ./dev.sh run       install what is missing, build (Release) and start the calculator
#   ./dev.sh test      install what is missing, build and run every test through ctest, the
#                      Windows build's tests under Wine and the core without the x86 SHA-1
#                      kernels included
#   ./dev.sh windows   the Windows zip and installer; the first time it cross-builds Qt
set -euo pipefail

cd "$(dirname "$0")"
readonly JOBS="$(nproc)"

readonly BUILD_PACKAGES=(g++ make cmake qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    fonts-liberation qt6-translations-l10n)
# The GUI tests also press real keys on the virtual display with a German layout (xdotool,
# setxkbmap).
readonly TEST_PACKAGES=(libgtest-dev libbenchmark-dev libssl-dev libqt6test6 xvfb xauth
    xdotool x11-xkb-utils desktop-file-utils appstream dpkg-dev file python3 time lintian git
    clang-format-14)
# Cross-building for Windows, and running the result under Wine on the virtual display.
# The downloads: the man page laid out as text by groff, the installer made by NSIS.
readonly WINDOWS_TEST_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine wine64 xdotool xclip
    x11-apps nsis groff-base)
# Qt for Windows is cross-built from Debian's qt6-base sources, which apt-get source fetches.
# The window carries Qt's German texts from the system's Qt translations.
readonly WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix cmake make ninja-build dpkg-dev perl
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n nsis groff-base python3)

readonly MINGW_TOOLCHAIN="$PWD/cmake/mingw-w64-x86_64.cmake"
readonly QT_FOR_WINDOWS=packaging/windows/build-qt.sh

install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}" </dev/null
}

build() {
    local dir="$1"
    shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j "$JOBS"
}

# The Windows build, with the window program and the downloads when the cross-built Qt is there.
build_windows() {
    local dir="$1"
    shift
    local gui=(-DVANTEO_GUI=OFF)
    local with_qt=false
    if "$QT_FOR_WINDOWS" complete; then
        with_qt=true
        gui=(-DVANTEO_GUI=ON -DCMAKE_FIND_ROOT_PATH="$("$QT_FOR_WINDOWS" prefix)"
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    fi
    build "$dir" -DCMAKE_TOOLCHAIN_FILE="$MINGW_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
        -DVANTEO_BENCH=OFF "${gui[@]}" "$@"
    if $with_qt; then
        cmake --build "$dir" --target downloads
    fi
}

# One Wine prefix per build folder, made once.
prepare_wine() {
    local dir="$1"
    [[ -f $dir/wine-prefix/vanteo-ready ]] && return
    echo "Making the Wine prefix $dir/wine-prefix"
    rm -rf "$dir/wine-prefix"
    "$dir/wine-run" wineboot --init
    # Its server must not outlive this step: it would keep the display it had, which is none.
    WINEPREFIX="$PWD/$dir/wine-prefix" wineserver --wait
    touch "$dir/wine-prefix/vanteo-ready"
}

run() {
    install_missing "${BUILD_PACKAGES[@]}"
    build build/release -DCMAKE_BUILD_TYPE=Release -DVANTEO_TESTS=OFF -DVANTEO_BENCH=OFF
    exec build/release/ui/vanteo
}

# One clang-format version, so that everyone's formatting agrees with the check.
check_format() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z '*.cpp' '*.h'
    else
        find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
    fi | xargs -0 clang-format-14 --dry-run --Werror
}

# Both test trees on one virtual display and with one Wine server, which stays up from one Wine
# test to the next instead of starting for each.
run_ctests() {
    WINEPREFIX="$PWD/build/test-windows/wine-prefix" wineserver -p30 || true
    ctest --test-dir build/test --output-on-failure -j "$JOBS"
    if ! "$QT_FOR_WINDOWS" complete; then
        echo "Skipped: the window program, the installer and the downloads under Wine, as there" \
            "is no Qt for Windows at $("$QT_FOR_WINDOWS" prefix); './dev.sh windows' builds it" \
            "(about 730 build steps, an hour or more on two busy cores)."
    fi
    ctest --test-dir build/test-windows --output-on-failure -j "$JOBS"
}

run_tests() {
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
    check_format
    build_windows build/test-windows
    prepare_wine build/test-windows
    build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTEO_WINDOWS_CLI="$PWD/build/test-windows/vanteo-cli-wine"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" ctest-in-display
    # The core and the command line once more under AddressSanitizer and UBSan, with SHA-1 forced
    # onto its portable path, as on a CPU without SHA-NI, AVX2 and AVX-512 (the tests of each
    # path still run every path this CPU has).
    build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVANTEO_SANITIZE=ON -DVANTEO_GUI=OFF \
        -DVANTEO_BENCH=OFF
    VANTEO_SHA1_PATH=portable ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"
    portable_only_tests
}

# The core built as for a processor other than x86-64, where SHA-1 has its portable code only,
# and its tests.
portable_only_tests() {
    local programs=(platform_tests derivation_tests encoding_tests calculator_tests)
    cmake -S . -B build/portable-only -DCMAKE_BUILD_TYPE=Debug -DVANTEO_SHA1_X86=OFF \
        -DVANTEO_GUI=OFF -DVANTEO_BENCH=OFF
    cmake --build build/portable-only -j "$JOBS" --target "${programs[@]}"
    local labels
    labels="$(IFS='|' && echo "${programs[*]}")"
    ctest --test-dir build/portable-only --output-on-failure -j "$JOBS" -L "^($labels)\$"
}

windows() {
    install_missing "${WINDOWS_PACKAGES[@]}"
    "$QT_FOR_WINDOWS" build
    build_windows build/windows -DVANTEO_TESTS=OFF
    echo "Windows downloads:" build/windows/downloads/vanteo-*-win64{.zip,-setup.exe}
}

case "${1:-}" in
    run) run ;;
    test) run_tests ;;
    windows) windows ;;
    # The test command's own step inside its virtual display.
    ctest-in-display) run_ctests ;;
    *)
        echo "usage: $0 run|test|windows" >&2
        exit 2
        ;;
esac
