# Road Trot: `make run` to play, `make check` to run every test.
JOBS ?= $(shell nproc)
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

.PHONY: all deps run check check-all bench format format-check debug release asan asan-nopools clean fuzz
.PHONY: compile-check compile-check-all plain

all: release

deps:
	@tools/install-deps

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

asan-nopools: deps
	@cmake --preset asan-nopools >/dev/null
	@cmake --build --preset asan-nopools -j $(JOBS)

run: release
	./build/release/road-trot $(ARGS)

# Every test once, under the address and undefined-behaviour sanitizers, and the fuzzers: what CI
# runs, in minutes on two cores.
check: deps format-check compile-check fuzz asan
	ctest --preset asan -j $(JOBS)

# Also a plain debug build, and the sanitizers with pooling off (each pooled object its own heap
# block, so a use after release is caught).
check-all: check compile-check-all plain debug asan-nopools
	ctest --preset debug -j $(JOBS)
	ctest --preset asan-nopools -j $(JOBS)

# The files a change touches each compile on their own (no unity batch, no precompiled
# headers), and each target's files compile together as one batch: what a packager's plain build
# or other batch sizes would meet, in about a minute.
compile-check: deps
	@cmake --preset asan >/dev/null
	@tools/check-compiles-alone --jobs $(JOBS) --changed main
	@tools/check-compiles-alone --jobs $(JOBS) --whole-targets

# Every source file and header on its own.
compile-check-all: deps
	@cmake --preset asan >/dev/null
	@tools/check-compiles-alone --jobs $(JOBS)

# A packager's build: plain cmake, no preset, no unity batches.
plain: deps
	@cmake -S . -B build/plain -G Ninja >/dev/null
	@cmake --build build/plain -j $(JOBS)

# Every loader of stored data under libFuzzer, each for FUZZ_SECONDS, all at once.
FUZZ_SECONDS ?= 20
fuzz: deps
	@tests/fuzz/run.sh $(FUZZ_SECONDS)

bench: release
	./build/release/bench

format:
	@clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run -Werror $(FORMAT_FILES)

clean:
	rm -rf build
