# A thin front to the CMake presets. Each command first installs the Debian packages that it needs.

EDITION ?= desktop
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
# A pattern for the names of the figures to measure; the fuzzers to run, by default all, and for how long each.
FIGURES ?= .
FUZZERS ?=
FUZZ_SECONDS ?= 30
# The size of each soak run, where 0 leaves it out, and the seed of them all.
SOAK_GESTURES ?= 100000
SOAK_KILLS ?= 200
SOAK_PUZZLES ?= 100
SOAK_LOADS ?= 100
SOAK_SEED ?= 1

APP = build/release/app/$(EDITION)
# As a whole path, with a leading ~ that the shell left as it was.
INSTALL_PREFIX = $(abspath $(patsubst ~%,$(HOME)%,$(PREFIX)))
SOURCES = $(shell find src tools tests bench fuzz -name '*.cpp' -o -name '*.h')

# $(call configure,preset,options): quiet unless it fails.
configure = mkdir -p build && cmake --preset $(1) $(2) >build/$(1).log 2>&1 || { cat build/$(1).log; exit 1; }

.PHONY: all run install uninstall test check check-format check-tidy check-sanitize bench fuzz soak format clean
.NOTPARALLEL:

all:
	@scripts/install-packages game
	@$(call configure,release)
	@cmake --build --preset release -j $(JOBS)

# The edition is checked before anything is built.
run:
	@ls content/editions | grep -qxF -- '$(EDITION)' || { echo "No edition $(EDITION); there are:" $$(ls content/editions); exit 2; }
	@$(MAKE) --no-print-directory all
	@if [ -d $(APP)/services ]; then set -- build/release/bin/jigsaw-services --files $(APP)/services --; fi; \
		exec "$$@" build/release/bin/jigsaw --app $(APP)

# Builds first only where the build is the caller's own: root installs another user's build as it is.
install:
	@DESTDIR='$(DESTDIR)' scripts/install build/release '$(INSTALL_PREFIX)' $(MAKE) --no-print-directory all

uninstall:
	@DESTDIR='$(DESTDIR)' scripts/install --uninstall '$(INSTALL_PREFIX)'

# The benchmarks are built here too, though not run, so that no change breaks them unseen.
test:
	@scripts/install-packages game tests bench
	@$(call configure,release,-DJIGSAW_TESTS=ON -DJIGSAW_BENCHMARKS=ON)
	@cmake --build --preset release -j $(JOBS)
	@cmake --build --preset release -j $(JOBS) --target jigsaw-bench
	@ctest --preset release -j $(JOBS)

check: check-format check-tidy check-sanitize

check-format:
	@scripts/install-packages lint
	@clang-format-19 --dry-run --Werror $(SOURCES)
	@scripts/check-layers

check-tidy:
	@scripts/install-packages game tests lint
	@$(call configure,release)
	@scripts/tidy build/release $(JOBS)

check-sanitize:
	@scripts/install-packages game tests
	@$(call configure,sanitize)
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

bench:
	@scripts/install-packages game tests bench
	@$(call configure,release,-DJIGSAW_TESTS=ON -DJIGSAW_BENCHMARKS=ON)
	@cmake --build --preset release -j $(JOBS) --target jigsaw-bench
	@build/release/bin/jigsaw-bench --benchmark_filter='$(FIGURES)'

fuzz:
	@scripts/install-packages game tests fuzz
	@$(call configure,fuzz)
	@cmake --build --preset fuzz -j $(JOBS) --target jigsaw-fuzz
	@scripts/fuzz build/fuzz $(FUZZ_SECONDS) $(JOBS) $(FUZZERS)

soak:
	@scripts/install-packages game tests
	@$(call configure,release,-DJIGSAW_TESTS=ON)
	@cmake --build --preset release -j $(JOBS) --target jigsaw-soak
	@$(call configure,sanitize)
	@cmake --build --preset sanitize -j $(JOBS) --target jigsaw-soak
	@scripts/soak $(JOBS) $(SOAK_SEED) $(SOAK_GESTURES) $(SOAK_KILLS) $(SOAK_PUZZLES) $(SOAK_LOADS)

format:
	@scripts/install-packages lint
	@clang-format-19 -i $(SOURCES)

clean:
	rm -rf build
