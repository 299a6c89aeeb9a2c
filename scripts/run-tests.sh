#!/usr/bin/env bash
# Sets everything up and runs the whole test suite:
#   1. the suite under AddressSanitizer and UndefinedBehaviorSanitizer,
#   2. each fuzz target for a bounded time (FUZZ_SECONDS, default 60),
#   3. the suite of the release build, whose CTest summary is printed last.
# Exits non-zero when any stage fails.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
status=0

"$here/scripts/setup.sh" "$here/build" || exit 1

echo "== sanitizer build and tests"
if "$here/scripts/setup.sh" "$here/build-asan" -DMORVANE_SANITIZE=ON -DMORVANE_BUILD_BENCH=OFF; then
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$here/build-asan" --output-on-failure -j "$jobs" >"$here/build-asan/ctest.log" 2>&1
  asan=$?
  tail -n 5 "$here/build-asan/ctest.log"
  if [ $asan -ne 0 ]; then
    grep -E "Failed|\*\*\*|ERROR: AddressSanitizer|runtime error" "$here/build-asan/ctest.log" | head -n 40
    status=1
  fi
else
  status=1
fi

if [ -x "$here/fuzz/run.sh" ]; then
  echo "== fuzzing (${FUZZ_SECONDS:-60} s per target)"
  "$here/fuzz/run.sh" "$here/build-fuzz" "${FUZZ_SECONDS:-60}" || status=1
fi

echo "== tests"
ctest --test-dir "$here/build" --output-on-failure -j "$jobs" || status=1
exit $status
