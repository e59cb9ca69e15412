// The line designer's page: the circuit's inputs as the desktop window has
// them, designed by the engine in a worker on every edit, the results in
// words, tables and charts, the circuit kept in local storage and in the
// address's fragment, open and save of circuit files, a printable report.
import { startEngine } from './engine.js';
import * as W from './words.js';
import { tr, plain, Q } from './words.js';
import { lineChart } from './chart.js';
import { renderReport } from './report.js';
import { csvText } from './csv.js';
import { plantSections, plantStatus } from './plant.js';

// Texts of the page that the window has no counterpart for.
const pageWords = {
  'Language': 'Язык',
  'Units': 'Единицы',
  'Results': 'Результаты',
  'Copy link': 'Скопировать ссылку',
  'The address now carries the circuit.': 'Адрес страницы теперь содержит схему.',
  'Property look-up': 'Свойства хладагента',
  'Look up': 'Найти',
  'First value': 'Первая величина',
  'Second value': 'Вторая величина',
  'State': 'Состояние',
  'Starting the engine…': 'Запуск расчётного модуля…',
  'Circuit inputs': 'Исходные данные',
  'Design': 'Расчёт',
  'Opening circuit files': 'Открытие файлов схем',
};
const say = (text, ...args) => (W.reader.lang === 'ru' && pageWords[text] ? fill(pageWords[text], args) : fill(text, args));
function fill(text, args) {
  return text.replace(/%(\d)/g, (m, d) => (d >= 1 && d <= args.length ? String(args[d - 1]) : m));
}

const $ = (sel, root = document) => root.querySelector(sel);
function el(tag, attrs = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v === undefined || v === null || v === false) continue;
    if (k === 'text') e.textContent = v;
    else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
    else e.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children.flat(Infinity)) if (c !== null && c !== undefined && c !== false) e.append(c);
  return e;
}

const engine = startEngine();
const state = {
  info: null,
  fields: [],          // every text field of the form
  last: null,          // the last good design (parsed)
  lastText: null,      // its circuit text
  sequence: 0,         // designs asked for
  shown: 0,            // the newest design shown
  timer: 0,
  inflight: 0,         // designs asked of the worker and not yet answered
  fileName: 'circuit.json',
  plant: null,         // an open plant file: {name, text, design}; null for a circuit
  showAll: { suction: false, discharge: false, liquid: false, gas_cooler_outlet: false, flash_gas: false },
};

// ------------------------------------------------------------ the form

// `only`: the field of a condensing ('sub') or a transcritical ('tc')
// circuit alone; the other mode hides it and keeps what it holds. The gas
// cooler's and the receiver's pressures are absolute, as the file has them;
// the reader admits above 0 and at most 200 bar (circuitfile.h).
const circuitFields = [
  { path: 'evaporating_c', q: Q.T, label: '&Evaporating temperature, %1:' },
  { path: 'condensing_c', q: Q.T, label: 'C&ondensing temperature, %1:', only: 'sub' },
  { path: 'gas_cooler_bar', q: Q.P, label: 'Gas cooler pressure (absolute), %1:', range: [0, 200], lowOpen: true, only: 'tc' },
  { path: 'gas_cooler_outlet_c', q: Q.T, label: 'Gas cooler outlet temperature, %1:', only: 'tc' },
  { path: 'receiver_bar', q: Q.P, label: 'Receiver pressure (absolute), %1:', range: [0, 200], lowOpen: true, only: 'tc' },
  { path: 'superheat_k', q: Q.DT, label: 'Superhea&t, %1:', range: [0, 60] },
  // A transcritical circuit's is the receiver's liquid's.
  { path: 'subcooling_k', q: Q.DT, label: 'Su&bcooling, %1:', range: [0, 60] },
];
const lineRoute = [
  { key: 'length_m', q: Q.L, label: 'Le&ngth, %1:', range: [0, 10000] },
  { key: 'rise_m', q: Q.L, label: 'Rise, %1:', range: [-10000, 10000] },
  { key: 'extra_length_m', q: Q.L, label: 'E&xtra equivalent length, %1:', range: [0, 10000] },
  { key: 'components_kpa', q: Q.DP, label: 'Com&ponents, %1:', list: true, range: [0, 10000] },
];
const fittingKeys = [
  ['elbow90_short', '90° elbows, short radius:'], ['elbow90_long', '90° elbows, long radius:'],
  ['elbow45', '45° elbows:'], ['tee_run', 'Tees, through the run:'], ['tee_branch', 'Tees, through the branch:'],
  ['ball_valve', 'Ball valves:'], ['globe_valve', 'Globe valves:'], ['check_valve', 'Check valves:'],
  ['sight_glass', 'Sight glasses:'],
];
const lineLimits = [
  { key: 'budget_k', q: Q.DT, label: 'Budget ΔT, %1:', range: [0, 50], lowOpen: true },
  // A supercritical line's (a transcritical circuit's discharge and
  // gas-cooler outlet): the pressure drop itself, up to 1000 kPa.
  { key: 'budget_kpa', q: Q.DP, label: 'Budget Δp, %1:', range: [0, 1000], lowOpen: true, supercritical: true },
  { key: 'max_velocity_m_s', q: Q.V, label: 'Velocit&y ceiling, %1:', range: [0, 100], lowOpen: true },
  // Empty: the side's design pressure.
  { key: 'design_pressure_bar_g', q: Q.PG, label: 'Design pressure, %1:', range: [0, 1000], lowOpen: true, optional: true,
    placeholder: "the side's" },
];
// Empty: the design pressure of the ambient class (design.cpp's limits).
const sidePressures = [
  { path: 'design_pressure_high_bar_g', q: Q.PG, label: 'Design pressure, high side, %1:', range: [0, 1000], lowOpen: true,
    optional: true, placeholder: 'from the ambient class' },
  { path: 'design_pressure_low_bar_g', q: Q.PG, label: 'Design pressure, low side, %1:', range: [0, 1000], lowOpen: true,
    optional: true, placeholder: 'from the ambient class' },
  // A transcritical circuit's receiver, with its liquid and flash-gas lines.
  { path: 'design_pressure_receiver_bar_g', q: Q.PG, label: 'Design pressure, receiver side, %1:', range: [0, 1000], lowOpen: true,
    optional: true, placeholder: 'from the ambient class', only: 'tc' },
];
const ambientClasses = [32, 38, 43];
const catalogueNames = {
  'en12735': 'Copper EN 12735-1', 'astm-b280': 'Copper ASTM B280 (ACR)', 'asme-sch40': 'Steel ASME B36.10M Sch 40',
  classic: 'Copper, classic table', k65: 'K65 copper-iron (CuFe2P), 120 bar', 'asme-sch80': 'Steel ASME B36.10M Sch 80',
  'ss-sch10s': 'Stainless 316L ASME B36.19M Sch 10S', 'ss-sch40s': 'Stainless 316L ASME B36.19M Sch 40S',
};

const ids = (path) => 'f-' + path.replace(/[^a-z0-9_]+/gi, '-');

// A labelled text field for one circuit-file key; `labelledBy` when a radio
// button beside it carries its label, as in the window.
function textField(def, labelledBy) {
  const id = ids(def.path);
  const input = el('input', {
    id, type: 'text', inputmode: def.integer ? 'numeric' : 'decimal', 'data-path': def.path,
    'aria-describedby': id + '-error', spellcheck: 'false', 'aria-labelledby': labelledBy,
  });
  const label = labelledBy ? null : el('label', { for: id, id: id + '-label' });
  const error = el('span', { id: id + '-error', class: 'field-error' });
  const field = { ...def, labelKey: def.label, id, input, label, error, labelledBy };
  input.addEventListener('input', () => edited(field));
  state.fields.push(field);
  return field;
}

