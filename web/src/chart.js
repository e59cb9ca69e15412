// A line's chart, drawn by the page as SVG: ΔT (left axis) and velocity
// (right axis) against the catalogue's rows, the budget and the ceiling as
// dashed levels (a supercritical line's left axis is its pressure drop
// against its budget in kPa, since it has no saturation temperature), the recommended row in a green band. SVG written here
// rather than a charting package: two series on category axes need a
// hundred lines, print at any scale and add nothing to the download. The
// scales stop at a few times the limits, as the window's chart does, and
// rows beyond are marked at the edge.
import * as W from './words.js';
import { tr, Q } from './words.js';

const NS = 'http://www.w3.org/2000/svg';
const kDtOver = 4, kVelocityOver = 3;

function niceStep(raw) {
  if (!(raw > 0) || !Number.isFinite(raw)) return 1;
  const power = 10 ** Math.floor(Math.log10(raw));
  for (const m of [1, 2, 5, 10]) if (m * power >= raw * (1 - 1e-9)) return m * power;
  return 10 * power;
}

function scaleFor(largest, limit, over) {
  let top = Math.max(largest, limit) * 1.1;
  let cut = false;
  if (limit > 0 && largest > limit * over) { top = limit * over; cut = true; }
  if (!(top > 0) || !Number.isFinite(top)) top = 1;
  const step = niceStep(top / 5);
  return { top: cut ? top : Math.ceil(top / step - 1e-9) * step, step, cut };
}

