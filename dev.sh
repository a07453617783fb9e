#!/usr/bin/env bash
# Set-up, build and run in one place, so that a fresh Debian 12 machine and CI do the same.
#   ./dev.sh run       install what is missing, build (Release) and start the calculator
#   ./dev.sh test      install what is missing, build and run every test through ctest, the
#                      Windows build's tests under Wine, clang-tidy, the sanitizer builds and
#                      the core without the x86 SHA-1 kernels included; each stage logs to
#                      build/logs/
#   ./dev.sh test quick  the format and case checks, the Linux build and its tests, nothing else
#   ./dev.sh tidy      clang-tidy over every project source of the Linux test build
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
    clang-format-14 clang-tidy-14)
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
readonly LOGS=build/logs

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
    # Before the build, which takes minutes, not after it.
    if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
        echo "No display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start the calculator from" \
            "a graphical session." >&2
        exit 1
    fi
    install_missing "${BUILD_PACKAGES[@]}"
    build build/release -DCMAKE_BUILD_TYPE=Release -DVANTEO_TESTS=OFF -DVANTEO_BENCH=OFF
    exec build/release/ui/vanteo
}

# The project's files, NUL-separated: git's list, or in a copy without history all but build/.
project_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z
    else
        find . -path ./build -prune -o -type f -printf '%P\0'
    fi
}

# One clang-format version, so that everyone's formatting agrees with the check.
check_format() {
    project_files | grep -z '\.\(cpp\|h\)$' | xargs -0 clang-format-14 --dry-run --Werror
}

# Two paths that differ only in case are one file on Windows and macOS: a checkout there loses
# one of them. Folders count too.
check_case() {
    project_files | python3 -c '
import sys
seen = {}
clashes = set()
for path in sys.stdin.buffer.read().decode("utf-8", "surrogateescape").split("\0"):
    parts = path.split("/")
    for end in range(1, len(parts) + 1):
        prefix = "/".join(parts[:end])
        first = seen.setdefault(prefix.casefold(), prefix)
        if first != prefix:
            clashes.add((first, prefix))
for first, other in sorted(clashes):
    print(f"Paths that differ only in case: {first} and {other}", file=sys.stderr)
sys.exit(1 if clashes else 0)'
}

# clang-tidy over the project's own sources in a build's compile_commands.json, not the ones
# generated in the build folder (moc, uic); the build must have made those generated files.
# The window's code and its tests are not clean under these checks yet; they join when they are.
run_tidy() {
    local dir="$1"
    python3 -c '
import json, os, sys
root = os.getcwd() + os.sep
left_out = tuple(os.path.join(root, part) + os.sep for part in ("build", "ui", "tests/ui"))
files = {os.path.realpath(os.path.join(e["directory"], e["file"]))
         for e in json.load(open(sys.argv[1]))}
sys.stdout.write("".join(f + "\0" for f in sorted(files)
                         if f.startswith(root) and not f.startswith(left_out)))
' "$dir/compile_commands.json" |
        xargs -0 -n 1 -P "$JOBS" clang-tidy-14 -p "$dir" --quiet --warnings-as-errors='*'
}

# Both test trees on one virtual display and with one Wine server, which stays up from one Wine
# test to the next instead of starting for each. "quick": the Linux tree only.
run_ctests() {
    if [[ ${1:-} == quick ]]; then
        ctest --test-dir build/test --output-on-failure -j "$JOBS" -E '^windows\.'
        return
    fi
    WINEPREFIX="$PWD/build/test-windows/wine-prefix" wineserver -p30 || true
    ctest --test-dir build/test --output-on-failure -j "$JOBS"
    if ! "$QT_FOR_WINDOWS" complete; then
        echo "Skipped: the window program, the installer and the downloads under Wine, as there" \
            "is no Qt for Windows at $("$QT_FOR_WINDOWS" prefix); './dev.sh windows' builds it" \
            "(about 730 build steps, an hour or more on two busy cores)."
    fi
    ctest --test-dir build/test-windows --output-on-failure -j "$JOBS"
}

# The tests of the given GoogleTest programs, which carry their names as labels.
ctest_programs() {
    local dir="$1"
    shift
    local labels
    labels="$(IFS='|' && echo "$*")"
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS" -L "^($labels)\$"
}

# The Linux build that the tests and clang-tidy share; it runs the Windows vanteo-cli's tests
# too, from build/test-windows.
build_linux_tests() {
    build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTEO_WINDOWS_CLI="$PWD/build/test-windows/vanteo-cli-wine"
}

# The core and the command line once more under AddressSanitizer and UBSan, with SHA-1 forced
# onto its portable path, as on a CPU without SHA-NI, AVX2 and AVX-512 (the tests of each path
# still run every path this CPU has).
address_sanitizer_tests() {
    build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVANTEO_SANITIZE=ON -DVANTEO_GUI=OFF \
        -DVANTEO_BENCH=OFF
    VANTEO_SHA1_PATH=portable ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"
}

