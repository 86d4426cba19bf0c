# Road Trot: `make run` to play, `make check` to run every test.
JOBS ?= $(shell nproc)
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

.PHONY: all deps run check check-all bench format format-check debug release asan asan-nopools clean fuzz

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

# The online server alone (build/release/server/road-trot-server); tools/run-server starts it with Redis.
.PHONY: server
server: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target road-trot-server

run: release
	./build/release/road-trot $(ARGS)

# Every test once, under the address and undefined-behaviour sanitizers, and the fuzzers: what CI
# runs, in minutes on two cores.
check: deps format-check fuzz asan
	ctest --preset asan -j $(JOBS)

# Also a plain debug build, and the sanitizers with pooling off (each pooled object its own heap
# block, so a use after release is caught).
check-all: check debug asan-nopools
	ctest --preset debug -j $(JOBS)
	ctest --preset asan-nopools -j $(JOBS)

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
