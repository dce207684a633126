#!/bin/sh
# The release: every artefact in one folder, each named with the version, and
# their SHA256SUMS.
#   quillory_VERSION_ARCH.deb        the magazine, for a family's desktop
#   quillory-tools_VERSION_ARCH.deb  the authoring tools and headless runners
#   quillory-VERSION-site.zip        the web site, for any static web server
#                                    (its files in a folder quillory-VERSION-site/)
#   quillory-VERSION.html            the whole magazine in one page, to open
#                                    from a USB stick or any folder
# The version is the build's (CMake's, from packaging/changelog). The build
# and the web build must be made first: make release makes both.
# Usage: scripts/release.sh [BUILD [WEB [OUT]]]
#        (default: build build-web build/release)
set -eu

build=${1:-build}
web=${2:-$build-web}
out=${3:-$build/release}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if [ -z "$version" ]; then
  echo "release: $build is not a configured build (make build)" >&2
  exit 1
fi
for made in "$web/site/index.html" "$web/quillory.html"; do
  if [ ! -f "$made" ]; then
    echo "release: $made is missing (make web)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The two Debian packages, named as Debian names them.
cpack -G DEB --config "$build/CPackConfig.cmake" -D CPACK_OUTPUT_FILE_PREFIX="$work/packages" \
  -B "$work/cpack" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
for package in quillory quillory-tools; do
  set -- "$work/packages/${package}_${version}_"*.deb
  if [ ! -f "$1" ]; then
    cat "$work/cpack.log" >&2
    echo "release: cpack made no ${package}_${version} package" >&2
    exit 1
  fi
  cp "$1" "$out/"
done

# The site as a zip (CMake's own, which needs no zip program), its files
# in a folder named as the zip is.
site=quillory-$version-site
cp -R "$web/site" "$work/$site"
(cd "$work" && cmake -E tar cf "$out/$site.zip" --format=zip "$site")

cp "$web/quillory.html" "$out/quillory-$version.html"

(cd "$out" && sha256sum -- quillory* > SHA256SUMS)
printf "%s\n" "$out"/*
