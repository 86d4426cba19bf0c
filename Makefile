# Road Trot: `make run` to play, `make check` to run every test.
JOBS ?= $(shell nproc)
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

.PHONY: all deps run check bench format format-check debug release asan clean fuzz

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

run: release
	./build/release/road-trot $(ARGS)

check: deps format-check fuzz debug asan
	ctest --preset debug -j $(JOBS)
	ctest --preset asan -j $(JOBS)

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
