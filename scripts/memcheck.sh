#!/usr/bin/env bash
# The engine, platform, fluids, design, circuit-file, plant-file, web-engine
# and command-line tests under valgrind's memcheck: no
# leak, no invalid read or write, no use of an uninitialised value. The
# lirvo-size and lirvo-design processes those tests start are checked too.
# Run after scripts/test.sh, which builds the tests in build/.
#
# valgrind runs x87 long double arithmetic at double precision, so some
# exact-result checks fail under it; the native run proves those. Only
# memcheck's own findings, or a crash, fail this script.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v valgrind >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq valgrind; else sudo apt-get install -y -qq valgrind; fi
fi
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
for t in test_platform test_numtext test_refrigerant test_linesizing test_calculation test_csv test_cli \
         test_fluids test_transport test_mixture test_design test_units test_circuitfile test_design_cli \
         test_transcritical test_pressurerating test_twophase test_plant test_plantfile test_plant_cli test_webengine; do
  rc=0
  valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
    --trace-children=yes --trace-children-skip='/bin/*,/usr/bin/*' --log-file="$logs/$t.%p.log" \
    "build/tests/$t" --gtest_brief=1 > "$logs/$t.out" 2>&1 || rc=$?
  findings=$(grep -lE "ERROR SUMMARY: [1-9]" "$logs/$t".*.log || true)
  if [ -n "$findings" ] || { [ "$rc" -ne 0 ] && [ "$rc" -ne 1 ]; }; then
    status=1
    echo "== $t: memcheck findings (exit code $rc)"
    for f in $findings; do grep -E "^==[0-9]+==" "$f" | head -n 40; done
  else
    echo "== $t: clean ($(ls "$logs/$t".*.log | wc -l) processes)"
  fi
done
exit $status
