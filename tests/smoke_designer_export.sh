#!/usr/bin/env bash
# lirvo-designer's reports written from the command line, with no display at
# all: for a circuit of each refrigerant the PDF is a whole report (the
# overview and a section per line, each from a new page, every page numbered
# "Page k of N") that names the sizes lirvo-design recommends for the same
# circuit, and the CSV names them too. In Russian the report is Cyrillic and
# the CSV takes semicolons and decimal commas. A bad circuit file or option
# ends with exit code 1 and a message that says where and why, and writes
# nothing: a report already there stays as it was.
#
# Usage: smoke_designer_export.sh LIRVO_DESIGNER LIRVO_DESIGN
set -u
designer=$1
design=$2
# The program must find its way without a display and without being told
# which platform to use.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

"$design" --example > "$work/example.json" || { echo "FAIL: lirvo-design --example"; exit 1; }

# A circuit of refrigerant $1 from the example. Carbon dioxide condenses below
# its critical point (31 °C) only in a cascade's low stage, and its design
# pressures (120 and 60 bar g) need K65 tube, not annealed copper; ammonia
# runs in steel, never in copper.
circuit() {
  local out=$work/$1.json
  sed -e "s/\"refrigerant\": *\"[^\"]*\"/\"refrigerant\": \"$1\"/" "$work/example.json" > "$out"
  case $1 in
    R744) sed -i -e 's/"evaporating_c": *[-0-9.]*/"evaporating_c": -40/' \
                 -e 's/"condensing_c": *[-0-9.]*/"condensing_c": 0/' \
                 -e 's/"catalogue": *"[^"]*"/"catalogue": "k65"/g' "$out" ;;
    R717) sed -i -e 's/"catalogue": *"[^"]*"/"catalogue": "asme-sch40"/g' "$out" ;;
  esac
  grep -q "\"refrigerant\": \"$1\"" "$out" || { echo "FAIL: no circuit of $1"; exit 1; }
  echo "$out"
}

# The labels lirvo-design recommends for a circuit, one a line (a line with
# no single size, a double riser, has none).
recommended() {
  "$design" --json "$1" | grep -o '"recommended": *"[^"]*"' | sed 's/.*: *"\(.*\)"/\1/'
}

# Checks that $1 is a whole report: as many pages as its footer counts, at
# least the overview and one for each line.
whole_report() {
  local pdf=$1 label=$2 pages
  pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  if [ -z "$pages" ]; then
    fail "$label: pdfinfo cannot read the PDF"
    return 1
  fi
  [ "$pages" -ge 4 ] || fail "$label: $pages pages, fewer than the overview and three lines"
  echo "$pages"
}

for refrigerant in R134a R404A R407C R410A R32 R290 R717 R744; do
  file=$(circuit "$refrigerant")
  mapfile -t labels < <(recommended "$file")
  [ "${#labels[@]}" -ge 1 ] || fail "$refrigerant: lirvo-design recommends no size"
  pdf=$work/$refrigerant.pdf csv=$work/$refrigerant.csv
  "$designer" --export-pdf "$pdf" --export-csv "$csv" --lang en "$file" 2> "$work/stderr"
  status=$?
  [ $status -eq 0 ] || { fail "$refrigerant: exit code $status: $(cat "$work/stderr")"; continue; }
  [ -s "$work/stderr" ] && fail "$refrigerant: a successful export said: $(cat "$work/stderr")"
  pages=$(whole_report "$pdf" "$refrigerant") || continue
  text=$(pdftotext -enc UTF-8 "$pdf" -)
  grep -qF "Page 1 of $pages" <<< "$text" && grep -qF "Page $pages of $pages" <<< "$text" ||
    fail "$refrigerant: the footers do not count $pages pages"
  for label in "${labels[@]}"; do
    grep -qF "$label" <<< "$text" || fail "$refrigerant: the PDF does not name $label"
    grep -qF "$label" "$csv" || fail "$refrigerant: the CSV does not name $label"
  done
  grep -qF "$refrigerant" <<< "$text" || fail "$refrigerant: the PDF does not name its refrigerant"
  # The English CSV is comma-separated, with decimal points.
  head -1 "$csv" | grep -q ',' || fail "$refrigerant: the CSV's head has no commas"
  echo "$refrigerant: $pages pages, ${labels[*]}"
done

# In Russian: Cyrillic words, the sizes as Russian writes them, and the CSV
# of a comma locale.
file=$work/R134a.json
"$designer" --export-pdf "$work/ru.pdf" --export-csv "$work/ru.csv" --lang ru "$file" 2> "$work/stderr" ||
  fail "--lang ru: exit code $?: $(cat "$work/stderr")"
if pages=$(whole_report "$work/ru.pdf" "--lang ru"); then
  text=$(pdftotext -enc UTF-8 "$work/ru.pdf" -)
  grep -qP '\p{Cyrillic}{4,}' <<< "$text" || fail "--lang ru: no Cyrillic in the PDF"
  while read -r label; do
    grep -qF "${label//./,}" <<< "$text" || fail "--lang ru: the PDF does not name ${label//./,}"
  done < <(recommended "$file")
  head -1 "$work/ru.csv" | grep -q ';' || fail "--lang ru: the CSV's head has no semicolons"
  grep -qE '(^|;)-?[0-9]+,[0-9]+(;|$)' "$work/ru.csv" || fail "--lang ru: no decimal commas in the CSV"
  grep -qP '\p{Cyrillic}' "$work/ru.csv" || fail "--lang ru: no Cyrillic in the CSV"
  echo "Russian: $pages pages"
fi
# The English report has none.
grep -qP '\p{Cyrillic}' <<< "$(pdftotext -enc UTF-8 "$work/R134a.pdf" -)" && fail "--lang en: Cyrillic in the PDF"

