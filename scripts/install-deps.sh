#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Brindlow need, and only those
# that are missing. Silent when everything is already there, so `make` stays quiet on a set-up
# machine; apt's errors still reach stderr and fail the script.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config libsdl2-dev libcairo2-dev libx11-dev libxext-dev
  fonts-dejavu-core libstb-dev libfreetype-dev libfontconfig-dev
  # unit tests, benchmarks, fuzzing, sanitizers
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev valgrind
  # end-to-end tests under a real X server with a window manager
  xvfb xauth xdotool imagemagick openbox wmctrl x11-utils
  # the Wayland backend, and end-to-end tests under a headless Wayland compositor
  libwayland-dev sway grim util-linux
  # packaging checks
  desktop-file-utils appstream
  # the Windows build: cross-compiled with mingw-w64, googletest from source, tested under Wine
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64
)

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == installed ]] || missing+=("$pkg")
done
((${#missing[@]} == 0)) && exit 0

run_root=()
if ((EUID != 0)); then
  if command -v sudo >/dev/null 2>&1; then
    run_root=(sudo)
  else
    echo "install-deps: missing packages (${missing[*]}) and not root, with no sudo to install them" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# apt's progress goes to a log that is shown only when something fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "${run_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq update >"$log" 2>&1 ||
  ! "${run_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq install -y \
    --no-install-recommends -o Dpkg::Use-Pty=0 "${missing[@]}" >>"$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps: apt-get failed" >&2
  exit 1
fi
