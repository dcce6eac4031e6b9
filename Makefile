# Two entry points: `make run` opens the game in a window (without a display, or without the
# window in the build, it plays the demo: a bot winning all ten levels in the live world);
# `make test` builds and runs every test.
# `make test-sanitize` runs the same suite again in a Debug build under the address,
# undefined-behaviour and leak checkers, in a build folder of its own.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test test-sanitize bench fuzz clean web

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/swordplay play; status=$$?; \
	if [ $$status -eq 2 ]; then ./$(BUILD)/swordplay demo --live; else exit $$status; fi

# The web build's tests need the web build and the page test's browser driver.
test: build web
	bash scripts/web/install-test-deps.sh
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSWORDPLAY_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@echo "test-sanitize: the web.* tests are not part of this build (emscripten builds the page without the checkers); \`make test\` runs them"
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# Extra options for the benchmark program, e.g. BENCH_ARGS=--benchmark_format=json. The build's
# own output goes to stderr, so that stdout carries only the benchmarks' report.
BENCH_ARGS ?=

bench:
	@$(MAKE) --no-print-directory build >&2
	@./$(BUILD)/bench/swordplay_bench $(BENCH_ARGS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-web

# The game in a web page, and the command line for node, in build-web/ (Debian's emscripten; the
# wasm libraries are built once from Debian's source packages and kept in build-web/deps/).
web:
	bash scripts/web/install-deps.sh
	JOBS=$(JOBS) bash scripts/web/build.sh

# Fuzz targets need clang; they run for a bounded time each (SWORDPLAY_FUZZ_SECONDS).
fuzz: configure
	cmake --build $(BUILD) --target fuzz