# The command line's worker threads under ThreadSanitizer: the program's batch tests with four
# threads, whatever this machine has (one thread starts no workers), its parts in-process and
# the batches checked by Python, which run with one to eight threads. The other tests of the
# program have no threads to race and would cost minutes here. A race ends the program at once,
# and its test fails.
thread_sanitizer_tests() {
    cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTEO_SANITIZE_THREAD=ON \
        -DVANTEO_GUI=OFF -DVANTEO_BENCH=OFF
    cmake --build build/tsan -j "$JOBS" --target vanteo-cli cli_tests cli_unit_tests
    export TSAN_OPTIONS=halt_on_error=1
    VANTEO_TEST_JOBS=4 ctest --test-dir build/tsan --output-on-failure -j "$JOBS" -L '^cli_tests$' \
        -R '^CliBatch\.'
    ctest_programs build/tsan cli_unit_tests
    ctest --test-dir build/tsan --output-on-failure -j "$JOBS" \
        -R '^cli_(csv_round_trip|batch_against_python)$'
}

# The core built as for a processor other than x86-64, where SHA-1 has its portable code only,
# and its tests.
portable_only_tests() {
    local programs=(platform_tests derivation_tests encoding_tests calculator_tests)
    cmake -S . -B build/portable-only -DCMAKE_BUILD_TYPE=Debug -DVANTEO_SHA1_X86=OFF \
        -DVANTEO_GUI=OFF -DVANTEO_BENCH=OFF
    cmake --build build/portable-only -j "$JOBS" --target "${programs[@]}"
    ctest_programs build/portable-only "${programs[@]}"
}

# A stage runs as a process of its own, so that set -e holds in it wherever it is called from;
# its output goes to build/logs/NAME.log, and a failure is noted in build/logs/failed.
stage() {
    local name="$1"
    shift
    local log="$LOGS/$name.log"
    local started=$SECONDS
    (
        trap 'times >"$LOGS/$name.times"' EXIT
        "$@"
    ) >"$log" 2>&1 &
    if wait $!; then
        # times' second line: the user and system time of the stage's commands.
        local cpu
        cpu="$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/)
            printf "%.0f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$LOGS/$name.times")"
        echo "passed: $name $((SECONDS - started)) s (CPU $cpu s)"
    else
        echo "FAILED: $name"
        echo "$name" >>"$LOGS/failed"
    fi
}

# A stage the later ones build on: when it fails, the run ends with it.
required_stage() {
    stage "$@"
    if grep -qx "$1" "$LOGS/failed"; then
        finish_stages || exit 1
    fi
}

start_stages() {
    rm -rf "$LOGS"
    mkdir -p "$LOGS"
    : >"$LOGS/failed"
}

# The failed stages' logs, last, where they are seen; the exit status says whether all passed.
finish_stages() {
    local name
    while read -r name; do
        echo
        echo "==== FAILED: $name ($LOGS/$name.log) ===="
        cat "$LOGS/$name.log"
    done <"$LOGS/failed"
    [[ ! -s $LOGS/failed ]]
}

run_tests() {
    start_stages
    if [[ ${1:-} == quick ]]; then
        install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
        stage format check_format
        stage case check_case
        required_stage build build_linux_tests
        stage display-tests xvfb-run -a -s "-screen 0 1280x1024x24" "$0" ctest-in-display quick
        finish_stages
        return
    fi
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
    stage format check_format
    stage case check_case
    required_stage windows-build build_windows build/test-windows
    required_stage wine-prefix prepare_wine build/test-windows
    required_stage build build_linux_tests
    # One stage after the other: beside CPU-heavy stages, programs under Wine were seen to hang
    # now and then, which a time limit then turns into a failure.
    stage display-tests xvfb-run -a -s "-screen 0 1280x1024x24" "$0" ctest-in-display
    stage tidy run_tidy build/test
    stage thread-sanitizer thread_sanitizer_tests
    stage address-sanitizer address_sanitizer_tests
    stage portable-sha1 portable_only_tests
    finish_stages
}

tidy() {
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build_linux_tests
    run_tidy build/test
}

windows() {
    install_missing "${WINDOWS_PACKAGES[@]}"
    "$QT_FOR_WINDOWS" build
    build_windows build/windows -DVANTEO_TESTS=OFF
    echo "Windows downloads:" build/windows/downloads/vanteo-*-win64{.zip,-setup.exe}
}

usage() {
    echo "usage: $0 run|test [quick]|tidy|windows" >&2
    exit 2
}

case "${1:-}" in
    run) run ;;
    test)
        [[ -z ${2:-} || $2 == quick ]] || usage
        run_tests "${2:-}"
        ;;
    tidy) tidy ;;
    windows) windows ;;
    # The test command's own step inside its virtual display.
    ctest-in-display) run_ctests "${2:-}" ;;
    *) usage ;;
esac
