# make run: install what is missing, build, open the editor in a window.
# make test: install what is missing, build, run every test, then again under the sanitizers.
# make fuzz: build the fuzz target with clang and run it for FUZZ_SECONDS on its seed corpus.

BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
WERROR ?= OFF
JOBS ?= $(shell nproc)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS) --timeout 600
# A compiler cache, where the machine has one, shortens rebuilds; nothing depends on it.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

.PHONY: deps configure build run test test-fast test-asan fuzz format format-check clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWM_WERROR=$(WERROR) $(LAUNCHER) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "There is no display to open the editor's window on."; \
	  echo "Run it under a virtual display instead:  xvfb-run -s '-screen 0 1024x768x24' make run"; \
	  exit 1; \
	fi
	$(BUILD_DIR)/wiremark

test-fast: build
	cd $(BUILD_DIR) && ctest $(CTEST_FLAGS)

test-asan: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1 -g" \
	  -DWM_SANITIZE=ON -DWM_WERROR=$(WERROR) $(LAUNCHER) > /dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest $(CTEST_FLAGS)

test: format-check test-fast test-asan

# The fuzz target, built with clang, libFuzzer and the sanitizers, run for FUZZ_SECONDS on the seed
# corpus; a finding fails the run and is left in $(FUZZ_DIR)/findings.
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" \
	  -DCMAKE_C_FLAGS_FUZZ="-O1 -gline-tables-only" -DWM_FUZZ=ON $(LAUNCHER) > /dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target wm_fuzz_received
	tests/fuzz/run-fuzz $(FUZZ_DIR)/tests/fuzz/wm_fuzz_received $(FUZZ_SECONDS) $(FUZZ_DIR)

SOURCE_DIRS = $(wildcard platform model app canvas elements panels export resources tests bench)
# Quoted, so that git matches them in every folder below, not the shell in the top one only.
SOURCE_PATTERNS = $(foreach d,$(SOURCE_DIRS),'$(d)/*.h' '$(d)/*.cpp')

format:
	@git ls-files -z -- $(SOURCE_PATTERNS) | xargs -0 -r clang-format -i

# Fails on any tracked source that differs from .clang-format.
format-check: deps
	@git ls-files -z -- $(SOURCE_PATTERNS) | \
	  xargs -0 -r clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
