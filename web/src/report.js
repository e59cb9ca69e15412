// The printed report: the sections of the desktop program's PDF (cover with
// summary, circuit, states at the line inlets and how to read the pages;
// then a page per line with its inputs, recommendation, warnings, chart and
// candidate sizes). It lives in the page hidden and the print stylesheet
// shows it alone on A4.
import * as W from './words.js';
import { tr, Q } from './words.js';
import { lineChart } from './chart.js';
import { tableColumns, isBlend } from './main.js';
import { plantSections } from './plant.js';

function h(tag, cls, ...children) {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  for (const c of children.flat(Infinity)) if (c !== null && c !== undefined && c !== false) e.append(c);
  return e;
}

function facts(pairs) {
  return h('table', 'facts', h('tbody', null, pairs.map(([k, v]) => h('tr', null, h('th', null, k), h('td', null, v)))));
}

function dataTable(columns, rows, highlight = -1) {
  const head = h('tr', null, columns.map(([name, unit]) => h('th', null, name, unit ? [h('br'), h('span', 'unit', unit)] : null)));
  const body = rows.map((r, i) => h('tr', i === highlight ? 'recommended' : null, r.map((cell) => h('td', null, cell))));
  return h('table', 'data', h('thead', null, head), h('tbody', null, body));
}

function recommended(line) {
  return line.candidates.findIndex((c) => c.recommended);
}

function outcome(line) {
  const r = recommended(line);
  if (r >= 0) return W.tubeLabel(line.candidates[r].label);
  if (line.double_riser && line.double_riser.small && line.double_riser.large) {
    return tr('double riser %1 + %2', W.tubeLabel(line.double_riser.small), W.tubeLabel(line.double_riser.large));
  }
  return tr('no size meets every limit');
}

