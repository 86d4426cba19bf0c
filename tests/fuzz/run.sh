#!/usr/bin/env bash
# Builds the fuzz targets into build/fuzz and runs each for a bounded time, all at once.
# Usage: tests/fuzz/run.sh [SECONDS]   (default 20)
# New inputs go to build/fuzz/corpus/TARGET; the seeds in tests/fuzz/corpus/TARGET stay as they are.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
build=build/fuzz
targets=(save_file preference_store cloud_store leaderboard_record stage_file scene_file game_service_store
         game_service_player)

cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

mkdir -p "$build/artifacts"
# The store files each run writes go to memory when the machine has a tmpfs for it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  ASAN_OPTIONS=detect_leaks=1 "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$t-" "$build/corpus/$t" "tests/fuzz/corpus/$t" \
    >"$build/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(grep -E '^Done [0-9]+ runs' "$build/$t.log" | tail -1), no failure"
  else
    failed=1
    echo "fuzz_$t: FAILED (log: $build/$t.log, inputs: $build/artifacts/$t-*)"
    tail -40 "$build/$t.log"
  fi
done
exit $failed
