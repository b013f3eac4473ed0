#!/usr/bin/env bash
# `cmake --install` installs the platform for others to build on: the libraries, the form compiler,
# the documentation, examples and editor files, the public headers under one prefix (each
# compiles on its own, and the internals of drawing and of the backends stay out), a CMake
# package of version 1.0.0 and a pkg-config file with which a small headless program builds,
# links, reads a form and lays out a caption in the UI font.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/install.sh
source "$(dirname "$0")/install.sh"

e2e_install_platform
p=$E2E_PREFIX
inc="$p/include/brindlow"
libdir=$(dirname "$(find "$p" -name libbrindlow_ui.a | head -n 1)")
[[ -f "$libdir/libbrindlow_ui.a" && -f "$libdir/libbrindlow_ui_sdl.a" ]] || e2e_fail "libraries not installed"
[[ -x "$p/bin/formc" ]] || e2e_fail "the form compiler is not installed"
config="$libdir/cmake/Brindlow"
for f in BrindlowConfig.cmake BrindlowConfigVersion.cmake BrindlowTargets.cmake BrindlowForms.cmake; do
  [[ -f "$config/$f" ]] || e2e_fail "$f not installed"
done
grep -q 'set(PACKAGE_VERSION "1.0.0")' "$config/BrindlowConfigVersion.cmake" ||
  e2e_fail "the package version is not 1.0.0"
e2e_log "libraries, form compiler and CMake package 1.0.0 installed"

# The documentation with every picture it shows, the examples and the editor files, as in the
# source tree.
doc="$p/share/doc/brindlow"
for f in "$E2E_ROOT"/docs/*.md; do
  cmp -s "$f" "$doc/$(basename "$f")" || e2e_fail "docs/$(basename "$f") is not installed as it is"
  for image in $(grep -o '!\[[^]]*\]([^)]*)' "$f" | sed 's/.*(\(.*\))/\1/'); do
    [[ -f "$doc/$image" ]] || e2e_fail "the picture $image that $(basename "$f") shows is not installed"
  done
done
for f in hello/CMakeLists.txt hello/Hello.cpp hello/Hello.form gallery/Gallery.form; do
  cmp -s "$E2E_ROOT/examples/$f" "$doc/examples/$f" || e2e_fail "examples/$f is not installed as it is"
done
editors="$p/share/brindlow/editors"
for f in brindlow-form.tmLanguage.json vim/syntax/brindlowform.vim vim/ftdetect/brindlowform.vim; do
  cmp -s "$E2E_ROOT/editors/$f" "$editors/$f" || e2e_fail "editors/$f is not installed as it is"
done
e2e_log "documentation, examples and editor files installed under share/"

for h in ui/scene/Form.h ui/application/Application.h ui/stream/FormLoader.h \
  ui/backends/sdl/SdlPlatform.h ui/backends/headless/HeadlessPlatform.h ui/text/TextLine.h \
  ui/text/UiFont.h ui/text/freetype/FreeTypeFontFace.h; do
  [[ -f "$inc/$h" ]] || e2e_fail "public header $h not installed"
done
[[ ! -e "$inc/ui/render" ]] || e2e_fail "the renderer's headers are installed"
[[ ! -e "$inc/ui/backends/sdl/SdlWindow.h" ]] || e2e_fail "the SDL backend's internals are installed"
for dir in common x11 wayland; do
  [[ ! -e "$inc/ui/backends/$dir" ]] || e2e_fail "the backends' internals in $dir are installed"
done
[[ ! -e "$inc/ui/stream/ByteReader.h" ]] || e2e_fail "the stream reader's helpers are installed"
# The examples are sources to read and build; nothing else of the platform's is.
[[ -z "$(find "$p" -name '*.cpp' -not -path "$doc/examples/*")" ]] || e2e_fail "sources are installed"

# Each public header on its own, with nothing but the installed prefix and Cairo: one that needs a
# header left private, or forgets an include, fails here.
cairo_flags=$(pkg-config --cflags cairo)
find "$inc" -name '*.h' -printf '%P\n' | sort >"$E2E_TMP/headers"
count=$(wc -l <"$E2E_TMP/headers")
# shellcheck disable=SC2016
xargs -P 2 -I{} sh -c 'printf "#include \"%s\"\n" "$1" |
  g++ -std=c++20 -fsyntax-only -Wall -Wextra -I"$2" $3 -x c++ - 2>&1 || echo "in $1"' _ {} \
  "$inc" "$cairo_flags" <"$E2E_TMP/headers" >"$E2E_TMP/headers.log"
[[ ! -s "$E2E_TMP/headers.log" ]] || { cat "$E2E_TMP/headers.log" >&2; e2e_fail "public headers do not compile on their own"; }
e2e_log "$count public headers, each compiles on its own"

# pkg-config: a headless program reads a form through the installed platform.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
[[ "$(pkg-config --modversion brindlow-ui)" == 1.0.0 ]] || e2e_fail "pkg-config version is not 1.0.0"
cat >"$E2E_TMP/probe.cpp" <<'CPP'
#include <cstdio>
#include <memory>

#include "ui/application/ProcessContext.h"
#include "ui/backends/headless/HeadlessPlatform.h"
#include "ui/scene/Form.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/FormLoader.h"
#include "ui/stream/TextReader.h"
#include "ui/text/TextLine.h"
#include "ui/text/UiFont.h"

int main() {
  ui::TProcessContext process(std::make_unique<ui::THeadlessPlatform>(), "probe");
  {
    ui::TForm form;
    const auto bytes = ui::stream::BinaryWriter::Write(ui::stream::TextReader::Read(
        "TForm Probe { Caption = \"probe\" ClientWidth = 200 TCircle C { Size.Width = 5.0 } }"));
    ui::stream::LoadComponent(form, bytes);
    const ui::text::TTextLine line = ui::text::LayoutLine(ui::text::UiFont(), form.Caption(), 12);
    std::printf("%s %d %zu %zu\n", form.Caption().c_str(), form.ClientWidth(), form.ChildCount(),
                line.glyphs.size());
  }
}
CPP
# shellcheck disable=SC2046
g++ -std=c++20 -o "$E2E_TMP/probe" "$E2E_TMP/probe.cpp" $(pkg-config --cflags --libs brindlow-ui) \
  >"$E2E_TMP/probe.log" 2>&1 || { cat "$E2E_TMP/probe.log" >&2; e2e_fail "a program does not build with pkg-config"; }
out=$("$E2E_TMP/probe") || e2e_fail "the pkg-config program failed"
[[ "$out" == "probe 200 1 5" ]] || e2e_fail "the pkg-config program printed '$out'"
e2e_log "pkg-config brindlow-ui 1.0.0 builds and links a program that reads a form and lays out its caption"