function row(labelNode, ...controls) {
  return el('div', { class: 'row' }, labelNode, el('div', { class: 'control' }, ...controls));
}

let form;
const controls = {};

function buildForm() {
  form = $('#inputs');
  form.addEventListener('submit', (e) => e.preventDefault());
  controls.circuitLegend = el('legend');
  const circuit = el('fieldset', { class: 'circuit' }, controls.circuitLegend);

  controls.refrigerant = el('select', { id: 'f-refrigerant', 'data-path': 'refrigerant' });
  for (const f of state.info.fluids) controls.refrigerant.append(el('option', { value: f.name, text: f.name }));
  controls.refrigerant.addEventListener('change', () => { modeChosen(); schedule(); });
  controls.refrigerantLabel = el('label', { for: 'f-refrigerant' });
  circuit.append(row(controls.refrigerantLabel, controls.refrigerant, el('span', { class: 'field-error', id: 'f-refrigerant-error' })));

  // The check box of the window: R744 alone runs above its critical point.
  controls.transcritical = el('input', { type: 'checkbox', id: 'f-transcritical' });
  controls.transcriticalText = el('span', { id: 'f-transcritical-text' });
  controls.transcritical.addEventListener('change', () => { modeChosen(true); schedule(); });
  const tcRow = el('div', { class: 'row' }, el('label', { class: 'radio', for: 'f-transcritical' }, controls.transcritical, controls.transcriticalText));
  circuit.append(tcRow);

  for (const def of circuitFields) {
    const f = textField(def);
    f.row = row(f.label, f.input, f.error);
    circuit.append(f.row);
  }
  // Capacity or mass flow: a radio button each, the field beside it.
  const pair = (name, a, b) => {
    for (const def of [a, b]) {
      const radioId = 'r-' + def.path;
      const radio = el('input', { type: 'radio', name, id: radioId, value: def.path });
      const text = el('span', { id: radioId + '-text' });
      const label = el('label', { for: radioId, class: 'radio' }, radio, text);
      const f = textField(def, radioId + '-text');
      f.radio = radio;
      f.radioText = text;
      radio.addEventListener('change', () => { choose(name); schedule(); });
      circuit.append(row(label, f.input, f.error));
    }
  };
  pair('flow', { path: 'capacity_kw', q: Q.C, label: 'Cooling c&apacity, %1:', range: [0.01, 100000] },
    { path: 'mass_flow_kg_h', q: Q.M, label: '&Mass flow, %1:', range: [0.1, 10000000] });

  controls.minimumKind = el('select', { id: 'f-minimum-kind' });
  for (const v of ['', 'kw', 'percent']) controls.minimumKind.append(el('option', { value: v }));
  controls.minimumKind.addEventListener('change', () => { minimumChosen(); schedule(); });
  controls.minimumLabel = el('label', { for: 'f-minimum-kind' });
  controls.minimum = textField({ path: 'minimum', q: Q.C, label: 'Minimum load, in the unit chosen beside it', aria: true });
  circuit.append(row(controls.minimumLabel, controls.minimumKind, controls.minimum.input, controls.minimum.error));

  pair('outlet', { path: 'isentropic_efficiency', label: '&Isentropic efficiency:', range: [0.3, 1] },
    { path: 'discharge_c', q: Q.T, label: 'Dischar&ge temperature, %1:' });

  controls.ambient = el('select', { id: 'f-ambient_class_c', 'data-path': 'ambient_class_c' });
  for (const a of ambientClasses) controls.ambient.append(el('option', { value: String(a) }));
  controls.ambient.addEventListener('change', () => schedule());
  controls.ambientLabel = el('label', { for: 'f-ambient_class_c' });
  const ambientRow = row(controls.ambientLabel, controls.ambient, el('span', { class: 'field-error', id: 'f-ambient_class_c-error' }));
  ambientRow.classList.add('stacked');
  circuit.append(ambientRow);
  for (const def of sidePressures) {
    const f = textField(def);
    f.row = row(f.label, f.input, f.error);
    circuit.append(f.row);
  }

  form.append(circuit);

  for (const kind of W.transcriticalLineKinds) {
    const legend = el('legend');
    controls['legend-' + kind] = legend;
    const panel = el('fieldset', { class: 'line', id: 'line-' + kind, 'data-line': kind }, legend);
    const route = el('fieldset', { class: 'group' }, controls['route-' + kind] = el('legend'));
    const cat = el('select', { id: ids(`lines.${kind}.catalogue`), 'data-path': `lines.${kind}.catalogue` });
    for (const c of state.info.catalogues) cat.append(el('option', { value: c.key }));
    cat.addEventListener('change', () => schedule());
    controls['catalogue-' + kind] = cat;
    controls['catalogueLabel-' + kind] = el('label', { for: cat.id });
    const catalogueRow = row(controls['catalogueLabel-' + kind], cat, el('span', { class: 'field-error', id: cat.id + '-error' }));
    catalogueRow.classList.add('wide');
    route.append(catalogueRow);
    for (const def of lineRoute) {
      const f = textField({ ...def, path: `lines.${kind}.${def.key}`, line: kind });
      route.append(row(f.label, f.input, f.error));
    }
    const fittings = el('fieldset', { class: 'group fittings' }, controls['fittings-' + kind] = el('legend'));
    for (const [key, label] of fittingKeys) {
      const f = textField({ path: `lines.${kind}.fittings.${key}`, label, integer: true, range: [0, 1000], line: kind });
      fittings.append(row(f.label, f.input, f.error));
    }
    const limits = el('fieldset', { class: 'group' }, controls['limits-' + kind] = el('legend'));
    for (const def of lineLimits) {
      if (def.supercritical ? !W.supercriticalKinds.includes(kind) : kind === 'gas_cooler_outlet' && def.key === 'budget_k') continue;
      // Above the critical pressure the budget is in kPa, below it in K.
      const only = kind === 'discharge' ? (def.supercritical ? 'tc' : def.key === 'budget_k' ? 'sub' : undefined) : undefined;
      const f = textField({ ...def, path: `lines.${kind}.${def.key}`, only, line: kind });
      f.row = row(f.label, f.input, f.error);
      limits.append(f.row);
    }
    panel.append(route, limits, fittings);
    controls['panel-' + kind] = panel;
    form.append(panel);
  }
}

// The circuit's mode as the check box has it: R744 alone may be
// transcritical.
function transcriticalMode() {
  return controls.transcritical.checked && !controls.transcritical.disabled;
}

// Shows the fields and line panels of the mode chosen, hides and sets aside
// the others (a disabled field is not read). `fresh`: the reader has just
// ticked or cleared the box, so a field that comes back empty starts from
// the example circuit of its mode.
function modeChosen(fresh = false) {
  const r744 = controls.refrigerant.value === 'R744';
  controls.transcritical.disabled = !r744;
  if (!r744) controls.transcritical.checked = false;
  const tc = transcriticalMode();
  const lines = new Set(tc ? W.transcriticalLineKinds : W.lineKinds);
  for (const kind of W.transcriticalLineKinds) controls['panel-' + kind].hidden = !lines.has(kind);
  const example = JSON.parse(tc ? state.info.example_transcritical : state.info.example);
  for (const f of state.fields) {
    if (f.radio || f.path === 'minimum') continue;
    const shown = (!f.only || f.only === (tc ? 'tc' : 'sub')) && (!f.line || lines.has(f.line));
    if (f.row) f.row.hidden = !shown;
    f.input.disabled = !shown;
    if (!shown) {
      clearMark(f);
      continue;
    }
    if (fresh && f.input.value.trim() === '' && !f.optional) {
      const value = get(example, f.path);
      if (value !== undefined && value !== null) {
        f.input.value = fieldText(f, value);
        f.kept = { text: f.input.value, value };
      }
    }
  }
}

