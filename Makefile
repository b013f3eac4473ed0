# Brindlow: set-up, build and test. Every target first installs the Debian packages it needs
# (scripts/install-deps.sh, silent when nothing is missing).
#
#   make run     build the release preset and start the program
#   make test    unit tests (release, sanitizers, the plain C++ forms of the vector code, a build
#                without the reference renderer, and the Windows build under Wine), end-to-end
#                tests (also of the Windows build), fuzzing
#   make windows cross-build the program for 64-bit Windows (build/windows/brindlow.exe)
#   make bench   benchmarks on the release build
#   make clean   remove the preset build directories

SHELL := /bin/bash
JOBS ?= $(shell nproc)
# Seconds for each fuzz target in `make test`.
FUZZ_SECONDS ?= 60

STEP := scripts/step.sh
FUZZ_TARGETS := $(sort $(basename $(notdir $(wildcard tests/fuzz/fuzz_*.cpp))))

.PHONY: all deps release asan portable noreference windows fuzz-build run test unit-release \
        unit-asan unit-portable unit-noreference unit-windows e2e e2e-noreference e2e-windows fuzz \
        bench clean

all: release

deps:
	@scripts/install-deps.sh

release: deps
	@$(STEP) "configure release" cmake --preset release
	@$(STEP) "build release" cmake --build --preset release -j $(JOBS)

asan: deps
	@$(STEP) "configure asan" cmake --preset asan
	@$(STEP) "build asan" cmake --build --preset asan -j $(JOBS)

# The vector code's plain C++ forms alone, as a processor without SSE2 runs them (unit tests only).
portable: deps
	@$(STEP) "configure portable" cmake --preset portable
	@$(STEP) "build portable" cmake --build --preset portable -j $(JOBS)

# Everything without the reference renderer, as where Cairo is not to be had.
noreference: deps
	@$(STEP) "configure noreference" cmake --preset noreference
	@$(STEP) "build noreference" cmake --build --preset noreference -j $(JOBS)

# The program for 64-bit Windows, cross-built with mingw-w64 (build/windows/brindlow.exe).
windows: deps
	@$(STEP) "configure windows" cmake --preset windows
	@$(STEP) "build windows" cmake --build --preset windows -j $(JOBS)

# Only the fuzz targets: the program itself is covered by the other builds.
fuzz-build: deps
	@if [ -z "$(FUZZ_TARGETS)" ]; then echo "make: no fuzz targets in tests/fuzz/fuzz_*.cpp" >&2; exit 1; fi
	@$(STEP) "configure fuzz" cmake --preset fuzz
	@$(STEP) "build fuzz" cmake --build --preset fuzz -j $(JOBS) --target $(FUZZ_TARGETS)

run: release
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  exec build/release/brindlow; \
	else \
	  echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set). Brindlow is a desktop program and needs one"; \
	  echo "to show its window: run 'make run' in a graphical session, or 'ssh -X' into this machine."; \
	  echo "Meanwhile it is started on a virtual screen, photographed and closed again:"; \
	  scripts/with-display.sh scripts/screenshot.sh build/release/screenshot.png; \
	fi

test: deps
	@$(MAKE) --no-print-directory release
	@$(MAKE) --no-print-directory unit-release
	@$(MAKE) --no-print-directory e2e
	@$(MAKE) --no-print-directory asan
	@$(MAKE) --no-print-directory unit-asan
	@$(MAKE) --no-print-directory portable
	@$(MAKE) --no-print-directory unit-portable
	@$(MAKE) --no-print-directory noreference
	@$(MAKE) --no-print-directory unit-noreference
	@$(MAKE) --no-print-directory e2e-noreference
	@$(MAKE) --no-print-directory windows
	@$(MAKE) --no-print-directory unit-windows
	@$(MAKE) --no-print-directory e2e-windows
	@$(MAKE) --no-print-directory fuzz-build
	@$(MAKE) --no-print-directory fuzz
	@echo "make test: all passed"

unit-release:
	@scripts/run-ctest.sh build/release release

unit-portable:
	@scripts/run-ctest.sh build/portable portable

# Under Wine, on a virtual screen of its own: some of the tests make real windows. The Wine
# session that the build's form compiler started has no display, and is waited out first.
unit-windows:
	@scripts/wine-run.sh --wait-session
	@scripts/with-display.sh scripts/run-ctest.sh build/windows windows

unit-noreference:
	@scripts/run-ctest.sh build/noreference noreference

# Leak checking needs ptrace, which some containers forbid; there it is left off, and said so.
unit-asan:
	@if scripts/lsan-works.sh; then leaks=1; else leaks=0; \
	  echo "make: LeakSanitizer cannot run here; sanitizer tests run without leak checking"; fi; \
	ASAN_OPTIONS=detect_leaks=$$leaks:abort_on_error=0:strict_string_checks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	scripts/run-ctest.sh build/asan asan

# Each end-to-end test runs on a virtual X server of its own (scripts/with-display.sh).
# The tests that check the scene's pixels run again with the Cairo reference renderer.
E2E_SCENE_TESTS := $(patsubst test_%,%,$(basename $(notdir $(shell grep -l 'scene.sh' tests/e2e/test_*.sh))))

e2e:
	@echo "==> end-to-end tests"
	@tests/e2e/run-all.sh
	@echo "==> end-to-end scene checks with the reference renderer (BRINDLOW_RENDER=cairo)"
	@BRINDLOW_RENDER=cairo tests/e2e/run-all.sh $(E2E_SCENE_TESTS)

# The program built without the reference renderer links no Cairo, refuses to be asked for it, and
# draws the scene as the default build does.
e2e-noreference:
	@echo "==> end-to-end scene checks without the reference renderer"
	@scripts/check-noreference.sh build/noreference
	@BRINDLOW=$(CURDIR)/build/noreference/brindlow tests/e2e/run-all.sh $(E2E_SCENE_TESTS)

# The Windows build under Wine: the scene checks, the button, the live viewer, and what only
# Windows has. The tests' Wine prefix lives in the build directory and is set up as a Windows
# desktop would be.
E2E_WINDOWS_PREFIX := $(CURDIR)/build/windows/wine-e2e
e2e-windows:
	@echo "==> end-to-end tests of the Windows build under Wine"
	@BRINDLOW_WINEPREFIX=$(E2E_WINDOWS_PREFIX) tests/e2e/windows/prepare-prefix.sh
	@BRINDLOW_WINEPREFIX=$(E2E_WINDOWS_PREFIX) E2E_WINDOWS=1 \
	  BRINDLOW=$(CURDIR)/tests/e2e/windows/brindlow.sh \
	  BRINDLOW_VIEW=$(CURDIR)/tests/e2e/windows/brindlow-view.sh \
	  tests/e2e/run-all.sh win32_ hover_button viewer_live $(E2E_SCENE_TESTS)

fuzz:
	@scripts/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

bench: release
	@if [ ! -x build/release/brindlow_bench ]; then echo "make: build/release/brindlow_bench was not built" >&2; exit 1; fi
	build/release/brindlow_bench

clean:
	rm -rf build/release build/asan build/portable build/noreference build/windows build/fuzz build/debug \
	  build/logs
