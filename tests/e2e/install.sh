# shellcheck shell=bash
# Installs the release build into a fresh prefix, as `cmake --install` does for anyone building on
# the platform. Source after lib.sh; sets E2E_PREFIX.
E2E_BUILD=${BRINDLOW_BUILD:-$E2E_ROOT/build/release}

e2e_install_platform() {
  [[ -f "$E2E_BUILD/cmake_install.cmake" ]] || e2e_fail "no configured build in $E2E_BUILD"
  E2E_PREFIX="$E2E_TMP/prefix"
  cmake --install "$E2E_BUILD" --prefix "$E2E_PREFIX" >"$E2E_TMP/install.log" 2>&1 ||
    { cat "$E2E_TMP/install.log" >&2; e2e_fail "cmake --install failed"; }
}