function choose(name) {
  for (const f of state.fields) {
    if (!f.radio || f.radio.name !== name) continue;
    f.input.disabled = !f.radio.checked;
    if (f.input.disabled) clearMark(f);
    // A field taken up empty starts from what the last design worked out.
    if (f.radio.checked && f.input.value.trim() === '' && state.last) {
      const figure = { capacity_kw: state.last.capacity_kw, mass_flow_kg_h: state.last.mass_flow_kg_h }[f.path];
      if (figure !== undefined) f.input.value = W.given(Number(W.inputShown(f.q, figure).toPrecision(6)));
    }
  }
}

function minimumChosen() {
  const kind = controls.minimumKind.value;
  const f = controls.minimum;
  f.input.disabled = kind === '';
  f.q = kind === 'kw' ? Q.C : null;
  f.range = kind === 'kw' ? [0, 100000] : [0, 100];
  f.lowOpen = true;
  if (kind === '') clearMark(f);
}

function relabel() {
  document.documentElement.lang = W.reader.lang;
  document.title = tr('Lirvo line designer');
  $('#title').textContent = tr('Lirvo line designer');
  $('#results-title').textContent = say('Results');
  $('#inputs').setAttribute('aria-label', plain(tr('&Circuit inputs')));
  controls.circuitLegend.textContent = tr('Circuit');
  controls.refrigerantLabel.textContent = plain(tr('&Refrigerant:'));
  controls.minimumLabel.textContent = plain(tr('Minim&um load:'));
  controls.ambientLabel.textContent = plain(tr('Ambient class (EN 378-2):'));
  controls.ambient.title = tr('The highest ambient temperature: it sets the design pressure of each side, the saturation ' +
    'pressure at 55, 59 or 63 °C on the high side and at 32, 38 or 43 °C on the low side.');
  for (const o of controls.ambient.options) o.textContent = tr('ambient up to %1', W.typed(Q.T, Number(o.value)));
  controls.minimum.input.setAttribute('aria-label', tr('Minimum load, in the unit chosen beside it'));
  const [none, kw, percent] = controls.minimumKind.options;
  none.textContent = tr('at full load');
  kw.textContent = W.unit(Q.C);
  percent.textContent = tr('% of full load');
  for (const f of state.fields) {
    if (f.path === 'minimum') continue;
    const text = plain(f.q ? tr(f.labelKey, W.unit(f.q)) : tr(f.labelKey));
    if (f.radioText) f.radioText.textContent = text;
    else if (f.label instanceof HTMLElement) f.label.textContent = text;
    if (f.placeholder) f.input.placeholder = tr(f.placeholder);
  }
  controls.transcriticalText.textContent = plain(tr('Transcritical (gas cooler)'));
  controls.transcritical.title = tr('R744 above its critical pressure: the gas cooler has no condensing temperature; ' +
    'its pressure and outlet temperature and the receiver\'s pressure take its place.');
  for (const kind of W.transcriticalLineKinds) {
    controls['legend-' + kind].textContent = W.lineTitle(kind);
    controls['route-' + kind].textContent = tr('Route');
    controls['fittings-' + kind].textContent = tr('Fittings');
    controls['limits-' + kind].textContent = tr('Limits');
    controls['catalogueLabel-' + kind].textContent = plain(tr('&Catalogue:'));
    for (const o of controls['catalogue-' + kind].options) o.textContent = tr(catalogueNames[o.value] || o.value);
    const components = state.fields.find((f) => f.path === `lines.${kind}.components_kpa`);
    components.input.placeholder = tr('none; e.g. 20; 15');
  }
  buildActions();
  buildProps();
}

// ------------------------------------------------------------ circuit <-> form

function fieldText(f, v) {
  if (v === null || v === undefined) return '';
  if (f.list) return v.map((x) => W.inputNumber(f.q, x)).join('; ');
  if (!f.q) return W.given(v);
  return W.given(W.inputShown(f.q, v));
}

function get(obj, path) {
  return path.split('.').reduce((o, k) => (o == null ? undefined : o[k]), obj);
}
function set(obj, path, value) {
  const keys = path.split('.');
  let o = obj;
  for (const k of keys.slice(0, -1)) o = o[k] ??= {};
  o[keys[keys.length - 1]] = value;
}

// Puts a circuit (as the engine wrote it back, every key present) on the form.
function fillForm(c) {
  controls.refrigerant.value = c.refrigerant;
  if (controls.refrigerant.value !== c.refrigerant) {
    const f = state.info.fluids.find((x) => [x.name, ...x.aliases].some((n) => n.toLowerCase() === String(c.refrigerant).toLowerCase()));
    if (f) controls.refrigerant.value = f.name;
  }
  controls.transcritical.checked = W.isTranscritical(c);
  const lines = W.linesOf(c);
  for (const f of state.fields) {
    if (f.path === 'minimum') continue;
    const value = get(c, f.path);
    // A key of the other mode's is not in the file: its field keeps what
    // it holds, for the box to bring back.
    if (value === undefined && ((f.only && f.only !== (W.isTranscritical(c) ? 'tc' : 'sub')) || (f.line && !lines.includes(f.line)))) continue;
    f.input.value = fieldText(f, value);
    // What the field shows may only round the value (a pressure in psig);
    // left as it is, it still means the value itself.
    f.kept = value != null || f.optional ? { text: f.input.value, value: value ?? null } : null;
    clearMark(f);
  }
  const flow = state.fields.find((f) => f.path === (c.mass_flow_kg_h != null ? 'mass_flow_kg_h' : 'capacity_kw'));
  flow.radio.checked = true;
  choose('flow');
  const outlet = state.fields.find((f) => f.path === (c.discharge_c != null ? 'discharge_c' : 'isentropic_efficiency'));
  outlet.radio.checked = true;
  choose('outlet');
  controls.minimumKind.value = c.minimum_capacity_kw != null ? 'kw' : c.minimum_capacity_percent != null ? 'percent' : '';
  minimumChosen();
  controls.minimum.input.value = c.minimum_capacity_kw != null ? W.given(W.inputShown(Q.C, c.minimum_capacity_kw))
    : c.minimum_capacity_percent != null ? W.given(c.minimum_capacity_percent) : '';
  clearMark(controls.minimum);
  for (const kind of lines) controls['catalogue-' + kind].value = c.lines[kind].catalogue;
  controls.ambient.value = String(c.ambient_class_c ?? 32);
  modeChosen();
}

