# Road Trot: `make run` to play, `make check` to run every test.
JOBS ?= $(shell nproc)
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

.PHONY: all deps run check check-all bench format format-check debug release asan asan-nopools clean fuzz
.PHONY: compile-check compile-check-all plain fuzz-explore tsan package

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

# The thread sanitizer: the tests whose code runs threads (stores, sound, notifications, the art
# generator, the software rasteriser), see the tsan test preset.
tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)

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
check: deps format-check compile-check fuzz asan
	ctest --preset asan -j $(JOBS)

# Also a plain debug build, and the sanitizers with pooling off (each pooled object its own heap
# block, so a use after release is caught).
check-all: check compile-check-all plain debug asan-nopools tsan
	ctest --preset debug -j $(JOBS)
	ctest --preset asan-nopools -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# The files a change touches each compile on their own (no unity batch, no precompiled
# headers), and each target's files compile together as one batch: what a packager's plain build
# or other batch sizes would meet, in about a minute.
compile-check: deps
	@tools/check-compiles-alone --jobs $(JOBS) --changed main
	@tools/check-compiles-alone --jobs $(JOBS) --whole-targets

# Every source file and header on its own.
compile-check-all: deps
	@tools/check-compiles-alone --jobs $(JOBS)

# A packager's build: plain cmake, no preset, no unity batches.
plain: deps
	@cmake -S . -B build/plain -G Ninja >/dev/null
	@cmake --build build/plain -j $(JOBS)

# Every loader of stored data under libFuzzer, all at once: from the kept inputs, with a fixed
# seed, FUZZ_RUNS runs each, the same every time (tests/fuzz/run.sh).
FUZZ_RUNS ?= 2000
fuzz: deps
	@JOBS=$(JOBS) tests/fuzz/run.sh check $(FUZZ_RUNS)

# After changing a loader: fresh seeds for FUZZ_SECONDS; every failing input is kept in
# tests/fuzz/corpus for `make fuzz` to try from then on.
FUZZ_SECONDS ?= 300
fuzz-explore: deps
	@JOBS=$(JOBS) tests/fuzz/run.sh explore $(FUZZ_SECONDS)

# The Debian package of the release build (build/package/road-trot_VERSION_amd64.deb), and
# the checks of its desktop entry, its AppStream description and the package itself.
package: release
	@cmake --preset release -DRT_INSTALL_BINDIR=games >/dev/null
	@cd build/release && cpack -B ../package >/dev/null
	@appstreamcli validate --no-net packaging/example.roadtrot.RoadTrot.metainfo.xml
	@desktop-file-validate packaging/example.roadtrot.RoadTrot.desktop
	@lintian --profile debian --fail-on error,warning build/package/road-trot_*.deb
	@ls build/package/road-trot_*.deb

# The game's figures side by side (update per frame by wave, allocations, headless speed, the
# renderer, start-up, memory, resting CPU, AddCoin): tools/bench, figures in docs/performance.md.
bench: release
	@tools/bench

format:
	@clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run -Werror $(FORMAT_FILES)

clean:
	rm -rf build
