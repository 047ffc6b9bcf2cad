#!/bin/sh
# Runs every data-file fuzzer for a given time: scripts/fuzz.sh SECONDS [PROCESSES] [LOADER...]
# Builds the "fuzz" preset (clang, libFuzzer, ASan + UBSan) first. Each fuzzer starts from its
# committed seeds (tests/fuzz/corpus/<loader>/) plus the crash cases, grows a working corpus in
# build/fuzz/corpus/<loader>/ (not committed) and writes any finding to
# build/fuzz/findings/<loader>/. A finding is fixed, then its input goes to
# tests/fuzz/crashes/<loader>/ (as text), where the regular test suite replays it.
# Exits 1 when a fuzzer found something.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [PROCESSES] [LOADER...]}
processes=${2:-1}
if [ $# -ge 2 ]; then shift 2; else shift $#; fi
loaders=${*:-"level_pack piece_pack bank_data item_catalog product_catalog"}

cmake --preset fuzz >/dev/null
targets=""
for l in $loaders; do targets="$targets fuzz_$l"; done
# shellcheck disable=SC2086
cmake --build --preset fuzz -j"$processes" --target $targets >/dev/null

status=0
for l in $loaders; do
    work=build/fuzz/corpus/$l
    findings=build/fuzz/findings/$l
    mkdir -p "$work" "$findings"
    log=build/fuzz/$l.log
    echo "fuzz_$l: $seconds s on $processes process(es), log $log"
    if ! build/fuzz/tests/fuzz/fuzz_"$l" -max_total_time="$seconds" -fork="$processes" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -dict=tests/fuzz/json.dict -artifact_prefix="$findings/" \
        "$work" tests/fuzz/corpus/"$l" tests/fuzz/crashes/"$l" >"$log" 2>&1; then
        status=1
    fi
    # The last progress line: executions, coverage, corpus size.
    grep -E '^#[0-9]+' "$log" | tail -n 1 || true
    if [ -n "$(ls -A "$findings")" ]; then
        echo "fuzz_$l: FINDINGS in $findings:"
        ls "$findings"
        status=1
    fi
done
exit $status
