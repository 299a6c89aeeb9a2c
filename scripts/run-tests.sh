#!/usr/bin/env bash
# Sets everything up and runs the whole test suite:
#   1. the suite under AddressSanitizer and UndefinedBehaviorSanitizer, with
#      leak detection on (tests/lsan.supp names the few leaks of system
#      libraries under Qt that are not ours to free),
#   2. each fuzz target for a bounded time (FUZZ_SECONDS, default 60),
#   3. the suite of the release build, whose CTest summary is printed last.
# Exits non-zero when any stage fails.
#
# Build folders: build, build-asan and build-fuzz in the repository, or
# MORVANE_BUILD_DIR, MORVANE_ASAN_BUILD_DIR and MORVANE_FUZZ_BUILD_DIR.
#
# Time: on two cores the sanitizer build is the longest stage. It is compiled
# at -O1 with line tables only (-g1): about 40% less compile time than the
# release flags, still fast enough to run the suite, and its reports name
# file and line.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
release="${MORVANE_BUILD_DIR:-$here/build}"
asan="${MORVANE_ASAN_BUILD_DIR:-$here/build-asan}"
fuzz="${MORVANE_FUZZ_BUILD_DIR:-$here/build-fuzz}"
status=0

elapsed() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

stage_start=$SECONDS
echo "== release build"
"$here/scripts/setup.sh" "$release" || exit 1
echo "   ($(elapsed $((SECONDS - stage_start))))"

stage_start=$SECONDS
echo "== sanitizer build and tests"
# GCC's flow warnings are known to misfire on instrumented code (std::regex
# at -O1 with AddressSanitizer); the release build keeps them.
sanitizer_flags="-O1 -g1 -DNDEBUG -Wno-maybe-uninitialized"
if "$here/scripts/setup.sh" "$asan" -DMORVANE_SANITIZE=ON -DMORVANE_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$sanitizer_flags" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$sanitizer_flags"; then
  log="$asan/ctest.log"
  # The desktop window tests run the application on Xvfb: without a GL
  # integration Qt loads no GL driver there (the application paints with
  # QPainter), so none of the driver's own leaks shows up.
  ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1 \
  LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  QT_XCB_GL_INTEGRATION=none \
    ctest --test-dir "$asan" --output-on-failure -j "$jobs" --timeout 1200 >"$log" 2>&1
  asan_status=$?
  grep -E "tests passed|^Total Test time" "$log"
  if [ $asan_status -ne 0 ]; then
    echo "-- sanitizer reports (whole log: $log)"
    grep -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|^SUMMARY: " "$log" | sort | uniq -c | sort -rn | head -n 20
    sed -n '/The following tests FAILED/,$p' "$log" | head -n 40
    status=1
  fi
else
  status=1
fi
echo "   ($(elapsed $((SECONDS - stage_start))))"

if [ -x "$here/fuzz/run.sh" ]; then
  stage_start=$SECONDS
  echo "== fuzzing (${FUZZ_SECONDS:-60} s per target)"
  "$here/fuzz/run.sh" "$fuzz" "${FUZZ_SECONDS:-60}" || status=1
  echo "   ($(elapsed $((SECONDS - stage_start))))"
fi

echo "== tests"
ctest --test-dir "$release" --output-on-failure -j "$jobs" --timeout 900 || status=1
exit $status