export function renderReport(root, d, plant = null) {
  const css = (text) => JSON.stringify(text);
  const [a, b, rest] = tr('Page %1 of %2').split(/%[12]/);
  const style = document.documentElement.style;
  style.setProperty('--report-head', css(tr('Lirvo · Refrigerant line design')));
  style.setProperty('--report-page-a', css(a ?? ''));
  style.setProperty('--report-page-b', css(b ?? ''));
  style.setProperty('--report-page-c', css(rest ?? ''));
  if (plant) {
    const page = h('section', 'report-page plant-report');
    page.append(h('p', 'kicker', tr('REFRIGERANT LINE DESIGN')), h('h1', null, tr('Lirvo line designer')),
      h('p', null, W.longDate(new Date())), ...plantSections(plant, 'report-'));
    root.replaceChildren(page);
    return;
  }
  const c = d.circuit;
  const tc = W.isTranscritical(d);
  const lines = W.linesOf(d);
  const cover = h('section', 'report-page');
  cover.append(h('p', 'kicker', tr('REFRIGERANT LINE DESIGN')));
  cover.append(h('h1', null, tr('Lirvo line designer')));
  cover.append(h('p', null, tr('%1, %2 / %3, %4. Date: %5', d.refrigerant, W.input(Q.T, c.evaporating_c),
    tc ? W.input(Q.P, c.gas_cooler_bar) : W.input(Q.T, c.condensing_c),
    W.shown(Q.C, d.capacity_kw, 4, 2), W.longDate(new Date()))));
  cover.append(h('h2', null, tr('Summary')));
  cover.append(dataTable([[tr('Line')], [tr('Size')], [tr('Velocity'), W.unit(Q.V)], [tr('Pressure drop'), W.unit(Q.DP)],
    [tr('Temperature loss'), W.unit(Q.DT)]], lines.map((kind) => {
    const line = d.lines[kind];
    const r = line.candidates[recommended(line)];
    return [W.lineTitle(kind), h('b', null, outcome(line)),
      r ? W.shownNumber(Q.V, r.velocity_m_s, 3, 2) : '–', r ? W.shownNumber(Q.DP, r.dp_kpa, 3, 2) : '–',
      r && !W.supercritical(d, kind) ? W.shownFixed(Q.DT, r.dt_k, 2) : '–'];
  })));
  cover.append(h('h2', null, tr('Circuit')));
  const circuit = tc ? [
    [tr('Refrigerant'), tr('%1, transcritical', d.refrigerant)],
    [tr('Evaporating temperature (dew point)'), `${W.input(Q.T, c.evaporating_c)}  (p0 = ${W.shown(Q.P, d.evaporating_p, 5, 4)})`],
    [tr('Gas cooler pressure (absolute)'), W.input(Q.P, c.gas_cooler_bar)],
    [tr('Gas cooler outlet temperature'), tr('%1 (density %2)', W.input(Q.T, c.gas_cooler_outlet_c),
      W.shown(Q.RHO, d.states.gas_cooler_outlet.rho, 5, 3))],
    [tr('Receiver pressure (absolute)'), tr('%1 (saturated at %2)', W.input(Q.P, c.receiver_bar), W.shown(Q.T, d.condensing_bubble_t, 5, 2))],
    [tr('Vapour quality in the receiver'), tr('%1 (%2 % of the gas-cooler flow is flash gas)', W.fixed(d.receiver_quality, 4),
      W.fixed(100 * d.receiver_quality, 1))],
    [tr('Superheat at the compressor inlet'), W.input(Q.DT, c.superheat_k)],
    [tr('Subcooling of the receiver\'s liquid'), W.input(Q.DT, c.subcooling_k)],
  ] : [
    [tr('Refrigerant'), d.refrigerant],
    [tr('Evaporating temperature (dew point)'), `${W.input(Q.T, c.evaporating_c)}  (p0 = ${W.shown(Q.P, d.evaporating_p, 5, 4)})`],
    [tr('Condensing temperature (dew point)'), `${W.input(Q.T, c.condensing_c)}  (pk = ${W.shown(Q.P, d.condensing_p, 5, 4)})`],
    [tr('Bubble point at the condensing pressure'), W.shown(Q.T, d.condensing_bubble_t, 5, 2)],
    [tr('Superheat at the compressor inlet'), W.input(Q.DT, c.superheat_k)],
    [tr('Subcooling at the condenser outlet'), W.input(Q.DT, c.subcooling_k)],
  ];
  if (c.capacity_kw != null) {
    circuit.push([tr('Refrigerating capacity'), W.input(Q.C, c.capacity_kw)], [tr('Mass flow'), W.shown(Q.M, d.mass_flow_kg_h, 5, 2)]);
  } else {
    circuit.push([tr('Mass flow'), W.input(Q.M, c.mass_flow_kg_h)], [tr('Refrigerating capacity'), W.shown(Q.C, d.capacity_kw, 4, 2)]);
  }
  if (tc) {
    circuit.push([tr('Gas cooler mass flow'), W.shown(Q.M, d.gas_cooler_mass_flow_kg_h, 5, 2)],
      [tr('Flash-gas mass flow'), W.shown(Q.M, d.flash_gas_mass_flow_kg_h, 5, 2)]);
  }
  circuit.push([tr('Minimum load'), c.minimum_capacity_kw != null
    ? tr('%1, mass flow %2', W.input(Q.C, c.minimum_capacity_kw), W.shown(Q.M, d.minimum_mass_flow_kg_h, 5, 2))
    : c.minimum_capacity_percent != null
      ? tr('%1 (%2), mass flow %3', W.withUnit(W.given(c.minimum_capacity_percent), tr('%')), W.shown(Q.C, d.minimum_capacity_kw, 4, 2), W.shown(Q.M, d.minimum_mass_flow_kg_h, 5, 2))
      : tr('none given: oil return is checked at full load')]);
  circuit.push([tr('Compressor outlet'), c.discharge_c != null ? tr('%1, as given', W.input(Q.T, c.discharge_c))
    : tr('%1 at an isentropic efficiency of %2', W.shown(Q.T, d.states.discharge.t, 4, 1), W.given(c.isentropic_efficiency))]);
  cover.append(facts(circuit));
  cover.append(h('h2', null, tr('States at the line inlets')));
  cover.append(dataTable([[tr('Line inlet')], [tr('Temperature'), W.unit(Q.T)], [tr('Pressure'), W.unit(Q.P)],
    [tr('Density'), W.unit(Q.RHO)], [tr('Viscosity'), W.unit(Q.MU)], [tr('Phase')]], lines.map((kind) => {
    const s = d.states[kind];
    return [W.lineTitle(kind), W.shownFixed(Q.T, s.t, 2), W.shownNumber(Q.P, s.p, 5, 4), W.shownNumber(Q.RHO, s.rho, 5, 3),
      s.mu == null ? '–' : W.shownNumber(Q.MU, s.mu, 4, 2), W.phaseTitle(s.phase)];
  })));
  cover.append(h('h2', null, tr('How to read the line pages')));
  cover.append(h('ul', null, [
    "ΔT is the loss of saturation temperature that the line's pressure drop Δp causes. Δp counts the tube, its fittings, the extra length, the components and, in a rising line, the static head.",
    "Velocities and properties are taken at the line's inlet. v min. load is the velocity at the minimum load, at which the oil must still return up a riser.",
    'The recommended size is the smallest that meets the temperature loss budget, the velocity ceiling, oil return and, in the liquid line, keeps some subcooling.',
    '≥ before a loss: the pressure drop runs beyond the saturation curve, so only a lower bound of ΔT is known.',
    'Charge: the refrigerant the line holds at its inlet state.',
    ...(tc ? ['Above the critical pressure the discharge and gas-cooler outlet lines have no saturation temperature to lose: their budget is the pressure drop Δp itself.'] : []),
  ].map((note) => h('li', null, tr(note)))));
  const pages = [cover];

  for (const kind of lines) {
    const line = d.lines[kind];
    const input = c.lines[kind];
    const drop = W.supercritical(d, kind);
    const page = h('section', 'report-page line-page');
    page.dataset.line = kind;
    page.append(h('h2', null, W.lineTitle(kind)));
    const comps = input.components_kpa.map((x) => W.inputNumber(Q.DP, x));
    const sum = input.components_kpa.reduce((a, b) => a + b, 0);
    page.append(facts([
      [tr('Tube catalogue'), W.catalogueTitle(line.catalogue, line.catalogue_name)],
      [tr('Straight length'), W.input(Q.L, input.length_m)],
      [tr('Vertical rise'), input.rise_m > 0 ? tr('rising %1', W.input(Q.L, input.rise_m))
        : input.rise_m < 0 ? tr('falling %1', W.input(Q.L, -input.rise_m)) : tr('level')],
      [tr('Fittings'), W.fittingsText(input.fittings) || tr('none')],
      [tr('Extra equivalent length'), W.input(Q.L, input.extra_length_m)],
      [tr('Components (fixed pressure drops)'), !comps.length ? tr('none') : comps.length === 1 ? W.withUnit(comps[0], W.unit(Q.DP))
        : W.withUnit(`${comps.join(' + ')} = ${W.inputNumber(Q.DP, sum)}`, W.unit(Q.DP))],
      drop ? [tr('Pressure drop budget'), W.input(Q.DP, input.budget_kpa)] : [tr('Temperature loss budget'), W.input(Q.DT, input.budget_k)],
      [tr('Velocity ceiling'), W.input(Q.V, input.max_velocity_m_s)],
      [tr('Design pressure (PS)'), W.shown(Q.PG, line.design_pressure_bar, 4, 2)],
    ]));
    page.append(h('p', 'design-pressure', W.designPressureText(d, kind, isBlend(d.refrigerant))));
    const r = line.candidates[recommended(line)];
    const box = h('div', 'box');
    if (r && drop) {
      box.classList.add('ok');
      box.append(h('b', 'recommended-size', tr('Recommended: %1', W.tubeLabel(r.label))), ' ',
        tr('(inside diameter %1): velocity %2, pressure drop %3',
          W.withUnit(W.shownFixed(Q.D, r.id_mm, 2), W.unit(Q.D)), W.shown(Q.V, r.velocity_m_s, 3, 2), W.shown(Q.DP, r.dp_kpa, 3, 2)));
    } else if (r) {
      box.classList.add('ok');
      box.append(h('b', 'recommended-size', tr('Recommended: %1', W.tubeLabel(r.label))), ' ',
        tr('(inside diameter %1): velocity %2, pressure drop %3, temperature loss %4',
          W.withUnit(W.shownFixed(Q.D, r.id_mm, 2), W.unit(Q.D)), W.shown(Q.V, r.velocity_m_s, 3, 2),
          W.shown(Q.DP, r.dp_kpa, 3, 2), W.withUnit(W.shownFixed(Q.DT, r.dt_k, 2), W.unit(Q.DT))));
    } else if (line.double_riser && line.double_riser.small && line.double_riser.large) {
      const x = line.double_riser;
      box.classList.add('riser');
      box.append(h('b', 'recommended-size', tr('Double riser: %1 + %2', W.tubeLabel(x.small), W.tubeLabel(x.large))), h('br'),
        tr('Small riser %1 alone at minimum load: %2. At full load the flow splits %3 / %4: %5 in the small riser, %6 in the large one.',
          W.tubeLabel(x.small), W.shown(Q.V, x.small_velocity_min_load_m_s, 3, 2), W.withUnit(W.fixed(x.small_share * 100, 0), tr('%')),
          W.withUnit(W.fixed((1 - x.small_share) * 100, 0), tr('%')), W.shown(Q.V, x.small_velocity_m_s, 3, 2), W.shown(Q.V, x.large_velocity_m_s, 3, 2)));
      if (x.rest) box.append(h('br'), tr('Rest of the line: %1', W.tubeLabel(x.rest)));
    } else {
      box.classList.add('fail');
      box.append(h('b', 'recommended-size', tr('No size meets every limit')));
    }
    const verdict = W.lineVerdictText(d, kind), riser = W.doubleRiserText(d, kind);
    box.append(h('br'), h('span', 'words', verdict));
    if (riser && !verdict.includes(riser)) box.append(h('br'), h('span', 'words', riser));
    page.append(box);
    for (const w of line.warning_kinds) page.append(h('p', 'warning', h('b', null, tr('Warning:')), ' ', W.capitalised(W.warningText(w))));
    page.append(h('div', 'chart-box', lineChart(d, kind)));
    page.append(h('h3', null, tr('Candidate sizes')));
    const cols = tableColumns(d, kind);
    page.append(dataTable(cols.map((col) => [col.head, col.unit]), line.candidates.map((x) => cols.map((col) => col.value(x))), recommended(line)));
    pages.push(page);
  }
  root.replaceChildren(...pages);
}
