#!/usr/bin/env bash
# Set-up, build and run in one place, so that a fresh Debian 12 machine and CI do the same.
#   ./dev.sh run    install what is missing, build (Release) and start the calculator
#   ./dev.sh test   install what is missing, build and run every test through ctest
set -euo pipefail

cd "$(dirname "$0")"
readonly JOBS="$(nproc)"

readonly BUILD_PACKAGES=(g++ make cmake qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    fonts-liberation qt6-translations-l10n)
readonly TEST_PACKAGES=(libgtest-dev libbenchmark-dev libssl-dev libqt6test6 xvfb xauth
    desktop-file-utils appstream dpkg-dev file python3 time lintian git clang-format-14)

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

run_tests() {
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    check_format
    build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --test-dir build/test --output-on-failure -j "$JOBS"
    # The core and the command line once more under AddressSanitizer and UBSan, with SHA-1 forced
    # onto its portable path, as on a CPU without SHA-NI, AVX2 and AVX-512 (the tests of each
    # path still run every path this CPU has).
    build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVANTEO_SANITIZE=ON -DVANTEO_GUI=OFF \
        -DVANTEO_BENCH=OFF
    VANTEO_SHA1_PATH=portable ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"
}

case "${1:-}" in
    run) run ;;
    test) run_tests ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
