#!/usr/bin/env bash
# Usage: run_fuzz_target.sh FUZZER SEED_DIR WORK_DIR
# Runs a libFuzzer target for 60 seconds on its seed corpus. Inputs it finds
# and any crash report go under WORK_DIR, never into the checked-in seeds.
set -euo pipefail
fuzzer=$1
seeds=$2
work=$3
if [ ! -x "$fuzzer" ]; then
  echo "fuzz target $fuzzer is missing: build it with 'make fuzz' (needs clang)" >&2
  exit 1
fi
mkdir -p "$work/corpus" "$work/artifacts"
exec "$fuzzer" -max_total_time=60 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"