# The units reach the report: IP shows degrees Fahrenheit, SI none.
"$designer" --export-pdf "$work/ip.pdf" --units ip "$file" 2> "$work/stderr" || fail "--units ip: $(cat "$work/stderr")"
if whole_report "$work/ip.pdf" "--units ip" > /dev/null; then
  grep -qF '°F' <<< "$(pdftotext -enc UTF-8 "$work/ip.pdf" -)" || fail "--units ip: no °F in the report"
  grep -qF '°F' <<< "$(pdftotext -enc UTF-8 "$work/R134a.pdf" -)" && fail "--units si: °F in the report"
fi

# Exit code 1 with $2 (an extended regular expression) on stderr.
refused() { # label, pattern, arguments...
  local label=$1 pattern=$2
  shift 2
  "$designer" "$@" > "$work/stdout" 2> "$work/stderr"
  local status=$?
  [ $status -eq 1 ] || fail "$label: exit code $status, not 1"
  grep -qE -- "$pattern" "$work/stderr" || fail "$label: stderr '$(cat "$work/stderr")' does not match '$pattern'"
}

# A broken file: located, nothing written, an earlier report kept.
printf '{"format": "lirvo-circuit", "version": 1,' > "$work/broken.json"
refused "broken file" '^lirvo-designer: .*broken\.json:1:[0-9]+: ' --export-pdf "$work/new.pdf" "$work/broken.json"
[ -e "$work/new.pdf" ] && fail "broken file: a PDF was written"
echo "an earlier report" > "$work/kept.pdf"
cp "$work/kept.pdf" "$work/kept.before"
refused "broken file over a report" 'broken\.json:1:' --export-pdf "$work/kept.pdf" --export-csv "$work/kept.csv" \
  "$work/broken.json"
cmp -s "$work/kept.pdf" "$work/kept.before" || fail "broken file: the earlier report was changed"
[ -e "$work/kept.csv" ] && fail "broken file: a CSV was written"
ls "$work" | grep -q '^kept\.pdf\..' && fail "broken file: a temporary file was left beside the report"

# A bad value: the reader's words, with its line, column and key.
sed 's/"elbow90_long": *4/"elbow90_long": -2/' "$work/example.json" > "$work/bad-value.json"
refused "bad value" 'bad-value\.json:[0-9]+:[0-9]+: lines\.[a-z]+\.fittings\.elbow90_long: ' \
  --export-pdf "$work/bad.pdf" "$work/bad-value.json"
[ -e "$work/bad.pdf" ] && fail "bad value: a PDF was written"
refused "missing file" 'no-such\.json' --export-pdf "$work/missing.pdf" "$work/no-such.json"
# A file the reader takes but the design refuses: ammonia evaporating at
# -77 °C compresses past the end of its equation of state. The refusal names
# the file and the key, as lirvo-design's does.
sed -e 's/"refrigerant": *"[^"]*"/"refrigerant": "R717"/' -e 's/"evaporating_c": *[-0-9.]*/"evaporating_c": -77/' \
  "$work/example.json" > "$work/refused.json"
"$design" "$work/refused.json" > /dev/null 2>&1 && fail "lirvo-design designs the circuit meant to be refused"
refused "design refused" '^lirvo-designer: .*refused\.json: [a-z_]+' --export-pdf "$work/refused.pdf" \
  --export-csv "$work/refused.csv" "$work/refused.json"
[ -e "$work/refused.pdf" ] || [ -e "$work/refused.csv" ] && fail "design refused: a report was written"

# Options: each refusal names the option and what it admits.
refused "--units xyz" '--units.*xyz.*si.*ip' --export-pdf "$work/u.pdf" --units xyz "$file"
refused "--lang de" '--lang.*de.*ru.*en' --export-pdf "$work/l.pdf" --lang de "$file"
refused "no circuit" 'circuit file' --export-pdf "$work/n.pdf"
refused "two circuits" 'One circuit file' --export-pdf "$work/n.pdf" "$file" "$work/R32.json"
refused "units without an export" '--export-pdf' --units ip "$file"
refused "language without an export" '--export-pdf' --lang ru "$file"
refused "no PDF name" '--export-pdf' "$file" --export-pdf=
cp "$file" "$work/self.before"
refused "report over the circuit" 'circuit file itself' --export-pdf "$file" "$file"
refused "CSV over the circuit" 'circuit file itself' --export-csv "$work/./R134a.json" "$file"
cmp -s "$file" "$work/self.before" || fail "the circuit file was overwritten"
refused "PDF and CSV in one file" 'both' --export-pdf "$work/same" --export-csv "$work/same" "$file"
refused "unknown option" 'export-pfd' --export-pfd "$work/x.pdf" "$file"
# The window has no display to open on: it says so.
refused "the window without a display" 'DISPLAY' "$file"
[ -e "$work/u.pdf" ] || [ -e "$work/l.pdf" ] || [ -e "$work/n.pdf" ] || [ -e "$work/same" ] &&
  fail "a refused command wrote a file"
# A folder that does not exist: the writer's own message.
refused "no such folder" 'no-such-folder' --export-pdf "$work/no-such-folder/x.pdf" "$file"

# Help and version, no display either.
"$designer" --help > "$work/help" 2>&1 || fail "--help: exit code $?"
grep -qF -- '--export-pdf' "$work/help" && grep -qF -- '--units' "$work/help" && grep -qF -- '--lang' "$work/help" ||
  fail "--help does not name the export options: $(cat "$work/help")"
"$designer" --version > "$work/version" 2>&1 || fail "--version: exit code $?"
grep -qE '^lirvo-designer [0-9]' "$work/version" || fail "--version says: $(cat "$work/version")"

if [ $failures -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "PASS"