// Reads the form into a circuit file's object; marks the fields that do
// not read as numbers and returns null if any does not. The keys come in
// the order circuitfile.cpp writes them, a transcritical circuit's gas
// cooler and receiver in place of the condensing temperature.
function readForm() {
  const tc = transcriticalMode();
  const c = {
    format: 'lirvo-circuit', version: 1, refrigerant: controls.refrigerant.value, evaporating_c: null,
    ...(tc ? { gas_cooler_bar: null, gas_cooler_outlet_c: null, receiver_bar: null } : { condensing_c: null }),
    superheat_k: null, subcooling_k: null, capacity_kw: null,
    mass_flow_kg_h: null, minimum_capacity_kw: null, minimum_capacity_percent: null, isentropic_efficiency: null,
    discharge_c: null, ambient_class_c: Number(controls.ambient.value), design_pressure_high_bar_g: null,
    design_pressure_low_bar_g: null, ...(tc ? { design_pressure_receiver_bar_g: null } : {}), lines: {},
  };
  const lines = W.linesOf(c);
  for (const kind of W.fileLineKinds.filter((k) => lines.includes(k))) {
    c.lines[kind] = { catalogue: controls['catalogue-' + kind].value, length_m: 0, rise_m: 0, fittings: {},
      extra_length_m: 0, components_kpa: [], ...(W.supercritical(c, kind) ? { budget_kpa: 0 } : { budget_k: 0 }),
      max_velocity_m_s: 0, design_pressure_bar_g: null };
  }
  let ok = true;
  for (const f of state.fields) {
    if (f.input.disabled) continue;
    const r = readField(f);
    if (r.error) {
      mark(f, r.error);
      ok = false;
      continue;
    }
    if (f.marked === 'parse') clearMark(f);
    if (f.path === 'minimum') set(c, controls.minimumKind.value === 'kw' ? 'minimum_capacity_kw' : 'minimum_capacity_percent', r.value);
    else set(c, f.path, r.value);
  }
  if (tc && !criticalChecks(c)) ok = false;
  return ok ? c : null;
}

// The gas cooler above the critical pressure and the receiver below it, as
// the window's fields have them: said in the window's words, on the field,
// before the engine is asked (whose file reader would refuse the circuit).
function criticalChecks(c) {
  const fluid = state.info.fluids.find((x) => x.name === c.refrigerant);
  if (!fluid) return true;
  const field = (path) => state.fields.find((f) => f.path === path);
  const pressure = (bar) => W.figure(Q.P, bar, 2);
  let ok = true;
  if (c.gas_cooler_bar != null && !(c.gas_cooler_bar >= fluid.pcrit_bar)) {
    mark(field('gas_cooler_bar'), tr("The gas cooler's pressure, %1, is below the critical pressure of %2, %3.",
      pressure(c.gas_cooler_bar), fluid.name, pressure(fluid.pcrit_bar)));
    ok = false;
  }
  if (c.receiver_bar != null && !(c.receiver_bar < fluid.pcrit_bar)) {
    mark(field('receiver_bar'), tr("The receiver's pressure, %1, is not below the critical pressure of %2, %3.",
      pressure(c.receiver_bar), fluid.name, pressure(fluid.pcrit_bar)));
    ok = false;
  }
  return ok;
}

// The window's own checks of a number (numberfield.cpp): a number in the
// reader's notation, within the field's range as shown in its units.
function checkNumber(f, text) {
  const r = W.parseNumber(text);
  if (r.empty) return f.optional ? { value: null } : { error: tr('Enter a number.') };
  if (r.error) return r;
  const toSI = (v) => (f.q ? W.fromShown(f.q, v) : v);
  if (!f.range) return { value: toSI(r.value) };
  const shown = (v) => (f.q ? W.toShown(f.q, v) : v);
  const [low, high] = f.range;
  const v = r.value;
  if (v < shown(low) || v > shown(high) || (f.lowOpen && v === shown(low))) return { error: tr('Must be %1.', rangeText(f)) };
  const si = Math.min(Math.max(toSI(v), low), high);
  if (f.lowOpen && si === low) return { error: tr('Must be %1.', rangeText(f)) };
  return { value: si };
}

function rangeText(f) {
  const shown = (v) => W.given(f.q ? Number(W.toShown(f.q, v).toPrecision(6)) : v);
  const [low, high] = f.range;
  const range = f.lowOpen ? tr('above %1 and at most %2', shown(low), shown(high)) : tr('from %1 to %2', shown(low), shown(high));
  const unit = f.q ? W.unit(f.q) : f.path === 'minimum' ? tr('%') : '';
  return unit ? tr('%1 %2', range, unit) : range;
}

function readField(f) {
  const text = f.input.value;
  if (f.kept && f.kept.text === text) return { value: f.kept.value };
  if (f.list) {
    const pieces = text.split(';').map((s) => s.trim()).filter((s) => s !== '');
    if (pieces.length > 100) return { error: tr('At most %1 values.', 100) };
    const values = [];
    for (let i = 0; i < pieces.length; ++i) {
      const r = checkNumber(f, pieces[i]);
      if (r.error) return { error: tr('Value %1: %2', i + 1, r.error) };
      values.push(r.value);
    }
    return { value: values };
  }
  return checkNumber(f, text);
}

function mark(f, message, source = 'parse') {
  f.marked = source;
  f.input.setAttribute('aria-invalid', 'true');
  f.input.closest('.row')?.classList.add('invalid');
  f.error.textContent = message;
}
function clearMark(f) {
  f.marked = null;
  f.input.removeAttribute('aria-invalid');
  f.input.closest('.row')?.classList.remove('invalid');
  f.error.textContent = '';
}

export function circuitText(c) {
  return JSON.stringify(c, null, 2) + '\n';
}

// ------------------------------------------------------------ designing

function edited(f) {
  if (f.marked === 'engine') clearMark(f);
  schedule();
}

// A short pause first: a number half typed is not worth designing, and the
// worker then has only the newest circuit to do.
function schedule(delay = 120) {
  clearTimeout(state.timer);
  state.timer = setTimeout(designNow, delay);
}

async function designNow() {
  clearTimeout(state.timer);
  state.timer = 0;
  if (state.plant) return;
  const c = readForm();
  if (!c) {
    const bad = state.fields.filter((f) => f.marked).map((f) => f.error.textContent);
    stale(bad[0] || '');
    return;
  }
  const text = circuitText(c);
  const sequence = ++state.sequence;
  state.inflight++;
  let out;
  try { out = await engine.design(text); } finally { state.inflight--; }
  if (sequence < state.shown || state.plant) return;
  state.shown = sequence;
  const d = JSON.parse(out);
  for (const f of state.fields) if (f.marked === 'engine') clearMark(f);
  if (d.error) {
    placeProblems(d);
    stale(problemSummary(d));
    return;
  }
  state.last = d;
  state.lastText = text;
  remember(text);
  showResults(d);
}

function fieldFor(path) {
  if (!path) return null;
  if (path === 'minimum_capacity_kw' || path === 'minimum_capacity_percent') return controls.minimum;
  let best = null;
  for (const f of state.fields) {
    if (f.input.disabled) continue;
    if ((path === f.path || path.startsWith(f.path + '.') || path.startsWith(f.path + '[')) && (!best || f.path.length > best.path.length)) best = f;
  }
  return best;
}

function placeProblems(d) {
  for (const p of d.problems || []) {
    const f = fieldFor(p.path);
    if (f) mark(f, problemText(p, f), 'engine');
  }
}

// A field's name as its label says it: "Condensing temperature, °C".
function fieldName(f) {
  if (!f) return '';
  if (f.path === 'minimum') return tr('Minimum load, in the unit chosen beside it');
  return plain(f.q ? tr(f.labelKey, W.unit(f.q)) : tr(f.labelKey)).replace(/:$/, '');
}

