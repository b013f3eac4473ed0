#!/usr/bin/env bash
# `cmake --install` of the release build yields a desktop entry, AppStream metadata and themed
# icons that the desktop's own validators accept, and every place that states the version (the
# project, the metadata, the Windows version block and manifest) agrees.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BRINDLOW_BUILD:-$root/build/release}
app=io.brindlow.Brindlow

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[[ -f "$build/cmake_install.cmake" ]] || fail "no configured build in $build"
dest=$(mktemp -d "${TMPDIR:-/tmp}/brindlow-install.XXXXXX")
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$dest.log" 2>&1 ||
  { cat "$dest.log" >&2; rm -f "$dest.log"; fail "cmake --install failed"; }
rm -f "$dest.log"
usr="$dest/usr"

[[ -x "$usr/bin/brindlow" ]] || fail "bin/brindlow not installed"

desktop="$usr/share/applications/$app.desktop"
[[ -f "$desktop" ]] || fail "desktop entry not installed"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app.desktop"
for line in "Name=Brindlow" "Exec=brindlow" "Icon=$app" "Type=Application"; do
  grep -qx "$line" "$desktop" || fail "desktop entry lacks '$line'"
done
grep -q '^Categories=.\+;' "$desktop" || fail "desktop entry has no categories"
echo "  desktop entry valid"

metainfo="$usr/share/metainfo/$app.metainfo.xml"
[[ -f "$metainfo" ]] || fail "AppStream metadata not installed"
appstreamcli validate --no-net "$metainfo" >/dev/null ||
  { appstreamcli validate --no-net "$metainfo" >&2; fail "appstreamcli rejects the metadata"; }
echo "  AppStream metadata valid"

# Every size the icon theme offers, and a scalable one; the desktop entry's Icon= names them.
for size in 16 24 32 48 64 128 256; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
  [[ -f "$png" ]] || fail "icon ${size}x${size} not installed"
  got=$(identify -format '%wx%h %[channels]' "$png")
  [[ "$got" == "${size}x${size} srgba" ]] || fail "icon ${size}x${size} is '$got'"
done
svg="$usr/share/icons/hicolor/scalable/apps/$app.svg"
[[ -f "$svg" ]] || fail "scalable icon not installed"
grep -q '<svg' "$svg" || fail "scalable icon is not an SVG document"
echo "  icons 16 to 256 px and scalable installed"

# One version everywhere.
version=$(sed -n 's/^project(Brindlow VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[[ -n "$version" ]] || fail "no project version in CMakeLists.txt"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metadata release is not $version"
rc="$root/packaging/windows/Brindlow.rc"
commas=${version//./,}
for line in "FILEVERSION $commas" "PRODUCTVERSION $commas" "VALUE \"FileVersion\", \"$version\"" \
  "VALUE \"ProductVersion\", \"$version\"" "VALUE \"ProductName\", \"Brindlow\"" \
  "VALUE \"FileDescription\", \"Brindlow\"" "MAINICON ICON \"Brindlow.ico\""; do
  grep -qF "$line" "$rc" || fail "Brindlow.rc lacks '$line'"
done
manifest="$root/packaging/windows/Brindlow.manifest"
grep -q "name=\"$app\" version=\"$version\"" "$manifest" || fail "manifest version is not $version"
for text in PerMonitorV2 'level="asInvoker"' 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'; do
  grep -qF "$text" "$manifest" || fail "manifest lacks $text"
done
sizes=$(identify -format '%w ' "$root/packaging/windows/Brindlow.ico")
[[ "$sizes" == "16 24 32 48 64 128 256 " ]] || fail "Brindlow.ico holds sizes '$sizes'"
echo "  version $version in metadata and Windows resources"
