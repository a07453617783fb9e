#!/usr/bin/env bash
# A static Qt for 64-bit Windows with only what the window program uses, cross-built from
# Debian's own qt6-base source (the same version as the host's Qt, whose moc/rcc/uic it uses)
# into the user's cache and reused after.
#   build-qt.sh prefix     print where that Qt is (or will be)
#   build-qt.sh complete   succeed when it is built
#   build-qt.sh build      build it unless it is there; resumes an interrupted build
# The cache is named by a key of the whole configuration below, so a changed configuration
# builds anew instead of reusing a Qt that no longer fits. The compiler runs at the lowest
# priority; about 730 build steps.
set -euo pipefail

readonly REPO="$(cd "$(dirname "$0")/../.." && pwd)"
readonly TOOLCHAIN="$REPO/cmake/mingw-w64-x86_64.cmake"
readonly DEBIAN_VERSION="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
readonly VERSION="${DEBIAN_VERSION%%+*}"
readonly CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/vanteo"

# The window uses Core, Gui and Widgets: a main window with a menu bar and a status bar, group
# boxes, radio buttons, combo boxes, line edits, a plain text edit, push buttons, labels, message
# boxes and a dialog, in the native style, with PNG icons from its resources. Everything else is
# left out, so that vanteo.exe stays small and this build short. The bundled third-party
# libraries keep the result free of DLLs; Windows draws the text (GDI), so neither FreeType nor
# HarfBuzz is needed. Debian's tarball lacks the Wintab header that tablet support needs.
readonly QT_OPTIONS=(
    -xplatform win32-g++ -qt-host-path /usr -static -release -optimize-size -gc-binaries
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-zstd -no-freetype -no-harfbuzz -no-fontconfig
    -qt-zlib -qt-libpng -no-libjpeg -no-gif -no-ico -qt-pcre
    -no-feature-concurrent -no-feature-network -no-feature-sql -no-feature-printsupport
    -no-feature-testlib -no-feature-xml
    # Core
    -no-feature-mimetype -no-feature-process
    -no-feature-sharedmemory -no-feature-systemsemaphore -no-feature-filesystemwatcher
    -no-feature-xmlstream -no-feature-xmlstreamreader -no-feature-xmlstreamwriter
    -no-feature-jalalicalendar -no-feature-hijricalendar
    -no-feature-islamiccivilcalendar -no-feature-gestures -no-feature-sortfilterproxymodel
    -no-feature-transposeproxymodel -no-feature-concatenatetablesproxymodel
    # Gui
    -no-feature-vulkan -no-feature-direct2d -no-feature-directwrite -no-feature-pdf
    -no-feature-picture -no-feature-movie -no-feature-desktopservices
    -no-feature-systemtrayicon -no-feature-sessionmanager -no-feature-textodfwriter
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-undocommand
    -no-feature-undostack -no-feature-undogroup -no-feature-filesystemmodel
    -no-feature-imageformat_ppm -no-feature-tabletevent
    # Widgets. Scroll bars (the memo's) need the slider; the native style's plugin needs spin
    # boxes, progress bars, tree and table views, dock widgets, command link buttons, the input
    # dialog and tab widgets, so those stay.
    -no-feature-style-fusion -no-feature-style-stylesheet -no-feature-graphicsview
    -no-feature-graphicseffect -no-feature-treewidget -no-feature-listwidget
    -no-feature-tablewidget -no-feature-columnview -no-feature-datawidgetmapper
    -no-feature-datetimeedit -no-feature-calendarwidget -no-feature-textbrowser
    -no-feature-splashscreen -no-feature-splitter -no-feature-lcdnumber
    -no-feature-fontcombobox -no-feature-toolbox -no-feature-mdiarea -no-feature-dial
    -no-feature-syntaxhighlighter -no-feature-keysequenceedit -no-feature-scroller
    -no-feature-completer -no-feature-fscompleter -no-feature-undoview -no-feature-whatsthis
    -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog
    -no-feature-progressdialog -no-feature-errormessage -no-feature-wizard
    --
    -G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

# One header of this Qt version uses QHash without including it, which only shows once the
# features that used to bring it in are off.
readonly SOURCE_FIX_HEADER=src/widgets/styles/qcommonstyle_p.h
readonly SOURCE_FIX_LINE='#include <QtCore/qhash.h>'

# The toolchain counts by its content, not by its path, so that a clone elsewhere reuses Qt.
configuration_key() {
    {
        echo "$DEBIAN_VERSION"
        printf '%s\n' "${QT_OPTIONS[@]}" "$SOURCE_FIX_HEADER" "$SOURCE_FIX_LINE"
        cat "$TOOLCHAIN"
        x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -n1
    } | sha256sum | cut -c1-12
}

readonly NAME="qt-$VERSION-win64-$(configuration_key)"
readonly PREFIX="$CACHE/$NAME"
readonly WORK="$CACHE/$NAME-work"
# Written last, so that a half-installed prefix is never taken for a usable one.
readonly COMPLETE="$PREFIX/vanteo-build-complete"

# The source comes through apt with a source index of its own under the work folder, so that
# the system's apt configuration stays as it is and no administrator rights are needed.
fetch_source() {
    local -r apt_dir="$WORK/apt"
    mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache" "$WORK/source"
    cat >"$apt_dir/sources/bookworm-src.sources" <<'SOURCES'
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
    local -r own_index=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
        -o APT::Sandbox::User="$(id -un)")
    apt-get "${own_index[@]}" update -q
    (cd "$WORK/source" && apt-get "${own_index[@]}" source -q "qt6-base=$DEBIAN_VERSION")
}

unpacked_source() {
    local dir
    dir="$(find "$WORK/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' 2>/dev/null | head -n1)"
    if [[ -z $dir ]]; then
        fetch_source >&2
        dir="$(find "$WORK/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
    fi
    echo "$dir"
}

fix_source() {
    local -r header="$1/$SOURCE_FIX_HEADER"
    grep -qxF "$SOURCE_FIX_LINE" "$header" ||
        sed -i "0,/^#include/s||$SOURCE_FIX_LINE\n#include|" "$header"
}

configure_qt() {
    local source="$1"
    [[ -f $WORK/build/build.ninja ]] && return
    fix_source "$source"
    mkdir -p "$WORK/build"
    (cd "$WORK/build" && nice -n 19 "$source/configure" -prefix "$PREFIX" "${QT_OPTIONS[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN")
}

build_qt() {
    if [[ -f $COMPLETE ]]; then
        echo "Qt for Windows is ready: $PREFIX"
        return
    fi
    mkdir -p "$CACHE"
    local -r log="$CACHE/$NAME-build.log"
    echo "Cross-building Qt $VERSION for Windows into $PREFIX (log: $log)"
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
