# Shared by the scripts: packages, builds and Wine. Everything here writes to standard error only.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
mkdir -p build

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# need PROBE:PACKAGE...  A probe is a command, or a path that must exist.
need() {
    local entry probe missing=()
    for entry in "$@"; do
        probe=${entry%%:*}
        if [[ $probe == /* ]]; then [[ -e $probe ]]; else command -v "$probe" >/dev/null; fi || missing+=("${entry#*:}")
    done
    ((${#missing[@]})) || return 0

    local as_root=()
    command -v apt-get >/dev/null || fail "please install what these Debian packages provide: ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "please install these packages as root: ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq </dev/null >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >&2
}

# Without the preloader, about one start of Wine in a few thousand finds its fixed addresses taken and exits silently.
need_toolchain() {
    need x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix cmake:cmake ninja:ninja-build \
        wine:wine /usr/lib/wine/wine64:wine64 /usr/lib/wine/wine64-preloader:wine64-preloader \
        /usr/src/googletest/CMakeLists.txt:googletest
}

# configure PRESET [CMAKE OPTION]...
configure() {
    local preset=$1
    shift
    need_toolchain
    if (($#)) || [[ ! -f build/$preset/build.ninja ]]; then
        flock build/"$preset".lock cmake --preset "$preset" "$@" </dev/null >&2
    fi
}

# build PRESET [TARGET]...
build() {
    local preset=$1
    shift
    configure "$preset"
    flock build/"$preset".lock cmake --build --preset "$preset" --target "${@:-all}" </dev/null >&2
}

# start_wine NAME  Boots the prefix build/wine-NAME; the last script that uses it stops it on exit.
start_wine() {
    export WINEPREFIX=$root/build/wine-$1 WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES='mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d'
    # Wine takes the encoding of arguments and file names from the locale.
    export LC_ALL=C.UTF-8
    unset DISPLAY WAYLAND_DISPLAY
    mkdir -p "$WINEPREFIX"

    exec 8>"$WINEPREFIX.users"
    flock --shared 8
    trap stop_wine EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    (
        flock 9
        boot_wine 8>&- 9>&-
    ) 9>"$WINEPREFIX.boot" || fail "Wine did not start; see $WINEPREFIX.log"
}

# Wine's background processes keep the streams of the program that starts them, and whoever reads those would wait for
# ever. They also get a session of their own, so that Ctrl-C reaches our program alone.
boot_wine() {
    [[ -f $WINEPREFIX/ready ]] || echo "Making the Wine prefix ${WINEPREFIX#"$root"/}" >&2
    {
        # The server refuses to start twice; another script is then using the booted prefix.
        wineserver -p || return 0
        setsid --wait wine wineboot || return
        [[ -f $WINEPREFIX/ready ]] && return
        wine winecfg -v win10 &&
            wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f &&
            touch "$WINEPREFIX/ready"
    } </dev/null >"$WINEPREFIX.log" 2>&1
}

stop_wine() {
    if flock --exclusive --nonblock 8; then
        wineserver -k 2>/dev/null || true
        wineserver -w || true
        local leftovers
        leftovers=$(wine_processes)
        [[ -z $leftovers ]] || kill -KILL $leftovers 2>/dev/null || true
    fi
}

# The Wine processes of this prefix. When its server dies, they run on where `wineserver -k` cannot reach them.
wine_processes() {
    local entry pid
    for entry in /proc/[0-9]*; do
        pid=${entry#/proc/}
        [[ $(readlink "$entry/exe" 2>/dev/null) == /usr/lib/wine/* ]] || continue
        grep -qzxF "WINEPREFIX=$WINEPREFIX" "$entry/environ" 2>/dev/null && echo "$pid"
    done
    return 0
}

# The C++ files of the project, each followed by a null byte.
list_sources() {
    find . \( -path ./build -o -name '.?*' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
}