// What the library refused, in the window's words (designerwindow.cpp);
// a file's own problems keep the reader's words of the engine.
function problemText(p, f = fieldFor(p.path)) {
  const field = fieldName(f) || p.path;
  const fluid = controls.refrigerant.value;
  const t = (c) => W.figure(Q.T, c, 2);
  switch (p.problem) {
    case 'below-lowest-temperature': return tr('%1: %2 is below the lowest temperature of %3, %4.', field, t(p.value), fluid, t(p.limit));
    case 'not-below-critical': return tr('%1: %2 is not below the critical temperature of %3, %4.', field, t(p.value), fluid, t(p.limit));
    case 'evaporating-not-below-condensing': return tr('The evaporating temperature, %1, must be below the condensing temperature, %2.', t(p.value), t(p.limit));
    case 'discharge-not-above-condensing': return tr('The discharge temperature, %1, must be above the condensing temperature, %2: the compressor delivers superheated gas.', t(p.value), t(p.limit));
    case 'minimum-above-full': return tr('The minimum load, %1, is above the full capacity, %2.', W.figure(Q.C, p.value, 2), W.figure(Q.C, p.limit, 2));
    case 'wet-gas': return tr('%1: the gas would be wet, inside the two-phase region (vapour quality %2).', field, W.fixed(p.value, 3));
    case 'no-viscosity': return tr("%1: the state at %2 is beyond the refrigerant's viscosity model.", field, t(p.value));
    case 'no-liquid': return tr('%1: no liquid is left at the condenser outlet.', field);
    case 'state-refused': return tr('%1: the equation of state of %2 does not reach the state this asks for.', field, fluid);
    case 'design-pressure-below-operating': return tr('%1: %2 is below the pressure the side runs at, %3.', field, W.figure(Q.PG, p.value, 2), W.figure(Q.PG, p.limit, 2));
    case 'no-design-pressure': return tr('%1: %2 has no saturation pressure at %3, above its critical temperature %4: type the design pressure.', field, fluid, t(p.value), t(p.limit));
    case 'gas-cooler-not-supercritical': return tr("The gas cooler's pressure, %1, is below the critical pressure of %2, %3.", W.figure(Q.P, p.value, 2), fluid, W.figure(Q.P, p.limit, 2));
    case 'receiver-not-subcritical': return tr("The receiver's pressure, %1, is not below the critical pressure of %2, %3.", W.figure(Q.P, p.value, 2), fluid, W.figure(Q.P, p.limit, 2));
    case 'evaporating-above-receiver': return tr("The evaporating pressure, %1, is not below the receiver's, %2.", W.figure(Q.P, p.value, 2), W.figure(Q.P, p.limit, 2));
    case 'no-refrigerating-effect': return tr('%1: the liquid fed to the evaporators holds %2 kJ/kg, no less than the %3 kJ/kg of their gas: no refrigerating effect.', field, W.fixed(p.value, 2), W.fixed(p.limit, 2));
    case 'input': return tr('The design failed: %1', p.message);
    default: return p.message;
  }
}

function problemSummary(d) {
  const p = (d.problems || [])[0];
  if (!p) return String(d.error);
  if (p.problem) return problemText(p);
  const f = fieldFor(p.path);
  return f ? tr('%1: %2', fieldName(f), p.message) : p.message;
}

function stale(why) {
  $('#results').classList.add('stale');
  $('#result-body').setAttribute('aria-disabled', 'true');
  $('#status').textContent = tr('The design is not up to date: %1', why);
}

function remember(text) {
  try { localStorage.setItem('lirvo.circuit', text); } catch { /* private mode: nothing kept */ }
  const fragment = '#circuit=' + encodeFragment(text);
  // replaceState: the link follows the circuit without a history entry
  // per keystroke, and fires no hashchange.
  if (location.hash !== fragment) history.replaceState(null, '', fragment);
}

