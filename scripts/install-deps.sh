#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
# Usage: scripts/install-deps.sh [build|web|test|bench|release]
#
# What is needed is looked for as the build looks for it (pkg-config for the
# libraries, the programs on PATH, CMake's version), not in Debian's package
# database: where everything is present, or on a system without apt, the step
# does nothing and the build goes on (CMake then names what it cannot find).
set -eu

# Each need: how it is checked, what is looked for, the Debian package.
#   pc:NAME    pkg-config --exists NAME
#   cmd:NAME   NAME on PATH
#   file:PATH  a file that the package installs
# g++ brings the sanitizer runtimes (libasan8, libubsan1) that make test's
# second build, under AddressSanitizer and UndefinedBehaviorSanitizer, links.
# Graphviz's dot draws the story map (build/docs/story-map.svg) from the
# story at every build.
needs="cmd:cmake:cmake cmd:g++:g++ cmd:make:make cmd:pkg-config:pkg-config
  pc:sdl2:libsdl2-dev pc:libpng:libpng-dev pc:speech-dispatcher:libspeechd-dev cmd:dot:graphviz"
if [ "${1:-build}" = test ] || [ "${1:-build}" = bench ]; then
  needs="$needs pc:gtest:libgtest-dev pc:gmock:libgmock-dev pc:benchmark:libbenchmark-dev
    cmd:Xvfb:xvfb cmd:xdotool:xdotool cmd:xauth:xauth cmd:import:imagemagick
    cmd:desktop-file-validate:desktop-file-utils"
  # Read aloud's desktop test runs a private speech-dispatcher.
  needs="$needs cmd:speech-dispatcher:speech-dispatcher"
  # The window tests switch full screen under a small window manager
  # (openbox) and without one, xprop telling when the manager is up; lintian
  # checks both packages.
  needs="$needs cmd:openbox:openbox cmd:xprop:x11-utils cmd:lintian:lintian"
  # The page's JavaScript and the web tests' scripts are checked by ESLint,
  # whose report (its "stylish" formatter) needs three of the packages it
  # only recommends.
  needs="$needs cmd:eslint:eslint file:/usr/share/nodejs/chalk:node-chalk
    file:/usr/share/nodejs/strip-ansi:node-strip-ansi file:/usr/share/nodejs/text-table:node-text-table"
  # The installed AppStream metadata is checked as software centres read it.
  needs="$needs cmd:appstreamcli:appstream"
  # The sanitizer build names the frames of its reports with llvm-symbolizer
  # and the C library's own symbols (libc6-dbg): without them a leak inside a
  # system library shows only addresses, and the suppressions, which name the
  # libraries' functions, cannot match it.
  needs="$needs cmd:llvm-symbolizer:llvm file:/usr/share/doc/libc6-dbg:libc6-dbg"
fi
# The packages' dependencies are worked out by dpkg-shlibdeps (dpkg-dev), for
# the programs CPack finds with file, for the release and for the packages
# the tests check.
case "${1:-build}" in
  test | release) needs="$needs cmd:dpkg-shlibdeps:dpkg-dev cmd:file:file" ;;
esac
# The web page (make web) is compiled by Emscripten, which runs on Node; its
# tests and benchmark drive Debian's chromium through its DevTools pipe with
# node alone; esbuild bundles the page's modules into the single file;
# cmark-gfm makes the teachers' guide (docs/teachers.md) the site's
# teachers.html.
# Only the benchmark's emulator page comes from npm.
case "${1:-build}" in
  web | test | bench)
    needs="$needs cmd:emcc:emscripten cmd:node:nodejs cmd:chromium:chromium cmd:esbuild:esbuild
      cmd:cmark-gfm:cmark-gfm"
    ;;
esac
# The teachers' page's test reads the page as Chromium prints it with
# pdftotext.
case "${1:-build}" in
  test) needs="$needs cmd:pdftotext:poppler-utils" ;;
esac
# The whole-program benchmark watches windows with Xlib and MIT-SHM, presses
# keys with XTEST, and sets the programs beside DOSBox at its DOS prompt; the
# web benchmark fetches its emulator page (js-dos) with npm.
if [ "${1:-build}" = bench ]; then
  needs="$needs pc:x11:libx11-dev pc:xext:libxext-dev pc:xtst:libxtst-dev cmd:dosbox:dosbox
    cmd:npm:npm"
fi

present() {
  case "$1" in
    pc) command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "$2" ;;
    cmd) command -v "$2" >/dev/null 2>&1 ;;
    file) [ -e "$2" ] ;;
  esac
}

missing=""
for need in $needs; do
  kind=${need%%:*}
  rest=${need#*:}
  what=${rest%:*}
  package=${rest##*:}
  present "$kind" "$what" || missing="$missing $package"
done
# CMake older than the build asks for counts as missing.
if command -v cmake >/dev/null 2>&1; then
  version=$(cmake --version | sed -n '1s/[^0-9]*\([0-9]*\)\.\([0-9]*\).*/\1 \2/p')
  set -- $version
  if [ "${1:-0}" -lt 3 ] || { [ "${1:-0}" -eq 3 ] && [ "${2:-0}" -lt 20 ]; }; then
    missing="$missing cmake"
  fi
fi
[ -z "$missing" ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "Not found (Debian's names; install them with your system's packages):$missing" >&2
  exit 0
fi
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "These Debian packages are missing and there is no sudo to install them:$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
