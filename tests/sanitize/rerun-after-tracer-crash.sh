#!/usr/bin/env bash
# Runs one test binary of the sanitizer build. LeakSanitizer's own tracer now and then crashes at
# exit ("Tracer caught signal 11", then "LeakSanitizer has encountered a fatal error") after every
# test in the binary has passed: the checker failing while suspending the threads the software GL
# driver keeps, not a fault of the game. Only such a run is repeated, once; a leak report, a failed
# test or any other sanitizer report keeps its failure.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
for attempt in 1 2; do
  "$@" > "$log" 2>&1
  status=$?
  cat "$log"
  if [ "$status" -eq 0 ] || [ "$attempt" -eq 2 ] ||
     ! grep -q "LeakSanitizer has encountered a fatal error" "$log" ||
     grep -q -e "ERROR: LeakSanitizer: detected memory leaks" -e "\[  FAILED  \]" \
             -e "ERROR: AddressSanitizer" -e "runtime error:" "$log"; then
    exit "$status"
  fi
  echo "sanitize: LeakSanitizer's tracer crashed after the tests passed; running them once more"
done
