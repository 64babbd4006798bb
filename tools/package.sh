#!/usr/bin/env bash
# The Debian package: made by CPack from the Release build, then checked: its
# contents, the program unpacked from it, its dependencies, and lintian (no
# error, no warning).
#   tools/package.sh [BUILD_DIR]     (./run.sh --package builds and calls it)
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure_packages.sh dpkg-dev file lintian

build=${1:-build}
out=$build/package
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$PWD/package" >/dev/null)
debs=("$out"/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { echo "no package made in $out" >&2; exit 1; }
deb=${debs[0]}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "### $deb"
dpkg-deb -f "$deb" Package Version Architecture Maintainer Installed-Size Depends Section

echo
echo "### Contents (dpkg-deb -c)"
contents=$(dpkg-deb -c "$deb")
echo "$contents"
# The module's folder follows the library folder the build was configured
# with (lib, or lib/<multiarch> under the prefix /usr).
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
module=usr/${libdir:-lib}/tagvale/tagvale-tray.so
id=org.tagvale.Tagvale
for file in usr/bin/tagvale "$module" usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/man/man1/tagvale.1.gz \
  usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
  usr/share/doc/tagvale/copyright usr/share/doc/tagvale/changelog.gz \
  usr/lib/systemd/user/tagvale-watch.service; do
  grep -q " \./$file\$" <<<"$contents" || fail "the package lacks /$file"
done

echo
echo "### The unpacked program (dpkg-deb -x)"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
version=$("$unpacked/usr/bin/tagvale" --version)
echo "$version"
[[ $version == "tagvale $(dpkg-deb -f "$deb" Version)" ]] || fail "the program's version is not the package's"
# Without a display the tray program says so: the program found and loaded
# its module, which makes that check.
tray=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$unpacked/usr/bin/tagvale" 2>&1 || true)
echo "$tray"
[[ $tray == "tagvale: no display:"* ]] || fail "the tray program's module was not loaded"

# dpkg-shlibdeps found every Qt 6 library the program and its tray module
# link: libQt6Xml.so.6 comes in the Debian package libqt6xml6. The program
# needs no window library; the module brings them.
depends=$(dpkg-deb -f "$deb" Depends)
qt_packages_of() {
  readelf -d "$unpacked/$1" | sed -nE 's/.*Shared library: \[libQt6([A-Za-z]+)\.so\.6\]/libqt6\L\1\E6/p'
}
program_packages=$(qt_packages_of usr/bin/tagvale)
grep -qx libqt6core6 <<<"$program_packages" || fail "the program does not link Qt 6 Core"
grep -qx libqt6widgets6 <<<"$program_packages" && fail "the program links Qt 6 Widgets"
qt_packages=$(sort -u <<<"$program_packages"$'\n'"$(qt_packages_of "$module")")
grep -qx libqt6widgets6 <<<"$qt_packages" || fail "the tray module does not link Qt 6 Widgets"
for package in $qt_packages; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package"
done
echo
echo "Qt 6 libraries linked and named in Depends: ${qt_packages//$'\n'/ }"

echo
echo "### lintian"
lintian --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"
echo "Package checked: $deb"
