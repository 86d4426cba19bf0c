#!/usr/bin/env bash
# Builds the fuzz targets into build/fuzz and runs each one, all at once.
#
# Usage: [JOBS=N] tests/fuzz/run.sh check [RUNS]      (default 2000; what `make check` runs)
#        [JOBS=N] tests/fuzz/run.sh explore [SECONDS] (default 300; `make fuzz-explore`)
#
# check: every target starts from its kept inputs (tests/fuzz/corpus/TARGET) alone, with a fixed
#   seed, for a fixed number of runs: the same inputs every time, so a red run is this change's
#   fault and two runs of the same tree end alike. Nothing it finds is kept between runs.
# explore: fresh seeds for SECONDS, growing build/fuzz/corpus/TARGET from run to run. Every input
#   that fails is copied into tests/fuzz/corpus/TARGET as a kept input: commit it with the fix, and
#   `make check` then tries it on every change.
set -euo pipefail
cd "$(dirname "$0")/../.."
mode=${1:-check}
build=build/fuzz
case "$mode" in
  check) runs=${2:-2000} ;;
  explore) seconds=${2:-300} ;;
  *) echo "usage: $0 check [RUNS] | explore [SECONDS]" >&2; exit 2 ;;
esac

cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
mapfile -t targets <"$build/targets.txt"
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}" >/dev/null

# The store files each run writes go to memory when the machine has a tmpfs for it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
rm -rf "$build/artifacts"
mkdir -p "$build/artifacts"
pids=()
for t in "${targets[@]}"; do
  if [ "$mode" = check ]; then
    # A fresh copy of the kept inputs: libFuzzer adds what it finds to its first folder.
    rm -rf "$build/check-corpus/$t"
    mkdir -p "$build/check-corpus/$t"
    cp -r "tests/fuzz/corpus/$t/." "$build/check-corpus/$t/"
    options=(-seed=1 -runs="$runs" -reload=0 "$build/check-corpus/$t")
    # libFuzzer's comparison tables see pointer values too, so a fixed seed alone still strays
    # from run to run: no address randomisation, the same environment whoever starts it (its
    # size moves the stack), and the files at fixed names.
    rm -rf "$build/check-work/$t"
    launch=(env -i "PATH=$PATH" "TMPDIR=${TMPDIR:-/tmp}" "FUZZ_WORK_FOLDER=$PWD/$build/check-work/$t"
            ASAN_OPTIONS=detect_leaks=1 setarch "$(uname -m)" -R)
  else
    launch=(env ASAN_OPTIONS=detect_leaks=1)
    mkdir -p "$build/corpus/$t"
    options=(-seed=0 -max_total_time="$seconds" "$build/corpus/$t" "tests/fuzz/corpus/$t")
  fi
  "${launch[@]}" "$build/fuzz_$t" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$t-" "${options[@]}" >"$build/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE|INITED)' "$build/$t.log" | tail -1 | \
      sed -E 's/^#([0-9]+)[[:space:]]+[A-Z]+[[:space:]]+/\1 runs, /; s/[[:space:]]+(lim|exec\/s|rss):.*//'), no failure"
  else
    failed=1
    echo "fuzz_$t: FAILED (log: $build/$t.log, inputs: $build/artifacts/$t-*)"
    tail -40 "$build/$t.log"
  fi
done

if [ "$mode" = explore ]; then
  for input in "$build"/artifacts/*; do
    [ -e "$input" ] || continue
    name=$(basename "$input")
    t=${name%%-*}
    mkdir -p "tests/fuzz/corpus/$t"
    cp "$input" "tests/fuzz/corpus/$t/found-$(sha1sum "$input" | cut -c1-12)"
    echo "kept $input as tests/fuzz/corpus/$t/found-$(sha1sum "$input" | cut -c1-12)"
  done
fi
exit $failed
