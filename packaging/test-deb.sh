#!/usr/bin/env bash
# Builds the .deb, installs it into this machine, checks what a user gets,
# and removes it again. It changes the system, so it is not part of the
# everyday tests: CI runs it on a throwaway machine; by hand, run
#   packaging/test-deb.sh
# as root or with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
tools=(dpkg-dev desktop-file-utils appstream x11-utils man-db)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== building the package"
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-deb -j"$(nproc)"
(cd build-deb && cpack >/dev/null)
deb=$(ls "$PWD"/build-deb/lirvo_*_amd64.deb)
echo "$deb"

echo "== installing"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
files=$(dpkg -L lirvo)
echo "$files"

echo "== lirvo-size from the PATH"
[ "$(command -v lirvo-size)" = /usr/bin/lirvo-size ] || fail "lirvo-size is not on the PATH"
expected='                           suction  discharge     liquid
volumetric flow, m³/h         175.7      27.40       1.04
tube outer diameter, mm        76.0       28.0       19.0
velocity, m/s                  12.0       14.8       1.21'
[ "$(lirvo-size)" = "$expected" ] || fail "lirvo-size printed other results"
[ "$(lirvo-size --version)" = "lirvo-size 1.0.0.0" ] || fail "wrong version"

echo "== lirvo-props from the PATH"
[ "$(command -v lirvo-props)" = /usr/bin/lirvo-props ] || fail "lirvo-props is not on the PATH"
props=$(lirvo-props R134a --t 0 --q 1) || fail "lirvo-props R134a --t 0 --q 1 failed"
echo "$props"
# R134a at 0 °C: 292.80 kPa, the saturated vapour 14.428 kg/m³.
grep -Eq '^phase +saturated vapour$' <<< "$props" || fail "lirvo-props: no saturated vapour"
grep -Eq '^p +2\.928[0-9]* +bar$' <<< "$props" || fail "lirvo-props: wrong saturation pressure"
grep -Eq '^ρ +14\.42[89][0-9]* +kg/m³$' <<< "$props" || fail "lirvo-props: wrong vapour density"
[ "$(lirvo-props --version)" = "lirvo-props 1.0.0.0" ] || fail "lirvo-props: wrong version"

echo "== lirvo-design from the PATH"
[ "$(command -v lirvo-design)" = /usr/bin/lirvo-design ] || fail "lirvo-design is not on the PATH"
design=$(lirvo-design --example | lirvo-design -) || fail "lirvo-design --example | lirvo-design - failed"
echo "$design"
# The example's lines each have a recommended row, marked in its table.
[ "$(grep -c '^> ' <<< "$design")" -eq 3 ] || fail "lirvo-design: not one recommended row per line"
for line in Suction Discharge Liquid; do
  grep -q "^$line line: " <<< "$design" || fail "lirvo-design: no $line line"
done
lirvo-design --json --example >/dev/null 2>&1 && fail "lirvo-design: --example with --json is not a usage error"
[ "$(lirvo-design --example | lirvo-design --json - | grep -c '"recommended": "')" -eq 3 ] ||
  fail "lirvo-design --json: not one recommended row per line"
bad=$(printf '{"format": "lirvo-circuit", "version": 1, "refrigerant": "R134a",\n "colour": 1}' |
      lirvo-design - 2>&1 >/dev/null) && fail "lirvo-design took a file with an unknown key"
[ "$bad" = "lirvo-design: <stdin>:2:2: colour: unknown key; the keys of a circuit are format, version, refrigerant, evaporating_c, condensing_c, superheat_k, subcooling_k, capacity_kw, mass_flow_kg_h, minimum_capacity_kw, minimum_capacity_percent, isentropic_efficiency, discharge_c, ambient_class_c, design_pressure_high_bar_g, design_pressure_low_bar_g, design_pressure_receiver_bar_g, gas_cooler_bar, gas_cooler_outlet_c, receiver_bar and lines
lirvo-design: <stdin>:1:1: evaporating_c: missing; give the evaporating temperature (dew point) in °C
lirvo-design: <stdin>:1:1: condensing_c: missing; give the condensing temperature (dew point) in °C, or for a transcritical R744 circuit gas_cooler_bar, gas_cooler_outlet_c and receiver_bar
lirvo-design: <stdin>:1:1: capacity_kw: missing; give capacity_kw (kW) or mass_flow_kg_h (kg/h)" ] ||
  fail "lirvo-design: other messages for a bad file: $bad"
[ "$(lirvo-design --version)" = "lirvo-design 1.0.0.0" ] || fail "lirvo-design: wrong version"

echo "== desktop entry, metainfo, manual page"
for id in org.lirvo.Lirvo org.lirvo.Lirvo.Designer; do
  desktop-file-validate /usr/share/applications/$id.desktop || fail "desktop entry $id"
  appstreamcli validate --no-net /usr/share/metainfo/$id.metainfo.xml || fail "metainfo $id"
  for size in 32 48 64 128; do
    [ -f /usr/share/icons/hicolor/${size}x$size/apps/$id.png ] || fail "no $size px icon for $id"
  done
done
for page in lirvo-size lirvo-props lirvo-design lirvo-designer; do
  [ -f /usr/share/man/man1/$page.1 ] || fail "no manual page for $page"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l /usr/share/man/man1/$page.1 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page man page warnings: $warnings"
done

echo "== Lirvo_pr shows its About window"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  LC_ALL=C.UTF-8 Lirvo_pr & pid=$!
  for _ in $(seq 50); do
    # The About window, 231 x 206, is the first and only window on screen.
    id=$(xwininfo -root -tree | grep -F "\"Lirvo_pr\"" | grep -E " 231x206\+" | awk "{ print \$1 }" | head -n 1)
    if [ -n "$id" ] && xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
      echo "About window on screen"; kill $pid; exit 0
    fi
    sleep 0.2
  done
  xwininfo -root -tree; kill $pid; exit 1' || fail "the About window did not appear"

echo "== lirvo-designer shows its window, in English and in Russian"
for case in "C.UTF-8|Untitled — Lirvo line designer" "ru_RU.UTF-8|Без имени — Lirvo — проектирование трубопроводов"; do
  LOCALE=${case%%|*} TITLE=${case#*|} xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    LC_ALL=$LOCALE lirvo-designer & pid=$!
    for _ in $(seq 75); do
      if xwininfo -root -tree | grep -qF "\"$TITLE\""; then
        echo "on screen: $TITLE"; kill $pid; exit 0
      fi
      sleep 0.2
    done
    xwininfo -root -tree; kill $pid; exit 1' || fail "lirvo-designer did not show \"${case#*|}\""
done

echo "== removing"
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq lirvo >/dev/null
left=()
while IFS= read -r f; do
  if [ -n "$f" ] && { [ -f "$f" ] || [ -L "$f" ]; }; then left+=("$f"); fi
  if [ -d "$f" ] && [[ "$f" == */lirvo* ]]; then left+=("$f"); fi
done <<< "$files"
[ "${#left[@]}" -eq 0 ] || fail "left behind: ${left[*]}"
dpkg -s lirvo >/dev/null 2>&1 && fail "still installed"
echo "PASS: package built, installed, checked and removed without a trace"
