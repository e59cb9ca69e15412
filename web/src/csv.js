// The candidate tables of all the lines (three, or a transcritical
// circuit's five) as one CSV, in the reader's
// words and units: the same columns as the tables on the page, with full
// figures rounded as they show. In Russian the separator is ";" since the
// decimal point is a comma. A plant gives its segments instead.
import * as W from './words.js';
import { tableColumns } from './main.js';
import { plantCsvRecords } from './plant.js';

export function csvText(d, plant = null) {
  const sep = W.reader.lang === 'ru' ? ';' : ',';
  const quote = (s) => (/[",;\n]/.test(s) ? `"${s.replace(/"/g, '""')}"` : s);
  if (plant) {
    const records = plantCsvRecords(plant).map((r) => r.map((s) => quote(String(s).replace(/\u00a0/g, ' '))).join(sep));
    return '\ufeff' + records.join('\r\n') + '\r\n';
  }
  const out = [];
  for (const kind of W.linesOf(d)) {
    const cols = tableColumns(d, kind);
    const line = d.lines[kind];
    out.push([W.tr('Line'), ...cols.map((c) => (c.unit ? `${c.head}, ${c.unit}` : c.head)), W.tr('Design pressure (%1)', W.unit(W.Q.PG)),
      W.tr('The size against the limits')].map(quote).join(sep));
    for (const c of line.candidates) {
      out.push([W.lineShort(kind), ...cols.map((col) => col.value(c)), W.shownFixed(W.Q.PG, line.design_pressure_bar, 2),
        W.rowVerdictText(d, kind, c)].map((s) => quote(String(s).replace(/\u00a0/g, ' '))).join(sep));
    }
  }
  return '\ufeff' + out.join('\r\n') + '\r\n';
}