function node(tag, attrs = {}, text) {
  const e = document.createElementNS(NS, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  return e;
}

export function lineChart(d, kind) {
  const line = d.lines[kind];
  const input = d.circuit.lines[kind];
  const rows = line.candidates;
  const w = 640, h = 300, left = 56, right = 56, top = 16, bottom = 70;
  const pw = w - left - right, ph = h - top - bottom;
  // The left series: ΔT against the budget in K, or for a supercritical
  // line Δp against the budget in kPa.
  const drop = W.supercritical(d, kind);
  const lq = drop ? Q.DP : Q.DT;
  const dt = rows.map((c) => (drop ? W.toShown(Q.DP, c.dp_kpa) : W.toShown(Q.DT, c.dt_k)));
  const v = rows.map((c) => W.toShown(Q.V, c.velocity_m_s));
  const budgetSI = drop ? input.budget_kpa : input.budget_k;
  const budget = W.toShown(lq, budgetSI), ceiling = W.toShown(Q.V, input.max_velocity_m_s);
  const sDt = scaleFor(Math.max(...dt), budget, kDtOver), sV = scaleFor(Math.max(...v), ceiling, kVelocityOver);
  const x = (i) => left + (rows.length === 1 ? pw / 2 : (i + 0.5) * (pw / rows.length));
  const yDt = (val) => top + ph - Math.min(val, sDt.top) / sDt.top * ph;
  const yV = (val) => top + ph - Math.min(val, sV.top) / sV.top * ph;

  const title = drop ? tr('%1: chart of pressure drop and velocity by size', W.lineTitle(kind))
    : tr('%1: chart of temperature loss and velocity by size', W.lineTitle(kind));
  const svg = node('svg', { viewBox: `0 0 ${w} ${h}`, class: 'chart', role: 'img', 'aria-label': title });
  svg.append(node('title', {}, title));
  const rec = rows.findIndex((c) => c.recommended);
  const band = pw / rows.length;
  if (rec >= 0) svg.append(node('rect', { x: x(rec) - band / 2, y: top, width: band, height: ph, class: 'band-recommended' }));
  const riser = line.double_riser;
  if (riser) {
    for (const label of [riser.small, riser.large]) {
      const i = rows.findIndex((c) => c.label === label);
      if (i >= 0) svg.append(node('rect', { x: x(i) - band / 2, y: top, width: band, height: ph, class: 'band-riser' }));
    }
  }
  // Axes, grid and tick labels.
  const ticks = (s) => { const t = []; for (let k = 0; k <= s.top + 1e-9; k += s.step) t.push(k); return t; };
  const decimalsFor = (step) => Math.min(6, Math.max(0, Math.ceil(-Math.log10(step) - 1e-9)));
  for (const t of ticks(sDt)) {
    svg.append(node('line', { x1: left, x2: left + pw, y1: yDt(t), y2: yDt(t), class: 'grid' }));
    svg.append(node('text', { x: left - 6, y: yDt(t) + 4, class: 'tick dt', 'text-anchor': 'end' }, W.fixed(t, decimalsFor(sDt.step))));
  }
  for (const t of ticks(sV)) {
    svg.append(node('text', { x: left + pw + 6, y: yV(t) + 4, class: 'tick v', 'text-anchor': 'start' }, W.fixed(t, decimalsFor(sV.step))));
  }
  svg.append(node('rect', { x: left, y: top, width: pw, height: ph, class: 'frame' }));
  rows.forEach((c, i) => {
    const tx = x(i), ty = top + ph + 12;
    svg.append(node('text', { x: tx, y: ty, class: 'tick', 'text-anchor': 'end', transform: `rotate(-40 ${tx} ${ty})` }, W.tubeLabel(c.label)));
  });
  svg.append(node('text', { x: 14, y: top + ph / 2, class: 'axis dt', transform: `rotate(-90 14 ${top + ph / 2})`, 'text-anchor': 'middle' },
    drop ? tr('Pressure drop Δp, %1', W.unit(Q.DP)) : tr('Temperature loss ΔT, %1', W.unit(Q.DT))));
  svg.append(node('text', { x: w - 10, y: top + ph / 2, class: 'axis v', transform: `rotate(90 ${w - 10} ${top + ph / 2})`, 'text-anchor': 'middle' },
    tr('Velocity, %1', W.unit(Q.V))));
  // The limits.
  svg.append(node('line', { x1: left, x2: left + pw, y1: yDt(budget), y2: yDt(budget), class: 'level dt' }));
  svg.append(node('line', { x1: left, x2: left + pw, y1: yV(ceiling), y2: yV(ceiling), class: 'level v' }));
  svg.append(node('text', { x: left + 4, y: yDt(budget) - 4, class: 'label dt' },
    `${drop ? tr('Δp budget') : tr('ΔT budget')} ${W.typed(lq, budgetSI)}`));
  svg.append(node('text', { x: left + pw - 4, y: yV(ceiling) - 4, class: 'label v', 'text-anchor': 'end' }, `${tr('v ceiling')} ${W.typed(Q.V, input.max_velocity_m_s)}`));
  // The series; a point beyond the scale is an open marker at its edge.
  const series = (values, y, s, cls) => {
    svg.append(node('polyline', { points: values.map((val, i) => `${x(i)},${y(val)}`).join(' '), class: 'series ' + cls }));
    values.forEach((val, i) => {
      const off = val > s.top;
      svg.append(node(cls === 'dt' ? 'circle' : 'rect', cls === 'dt'
        ? { cx: x(i), cy: y(val), r: 3.5, class: `point ${cls}${off ? ' off' : ''}` }
        : { x: x(i) - 3.5, y: y(val) - 3.5, width: 7, height: 7, class: `point ${cls}${off ? ' off' : ''}` }));
    });
  };
  series(dt, yDt, sDt, 'dt');
  series(v, yV, sV, 'v');
  // Legend.
  const ly = h - 8;
  svg.append(node('circle', { cx: left, cy: ly - 4, r: 4, class: 'point dt' }));
  svg.append(node('text', { x: left + 8, y: ly, class: 'legend' }, drop ? tr('Δp') : tr('ΔT')));
  svg.append(node('rect', { x: left + 50, y: ly - 8, width: 8, height: 8, class: 'point v' }));
  svg.append(node('text', { x: left + 62, y: ly, class: 'legend' }, tr('v full load')));
  if (rec >= 0) {
    svg.append(node('rect', { x: left + 170, y: ly - 9, width: 14, height: 10, class: 'band-recommended' }));
    svg.append(node('text', { x: left + 188, y: ly, class: 'legend' }, tr('Recommended')));
  }
  if (sDt.cut || sV.cut) {
    // The edge is a few times a limit, which in IP units has many digits
    // (20 m/s is 3937.0079 fpm): said as a limit is, two decimals at most.
    const edge = (s, q) => W.withUnit(W.limitNumber(s.top), W.unit(q));
    svg.append(node('circle', { cx: left + 300, cy: ly - 4, r: 4, class: 'point off' }));
    svg.append(node('text', { x: left + 308, y: ly, class: 'legend' },
      sDt.cut && sV.cut ? tr('Beyond %1 / %2', edge(sDt, lq), edge(sV, Q.V))
        : tr('Beyond %1', sDt.cut ? edge(sDt, lq) : edge(sV, Q.V))));
  }
  return svg;
}