function encodeFragment(text) {
  const compact = JSON.stringify(JSON.parse(text));
  const bytes = new TextEncoder().encode(compact);
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
function decodeFragment(hash) {
  const m = /^#circuit=([A-Za-z0-9_-]+)$/.exec(hash);
  if (!m) return null;
  const binary = atob(m[1].replace(/-/g, '+').replace(/_/g, '/'));
  return new TextDecoder().decode(Uint8Array.from(binary, (ch) => ch.charCodeAt(0)));
}

// ------------------------------------------------------------ results

export function isBlend(fluid) {
  return Boolean(state.info && state.info.fluids.find((f) => f.name === fluid)?.blend);
}

function recommendedRow(line) {
  return line.candidates.find((c) => c.recommended) || null;
}

function outcomeWords(line) {
  const r = recommendedRow(line);
  if (r) return W.tubeLabel(r.label);
  if (line.double_riser && line.double_riser.small && line.double_riser.large) {
    return tr('double riser %1 + %2', W.tubeLabel(line.double_riser.small), W.tubeLabel(line.double_riser.large));
  }
  return tr('no size meets every limit');
}

function showResults(d) {
  circuitMode(true);
  $('#results').removeAttribute('class');
  $('#result-body').removeAttribute('aria-disabled');
  $('#status').textContent = W.isTranscritical(d)
    ? tr('Suction %1 · discharge %2 · gas-cooler outlet %3 · liquid %4 · flash gas %5', ...W.linesOf(d).map((k) => outcomeWords(d.lines[k])))
    : tr('Suction %1 · discharge %2 · liquid %3', outcomeWords(d.lines.suction),
      outcomeWords(d.lines.discharge), outcomeWords(d.lines.liquid));
  const body = $('#result-body');
  body.replaceChildren(statesBlock(d), ...W.linesOf(d).map((kind) => lineBlock(d, kind)));
  renderReport($('#report'), d);
  if (!window.lirvo.firstResultMs) window.lirvo.firstResultMs = performance.now();
  document.body.dataset.designed = String(state.shown);
}

// The form is for circuits; a plant file shows its design alone.
function circuitMode(on) {
  $('#inputs').hidden = !on;
  document.querySelector('main').classList.toggle('plant-mode', !on);
}

function showPlant(p) {
  circuitMode(false);
  $('#results').removeAttribute('class');
  $('#result-body').removeAttribute('aria-disabled');
  $('#status').textContent = plantStatus(p.design);
  $('#result-body').replaceChildren(el('p', { class: 'plant-note', text: tr('A plant file: the page designs it and shows the result; its inputs are edited in the file.') }),
    ...plantSections(p.design));
  renderReport($('#report'), null, p.design);
  if (!window.lirvo.firstResultMs) window.lirvo.firstResultMs = performance.now();
  document.body.dataset.designed = 'plant';
}

function statesBlock(d) {
  const flow = [tr('Mass flow, %1:', W.unit(Q.M)), d.minimum_load_given
    ? tr('%1 (at minimum load %2)', W.shownNumber(Q.M, d.mass_flow_kg_h, 5, 2), W.shownNumber(Q.M, d.minimum_mass_flow_kg_h, 5, 2))
    : W.shownNumber(Q.M, d.mass_flow_kg_h, 5, 2)];
  // A transcritical circuit: the gas cooler's outlet, where the
  // high-pressure valve takes it, and the receiver, whose flash gas the
  // gas cooler's flow carries besides the evaporators'.
  const facts = W.isTranscritical(d) ? [
    [tr('Evaporating pressure p₀, %1:', W.unit(Q.P)), W.shownNumber(Q.P, d.evaporating_p, 5, 4)],
    [tr('Gas cooler pressure, %1:', W.unit(Q.P)), W.shownNumber(Q.P, d.states.gas_cooler_outlet.p, 5, 4)],
    [plain(tr('Gas cooler outlet temperature, %1:', W.unit(Q.T))), W.shownFixed(Q.T, d.states.gas_cooler_outlet.t, 2)],
    [tr('Gas cooler outlet density, %1:', W.unit(Q.RHO)), W.shownNumber(Q.RHO, d.states.gas_cooler_outlet.rho, 5, 3)],
    [tr('Receiver pressure, %1:', W.unit(Q.P)), tr('%1 (saturated at %2)', W.shownNumber(Q.P, d.receiver_p, 5, 4),
      W.figure(Q.T, d.condensing_bubble_t, 2))],
    [tr('Vapour quality in the receiver:'), tr('%1 (%2 % of the gas-cooler flow is flash gas)', W.fixed(d.receiver_quality, 4),
      W.fixed(100 * d.receiver_quality, 1))],
    flow,
    [tr('Gas cooler mass flow, %1:', W.unit(Q.M)), W.shownNumber(Q.M, d.gas_cooler_mass_flow_kg_h, 5, 2)],
    [tr('Flash-gas mass flow, %1:', W.unit(Q.M)), W.shownNumber(Q.M, d.flash_gas_mass_flow_kg_h, 5, 2)],
    [tr('Capacity, %1:', W.unit(Q.C)), W.shownNumber(Q.C, d.capacity_kw, 4, 2)],
    [tr('Compressor outlet, %1:', W.unit(Q.T)), W.shownFixed(Q.T, d.states.discharge.t, 1)],
  ] : [
    [tr('Evaporating pressure p₀, %1:', W.unit(Q.P)), W.shownNumber(Q.P, d.evaporating_p, 5, 4)],
    [tr('Condensing pressure pₖ, %1:', W.unit(Q.P)), W.shownNumber(Q.P, d.condensing_p, 5, 4)],
    [tr('Bubble point at pₖ, %1:', W.unit(Q.T)), W.shownFixed(Q.T, d.condensing_bubble_t, 2)],
    flow,
    [tr('Capacity, %1:', W.unit(Q.C)), W.shownNumber(Q.C, d.capacity_kw, 4, 2)],
    [tr('Compressor outlet, %1:', W.unit(Q.T)), W.shownFixed(Q.T, d.states.discharge.t, 1)],
  ];
  return el('section', { class: 'states', 'aria-labelledby': 'states-title' },
    el('h3', { id: 'states-title', text: tr('Circuit states') }),
    el('dl', {}, facts.map(([k, v]) => [el('dt', { text: k }), el('dd', { text: v })])));
}

function lineBlock(d, kind) {
  const line = d.lines[kind];
  const r = recommendedRow(line);
  const head = el('p', { class: 'head', id: `result-${kind}-head` });
  if (r && W.supercritical(d, kind)) {
    head.classList.add('ok');
    head.textContent = tr('Recommended: %1 (ID %2): Δp %3, %4', W.tubeLabel(r.label),
      W.withUnit(W.shownFixed(Q.D, r.id_mm, 2), W.unit(Q.D)), W.shown(Q.DP, r.dp_kpa, 3, 2), W.shown(Q.V, r.velocity_m_s, 3, 2));
  } else if (r) {
    head.classList.add('ok');
    head.textContent = tr('Recommended: %1 (ID %2): Δp %3, ΔT %4, %5', W.tubeLabel(r.label),
      W.withUnit(W.shownFixed(Q.D, r.id_mm, 2), W.unit(Q.D)), W.shown(Q.DP, r.dp_kpa, 3, 2),
      W.withUnit(W.shownFixed(Q.DT, r.dt_k, 2), W.unit(Q.DT)), W.shown(Q.V, r.velocity_m_s, 3, 2));
  } else if (line.verdict_kind === 'double-riser') {
    head.classList.add('riser');
    head.textContent = tr('No single size: a double riser is proposed');
  } else {
    head.classList.add('fail');
    head.textContent = tr('No size of this catalogue meets every limit');
  }
  const verdict = el('p', { class: 'verdict', id: `result-${kind}-verdict`, 'data-kind': line.verdict_kind }, W.lineVerdictText(d, kind));
  const pressure = el('p', { class: 'design-pressure', id: `result-${kind}-pressure` }, W.designPressureText(d, kind, isBlend(d.refrigerant)));
  const warnings = line.warning_kinds.map((w) => el('p', { class: 'warning' }, el('strong', { text: tr('Warning:') + ' ' }), W.capitalised(W.warningText(w))));
  const all = el('input', { type: 'checkbox', id: `show-all-${kind}` });
  all.checked = state.showAll[kind];
  all.addEventListener('change', () => { state.showAll[kind] = all.checked; showResults(state.last); $(`#show-all-${kind}`).focus(); });
  return el('section', { class: 'line-result', id: `result-${kind}`, 'data-line': kind, 'data-recommended': r ? r.label : '', 'aria-labelledby': `result-${kind}-title` },
    el('h3', { id: `result-${kind}-title`, text: W.lineTitle(kind) }),
    head, verdict, pressure, ...warnings,
    lineChart(d, kind),
    el('label', { class: 'show-all' }, all, plain(tr('Show all si&zes'))),
    candidateTable(d, kind, !state.showAll[kind]));
}

// Columns of a candidate table, as the report has them; `fails` names the
// limit whose failure the column shows.
export function tableColumns(d, kind) {
  const line = d.lines[kind];
  const liquid = kind === 'liquid';
  const showMinimum = !liquid && d.minimum_load_given;
  const oilNeeds = line.candidates.some((c) => c.oil_minimum_velocity_m_s != null);
  const cols = [
    { head: tr('Size'), value: (c) => W.tubeLabel(c.label), text: true },
    { head: tr('ID'), unit: W.unit(Q.D), value: (c) => W.shownFixed(Q.D, c.id_mm, 2) },
    { head: tr('v full load'), unit: W.unit(Q.V), value: (c) => W.shownNumber(Q.V, c.velocity_m_s, 3, 2), fails: showMinimum ? ['ceiling'] : ['ceiling', 'oil-return'] },
  ];
  if (showMinimum) cols.push({ head: tr('v min. load'), unit: W.unit(Q.V), value: (c) => W.shownNumber(Q.V, c.velocity_min_load_m_s, 3, 2), fails: ['oil-return'] });
  // A supercritical line has no saturation temperature to lose: its
  // pressure drop is what its budget limits.
  if (W.supercritical(d, kind)) {
    cols.push({ head: tr('Δp'), unit: W.unit(Q.DP), value: (c) => W.shownNumber(Q.DP, c.dp_kpa, 3, 2), fails: ['pressure-budget'] });
  } else {
    cols.push({ head: tr('Δp'), unit: W.unit(Q.DP), value: (c) => W.shownNumber(Q.DP, c.dp_kpa, 3, 2) });
    cols.push({ head: tr('ΔT'), unit: W.unit(Q.DT), value: (c) => (c.dt_beyond_curve ? '≥ ' : '') + W.shownFixed(Q.DT, c.dt_k, 2), fails: ['budget'] });
  }
  if (liquid) {
    cols.push({ head: tr('Subcooling left'), unit: W.unit(Q.DT), value: (c) => (c.subcooling_left_k != null ? W.shownFixed(Q.DT, c.subcooling_left_k, 2) : '–'), fails: ['flashing'] });
  } else {
    cols.push({ head: tr('Oil returns'), value: (c) => (c.oil_return_ok == null ? '–' : c.oil_return_ok ? tr('yes') : tr('no')), text: true });
    if (oilNeeds) cols.push({ head: tr('Oil needs'), unit: W.unit(Q.V), value: (c) => (c.oil_minimum_velocity_m_s != null ? W.shownNumber(Q.V, c.oil_minimum_velocity_m_s, 3, 2) : '–') });
  }
  cols.push({ head: tr('Charge'), unit: W.unit(Q.MASS), value: (c) => W.shownNumber(Q.MASS, c.charge_kg, 3, 3) });
  cols.push({ head: tr('MAWP'), unit: W.unit(Q.PG), value: (c) => W.shownFixed(Q.PG, c.mawp_bar, 1), fails: ['pressure'] });
  cols.push({ head: tr('Verdict'), value: (c) => W.verdictTitle(c.verdict, W.supercritical(d, kind)), text: true });
  return cols;
}

function shownRows(line, near) {
  if (!near) return line.candidates;
  const centre = line.candidates.findIndex((c) => c.label === line.verdict_row);
  if (centre < 0) return line.candidates;
  return line.candidates.slice(Math.max(0, centre - 2), centre + 3);
}

function candidateTable(d, kind, near) {
  const line = d.lines[kind];
  const cols = tableColumns(d, kind);
  const caption = el('caption', { text: tr('%1: candidate sizes', W.lineTitle(kind)) });
  const headRow = el('tr', {}, cols.map((c) => el('th', { scope: 'col', class: c.text ? 'text' : 'num' },
    c.head, c.unit ? [el('br'), el('span', { class: 'unit', text: c.unit })] : null)),
  el('th', { scope: 'col', class: 'text why', text: tr('The size against the limits') }));
  const rows = shownRows(line, near).map((c) => {
    const tr_ = el('tr', { class: c.recommended ? 'recommended' : c.verdict, 'data-label': c.label });
    cols.forEach((col, i) => {
      const failed = col.fails ? c.limits.filter((x) => col.fails.includes(x.kind)) : [];
      const cell = el(i === 0 ? 'th' : 'td', { class: (col.text ? 'text' : 'num') + (failed.length ? ' failing' : ''), scope: i === 0 ? 'row' : null },
        i === 0 && c.recommended ? el('span', { class: 'mark', 'aria-hidden': 'true', text: '▶ ' }) : null, col.value(c));
      if (failed.length) cell.title = failed.map((x) => W.limitText(d, kind, c, x)).join(tr('; '));
      tr_.append(cell);
    });
    tr_.append(el('td', { class: 'text why' }, W.capitalised(W.rowVerdictText(d, kind, c))));
    return tr_;
  });
  return el('div', { class: 'table-wrap', tabindex: '0', role: 'region', 'aria-label': tr('%1: candidate sizes', W.lineTitle(kind)) },
    el('table', { class: 'candidates', id: `table-${kind}` }, caption, el('thead', {}, headRow), el('tbody', {}, rows)));
}

// ------------------------------------------------------------ actions

function download(name, text, type) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const a = el('a', { href: url, download: name });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

let fileInput;
function buildActions() {
  const nav = $('#actions');
  if (!fileInput) {
    fileInput = el('input', { type: 'file', accept: '.json,application/json', id: 'open-file', class: 'visually-hidden', tabindex: '-1', 'aria-hidden': 'true' });
    fileInput.addEventListener('change', async () => {
      const file = fileInput.files[0];
      if (!file) return;
      state.inflight++;
      try {
        await openText(file.name, file.size > 64 * 1024 ? null : await file.text(), file.size);
      } finally {
        state.inflight--;
        fileInput.value = '';
      }
    });
    document.body.append(fileInput);
  }
  const button = (text, action, id) => el('button', { type: 'button', id, onclick: action }, plain(text));
  nav.replaceChildren(
    button(tr('&New'), () => openExample(true), 'act-new'),
    button(tr('&Open…'), () => fileInput.click(), 'act-open'),
    button(tr('Open &example'), () => openExample(false), 'act-example'),
    button(tr('&Save'), saveFile, 'act-save'),
    button(tr('Export &CSV…'), exportCsv, 'act-csv'),
    button(tr('&Print…'), () => window.print(), 'act-print'),
    button(say('Copy link'), copyLink, 'act-link'),
    el('p', { id: 'file-message', role: 'alert', class: 'file-message' }),
  );
  const choices = $('#choices');
  const lang = el('select', { id: 'lang' }, el('option', { value: 'en', lang: 'en', text: 'English' }), el('option', { value: 'ru', lang: 'ru', text: 'Русский' }));
  lang.value = W.reader.lang;
  lang.addEventListener('change', () => setReader({ lang: lang.value }));
  const units = el('select', { id: 'units' }, el('option', { value: 'si', text: plain(tr('SI &units (°C, bar, kW, m, m/s)')) }),
    el('option', { value: 'ip', text: plain(tr('&IP units (°F, psia, TR, ft, fpm)')) }));
  units.value = W.reader.units;
  units.addEventListener('change', () => setReader({ units: units.value }));
  choices.replaceChildren(el('label', { for: 'lang', text: say('Language') }), lang, el('label', { for: 'units', text: say('Units') }), units);
}

function exportCsv() {
  const name = state.fileName.replace(/\.json$/i, '') + '.csv';
  if (state.plant) download(name, csvText(null, state.plant.design), 'text/csv');
  else if (state.last) download(name, csvText(state.last), 'text/csv');
}

function saveFile() {
  // A plant goes back as it came: the page does not edit plants.
  if (state.plant) {
    download(state.plant.name, state.plant.text, 'application/json');
    return;
  }
  const c = readForm();
  if (!c) return;
  download(state.fileName, circuitText(c), 'application/json');
}

async function copyLink() {
  if (state.lastText) remember(state.lastText);
  try { await navigator.clipboard.writeText(location.href); } catch { /* the address bar has it anyway */ }
  $('#file-message').textContent = say('The address now carries the circuit.');
}

// A new circuit is the library's default one, which a file of the required
// keys alone gives (every line at its defaults).
const newCircuit = JSON.stringify({ format: 'lirvo-circuit', version: 1, refrigerant: 'R134a', evaporating_c: -10,
  condensing_c: 40, capacity_kw: 20 });

async function openExample(fresh) {
  const name = fresh ? tr('Untitled') + '.json' : 'example.json';
  const text = fresh ? newCircuit : state.info.example;
  await openText(name, text, text.length);
}

// A file opens only when the engine reads it whole; otherwise the circuit
// on the form stays as it was and the message says where the file is wrong.
async function openText(name, text, size) {
  const message = $('#file-message');
  if (text === null) {
    message.textContent = tr('%1 is larger than %2 KiB; a circuit file is a few hundred bytes.', name, 64) + ' ' +
      tr('%1 was not opened; the circuit on screen is unchanged.', name);
    return false;
  }
  state.inflight++;
  let d;
  try { d = JSON.parse(await engine.design(text)); } finally { state.inflight--; }
  if (d.error && !(d.problems || []).every((p) => p.problem)) {
    const located = String(d.error).split('\n').map((l) => l.replace(/^lirvo-design: circuit:/, name + ':')).join('\n');
    message.textContent = tr('Could not read %1: %2.', name, located.replace(/\.$/, '')) + ' ' +
      tr('%1 was not opened; the circuit on screen is unchanged.', name);
    return false;
  }
  message.textContent = '';
  state.fileName = name;
  if (d.format === 'lirvo-plant-design') {
    state.plant = { name, text, design: d };
    state.lastText = text;
    remember(text);
    showPlant(state.plant);
    return true;
  }
  // A file that reads but that the library refuses to design still opens,
  // as in the window: its fields are marked.
  const circuit = d.error ? JSON.parse(text) : d.circuit;
  state.plant = null;
  fillForm(normalised(circuit));
  await designNow();
  return true;
}

// A file may leave keys out; the form needs them all.
function normalised(c) {
  if (c.lines && c.lines.suction && c.lines.suction.fittings && 'elbow45' in c.lines.suction.fittings) return c;
  const example = JSON.parse(W.isTranscritical(c) ? state.info.example_transcritical : state.info.example);
  const out = { ...example, ...c, lines: {} };
  for (const kind of W.linesOf(c)) out.lines[kind] = { ...example.lines[kind], ...((c.lines || {})[kind] || {}) };
  return out;
}

function setReader(change) {
  const c = readForm();
  // What the other mode's hidden fields hold, read in the old units and
  // language to be shown again in the new.
  const aside = state.fields.filter((f) => f.input.disabled && (f.only || f.line)).map((f) => [f, readField(f)])
    .filter(([, r]) => r.value !== undefined && r.value !== null);
  Object.assign(W.reader, change);
  try { localStorage.setItem('lirvo.reader', JSON.stringify({ lang: W.reader.lang, units: W.reader.units })); } catch { /* not kept */ }
  relabel();
  if (state.plant) {
    showPlant(state.plant);
    $(change.lang ? '#lang' : '#units').focus();
    return;
  }
  if (c) fillForm(c);
  for (const [f, r] of aside) {
    f.input.value = fieldText(f, r.value);
    f.kept = { text: f.input.value, value: r.value };
  }
  if (state.last) showResults(state.last);
  designNow();
  $(change.lang ? '#lang' : '#units').focus();
}

// ------------------------------------------------------------ property look-up

const propNames = ['t', 'p', 'q', 'h', 's'];
const propUnits = { t: Q.T, p: Q.P, h: Q.H };
function buildProps() {
  const box = $('#props');
  const previous = $('#props-fluid')?.value;
  const fluid = el('select', { id: 'props-fluid' });
  for (const f of state.info.fluids) fluid.append(el('option', { value: f.name, text: f.name }));
  fluid.value = previous || JSON.parse(state.info.example).refrigerant;
  const names = (id, value) => {
    const s = el('select', { id, 'aria-label': say(id.endsWith('1') ? 'First value' : 'Second value') });
    for (const n of propNames) s.append(el('option', { value: n, text: n }));
    s.value = value;
    return s;
  };
  const n1 = names('props-n1', 't'), n2 = names('props-n2', 'q');
  const v1 = el('input', { id: 'props-v1', type: 'text', inputmode: 'decimal', value: W.given(W.inputShown(Q.T, -10)) });
  const v2 = el('input', { id: 'props-v2', type: 'text', inputmode: 'decimal', value: '1' });
  const l1 = el('label', { for: 'props-v1', id: 'props-l1' }), l2 = el('label', { for: 'props-v2', id: 'props-l2' });
  const unitOf = (n) => (propUnits[n] ? W.unit(propUnits[n]) : n === 's' ? 'kJ/(kg·K)' : '–');
  const relabelProps = () => {
    l1.textContent = `${say('First value')} (${n1.value}), ${unitOf(n1.value)}`;
    l2.textContent = `${say('Second value')} (${n2.value}), ${unitOf(n2.value)}`;
  };
  n1.addEventListener('change', relabelProps);
  n2.addEventListener('change', relabelProps);
  relabelProps();
  const out = el('dl', { id: 'props-out', 'aria-live': 'polite' });
  const look = async () => {
    const value = (n, input) => {
      const r = W.parseNumber(input.value);
      if (r.value === undefined) return null;
      return String(propUnits[n] ? W.fromShown(propUnits[n], r.value) : r.value);
    };
    const a = value(n1.value, v1), b = value(n2.value, v2);
    if (a === null || b === null) {
      out.replaceChildren(el('dd', { text: tr('Enter a number.') }));
      return;
    }
    const s = JSON.parse(await engine.props(fluid.value, n1.value, a, n2.value, b));
    if (s.error) {
      out.replaceChildren(el('dd', { class: 'field-error', text: s.error }));
      return;
    }
    const rows = [
      [tr('Phase'), W.phaseTitle(s.phase)],
      [`t, ${W.unit(Q.T)}`, W.shownFixed(Q.T, s.t, 3)],
      [`p, ${W.unit(Q.P)}`, W.shownNumber(Q.P, s.p, 6, 5)],
      [`ρ, ${W.unit(Q.RHO)}`, W.shownNumber(Q.RHO, s.rho, 6, 4)],
      [`h, ${W.unit(Q.H)}`, W.shownFixed(Q.H, s.h, 3)],
      ['s, kJ/(kg·K)', W.fixed(s.s, 5)],
      ['cp, kJ/(kg·K)', s.cp == null ? '–' : W.fixed(s.cp, 5)],
      [`µ, ${W.unit(Q.MU)}`, s.mu == null ? '–' : W.shownNumber(Q.MU, s.mu, 5, 3)],
      ['q', s.q == null ? '–' : W.fixed(s.q, 5)],
    ];
    out.replaceChildren(...rows.map(([k, v]) => el('div', {}, el('dt', { text: k }), el('dd', { text: v }))));
  };
  const go = el('button', { type: 'submit', id: 'props-go', text: say('Look up') });
  const f = el('form', { id: 'props-form' }, el('div', { class: 'row' }, el('label', { for: 'props-fluid', text: plain(tr('&Refrigerant:')) }), fluid),
    el('div', { class: 'row' }, n1, l1, v1), el('div', { class: 'row' }, n2, l2, v2), go);
  f.addEventListener('submit', (e) => { e.preventDefault(); look(); });
  box.replaceChildren(el('h2', { id: 'props-title', text: say('Property look-up') }), f, out);
  look();
}

// ------------------------------------------------------------ start

window.lirvo = {
  design: (text) => engine.design(text),
  props: (fluid, n1, v1, n2, v2) => engine.props(fluid, n1, v1, n2, v2).then((t) => JSON.parse(t)),
  bench: (text, n) => engine.bench(text, n).then((t) => JSON.parse(t)),
  openText: (name, text) => openText(name, text, text.length),
  circuitText: () => { const c = readForm(); return c ? circuitText(c) : null; },
  plant: () => state.plant && state.plant.design,
  firstResultMs: 0,
  // Nothing typed waits to be designed and no design is under way.
  idle: () => !state.timer && !state.inflight,
};

async function start() {
  let saved = {};
  try { saved = JSON.parse(localStorage.getItem('lirvo.reader') || '{}'); } catch { saved = {}; }
  const asked = new URLSearchParams(location.search);
  W.reader.lang = asked.get('lang') || saved.lang || ((navigator.language || 'en').toLowerCase().startsWith('ru') ? 'ru' : 'en');
  W.reader.units = asked.get('units') || saved.units || 'si';
  $('#status').textContent = say('Starting the engine…');
  await engine.ready;
  state.info = JSON.parse(await engine.info());
  for (const u of state.info.units) W.reader.unitTable[u.quantity] = u;
  buildForm();
  relabel();
  let text = null;
  try { text = decodeFragment(location.hash); } catch { text = null; }
  if (!text) { try { text = localStorage.getItem('lirvo.circuit'); } catch { text = null; } }
  if (!text || !(await openText(state.fileName, text, text.length))) await openText('example.json', state.info.example, 0);
}

// A link pasted over the address of an open page opens its circuit.
window.addEventListener('hashchange', () => {
  let text = null;
  try { text = decodeFragment(location.hash); } catch { text = null; }
  if (text && text !== state.lastText && state.info) openText(state.fileName, text, text.length);
});

start().catch((error) => {
  $('#status').textContent = tr('The design failed: %1', error && error.message ? error.message : String(error));
});
