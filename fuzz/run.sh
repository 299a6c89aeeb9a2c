#!/usr/bin/env bash
# Builds the libFuzzer targets in BUILD_DIR with clang and runs each for
# SECONDS (default 60), starting from the seeds in fuzz/corpus/<target>/.
# Prints the executions of each target; exits non-zero on any crash, leak or
# timeout, leaving the input that caused it in BUILD_DIR/artifacts/<target>/.
#   fuzz/run.sh BUILD_DIR [SECONDS]
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
ninja -C "$build" -j4 || exit 1

status=0
for target in fuzz_graphml fuzz_csv fuzz_nodelink_json fuzz_dataset_json fuzz_gexf fuzz_dot fuzz_gml \
    fuzz_graph_file; do
  work="$build/corpus/$target"  # grows while fuzzing; the committed seeds stay as they are
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  log="$build/$target.log"
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$here/corpus/$target" >"$log" 2>&1
  rc=$?
  execs=$(awk '/^stat::number_of_executed_units/ {print $2}' "$log")
  echo "$target: ${execs:-unknown} executions in ${seconds} s, exit status $rc"
  if [ "$rc" -ne 0 ]; then
    status=1
    tail -n 40 "$log"
  fi
done
exit $status
