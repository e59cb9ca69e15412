// A plant file's design on the page: per kind of line a table of its
// segments (flow, recommended tube, figures, verdict) and one of its paths
// (the loss from each load, the critical path marked), then the findings.
// The words are lirvo-design's (cli/designwords.cpp: segmentRowVerdict,
// finding), made here from the design's data so that they come in Russian
// too; the window has no plant view yet, so the Russian is the page's own.
import * as W from './words.js';
import { tr, Q } from './words.js';

Object.assign(W.pageRu, {
  '%1 plant': 'Установка на %1',
  'Dry suction line': 'Линия сухого всасывания',
  'Wet return line': 'Линия влажного возврата',
  'Pumped liquid line': 'Линия насосной подачи жидкости',
  'Condenser drain': 'Слив конденсатора',
  'Booster suction line': 'Линия всасывания бустера',
  'Booster discharge line': 'Линия нагнетания бустера',
  'Gas cooler outlet line': 'Линия от газоохладителя',
  'Flash gas line': 'Линия пара вскипания',
  'booster suction': 'всасывание бустера',
  'booster discharge': 'нагнетание бустера',
  'gas cooler outlet': 'выход газоохладителя',
  'flash gas': 'пар вскипания',
  'Gas cooler pressure, %1:': 'Давление в газоохладителе, %1:',
  'Receiver pressure, %1:': 'Давление в ресивере, %1:',
  'Flash gas, %1:': 'Пар вскипания, %1:',
  'the %1 line drops %2, above its %3 budget': 'падение давления в линии «%1» %2, больше допустимых %3',
  'Capacity': 'Холодопроизводительность',
  'dry suction': 'сухое всасывание',
  'discharge': 'нагнетание',
  'liquid': 'жидкость',
  'wet return': 'влажный возврат',
  'pumped liquid': 'насосная подача жидкости',
  'condenser drain': 'слив конденсатора',
  '%1: segments': '%1: участки',
  '%1: paths': '%1: пути',
  'Loads': 'Нагрузки',
  'Load': 'Нагрузка',
  'Segment': 'Участок',
  'To': 'Куда',
  'Flow': 'Расход',
  'Tube': 'Труба',
  'Path': 'Путь',
  'Pump head': 'Напор насоса',
  'Critical load:': 'Критическая нагрузка:',
  'critical path': 'критический путь',
  'the line': 'линия',
  '%1 loads': 'нагрузок: %1',
  '%1 (no row fits)': '%1 (не подходит ни один размер)',
  'Critical path: %1, %2 of the %3 budget; spread %4.': 'Критический путь: %1, %2 из допустимых %3; разброс %4.',
  'Findings': 'Замечания',
  'No findings.': 'Замечаний нет.',
  'Plant %1: %2 loads, %3 segments; critical load %4': 'Установка %1: нагрузок %2, участков %3; критическая нагрузка %4',
  'A plant file: the page designs it and shows the result; its inputs are edited in the file.':
    'Файл установки: страница рассчитывает его и показывает результат; исходные данные правятся в файле.',
  recommended: 'рекомендуется',
  passes: 'подходит',
  '%1 of friction above the %2 its paths allow': 'трение %1 выше допустимых для его путей %2',
  'oil stays in the riser: %1 at minimum flow, %2 needed': 'масло остаётся в стояке: %1 при минимальном расходе, нужно %2',
  'the liquid alone at %1, above the %2 that lets vapour vent back': 'жидкость сама по себе идёт со скоростью %1, выше %2, при которых пар уходит обратно',
  '%1 segment %2: no row meets its limits; %3 is taken: %4': '%1, участок %2: ни один размер не укладывается в пределы; взят %3: %4',
  '%1 segment %2: no row meets its limits': '%1, участок %2: ни один размер не укладывается в пределы',
  'the pumped liquid path to %1 drops %2, above its %3 budget': 'путь насосной подачи жидкости к %1 теряет %2, больше допустимых %3',
  'the %1 path from the plant loses %2, above its %3 budget': 'путь (%1) от установки теряет %2, больше допустимых %3',
  'the %1 path of %2 loses %3, above its %4 budget': 'путь (%1) нагрузки %2 теряет %3, больше допустимых %4',
  'the liquid path to %1 loses %2, all of its %3 of subcooling: the liquid flashes before the valve':
    'путь жидкости к %1 теряет %2, всё переохлаждение %3: жидкость вскипает до вентиля',
  'wet return riser %1: at minimum flow its gas flux j_g* is %2, under %3: liquid falls back and the riser fills; a smaller riser or a second one for part load carries it':
    'стояк влажного возврата %1: при минимальном расходе приведённая скорость газа j_g* %2, меньше %3: жидкость стекает обратно и стояк заполняется; её вынесет стояк меньшего диаметра или второй стояк для частичной нагрузки',
  '%1 segment %2: %3 at minimum flow, under the %4 (three quarters of what oil needs in a riser) that keeps oil moving: slope it down toward the plant':
    '%1, участок %2: %3 при минимальном расходе, меньше %4 (три четверти того, что нужно маслу в стояке), при которых масло движется: проложите его с уклоном к установке',
  'condenser drain %1: its friction needs a fall of %2, it falls %3': 'слив конденсатора %1: его трению нужен перепад высоты %2, а он опускается на %3',
  'condenser drain %1: Froude number %2, not under %3: vapour will not vent back up it by itself; give the receiver an equalizing line':
    'слив конденсатора %1: число Фруда %2, не меньше %3: пар не уйдёт по нему обратно сам; дайте ресиверу уравнительную линию',
  '%1 segment %2: %3': '%1, участок %2: %3',
  'riser %1: none of its loads gives a minimum load, so its oil return is checked at full load only':
    'стояк %1: ни у одной из его нагрузок не задана минимальная, поэтому возврат масла проверен только при полной нагрузке',
});

// In the order lirvo-design reports them.
export const plantKinds = ['dry-suction', 'booster-suction', 'wet-return', 'liquid', 'pumped-liquid', 'booster-discharge',
  'discharge', 'gas-cooler-outlet', 'flash-gas', 'condenser-drain'];
const kindTitles = {
  'dry-suction': 'Dry suction line', 'wet-return': 'Wet return line', liquid: 'Liquid line', 'pumped-liquid': 'Pumped liquid line',
  discharge: 'Discharge line', 'condenser-drain': 'Condenser drain', 'booster-suction': 'Booster suction line',
  'booster-discharge': 'Booster discharge line', 'gas-cooler-outlet': 'Gas cooler outlet line', 'flash-gas': 'Flash gas line',
};
export const kindTitle = (kind) => tr(kindTitles[kind] || kind);
// "dry suction": segmentKindWords
export const kindWords = (kind) => tr(kind.replace(/-/g, ' '));
// A transcritical plant's discharge and gas-cooler outlet are supercritical:
// budgeted in kPa, with no saturation to lose a temperature on.
const transcritical = (d) => d.plant && d.plant.gas_cooler_bar != null;
const supercritical = (d, kind) => transcritical(d) && (kind === 'discharge' || kind === 'gas-cooler-outlet');
const noLoss = (kind, d) => kind === 'pumped-liquid' || kind === 'condenser-drain' || supercritical(d, kind);

// A friction gradient, kPa/m or psi/ft.
function gradient(kpaPerM) {
  return W.withUnit(W.fixed(W.toShown(Q.DP, kpaPerM) / W.toShown(Q.L, 1), 4), `${W.unit(Q.DP)}/${W.unit(Q.L)}`);
}

export function segmentRowVerdict(c) {
  const why = c.limits.map((x) => {
    switch (x.kind) {
      case 'gradient': return tr('%1 of friction above the %2 its paths allow', gradient(x.value), gradient(x.limit));
      case 'ceiling': return tr('%1 above the %2 ceiling', W.figure(Q.V, x.value, 1), W.typed(Q.V, x.limit));
      case 'oil-return': return tr('oil stays in the riser: %1 at minimum flow, %2 needed', W.figure(Q.V, x.value, 1), W.figure(Q.V, x.limit, 1));
      case 'drain-velocity': return tr('the liquid alone at %1, above the %2 that lets vapour vent back', W.figure(Q.V, x.value, 2), W.typed(Q.V, x.limit));
      case 'pressure': return tr('rated %1, below the %2 design pressure', W.figure(Q.PG, x.value, 2), W.figure(Q.PG, x.limit, 2));
      default: return x.kind;
    }
  });
  if (why.length) return why.join(tr('; '));
  return c.verdict === 'recommended' ? tr('recommended') : tr('passes');
}

const chosenRow = (s) => s.candidates.find((c) => c.label === s.chosen);

export function findingText(d, x) {
  const line = kindWords(x.line);
  switch (x.kind) {
    case 'segment-no-row': {
      const s = d.segments.find((y) => y.id === x.segment);
      const c = s && chosenRow(s);
      return c ? tr('%1 segment %2: no row meets its limits; %3 is taken: %4', line, x.segment, W.tubeLabel(c.label), segmentRowVerdict(c))
        : tr('%1 segment %2: no row meets its limits', line, x.segment);
    }
    case 'path-over-budget':
      if (x.line === 'pumped-liquid') {
        return tr('the pumped liquid path to %1 drops %2, above its %3 budget', x.load, W.figure(Q.DP, x.value, 1), W.typed(Q.DP, x.limit_value));
      }
      if (supercritical(d, x.line)) {
        return tr('the %1 line drops %2, above its %3 budget', line, W.figure(Q.DP, x.value, 1), W.typed(Q.DP, x.limit_value));
      }
      return x.load === ''
        ? tr('the %1 path from the plant loses %2, above its %3 budget', line, W.figure(Q.DT, x.value, 2), W.typed(Q.DT, x.limit_value))
        : tr('the %1 path of %2 loses %3, above its %4 budget', line, x.load, W.figure(Q.DT, x.value, 2), W.typed(Q.DT, x.limit_value));
    case 'path-flashes':
      return tr('the liquid path to %1 loses %2, all of its %3 of subcooling: the liquid flashes before the valve', x.load,
        W.figure(Q.DT, x.value, 2), W.typed(Q.DT, x.limit_value));
    case 'liquid-hold-back':
      return tr('wet return riser %1: at minimum flow its gas flux j_g* is %2, under %3: liquid falls back and the riser fills; a smaller riser or a second one for part load carries it',
        x.segment, W.fixed(x.value, 2), W.limitNumber(x.limit_value));
    case 'slow-at-minimum-load':
      return tr('%1 segment %2: %3 at minimum flow, under the %4 (three quarters of what oil needs in a riser) that keeps oil moving: slope it down toward the plant',
        line, x.segment, W.figure(Q.V, x.value, 1), W.figure(Q.V, x.limit_value, 1));
    case 'drain-needs-drop':
      return tr('condenser drain %1: its friction needs a fall of %2, it falls %3', x.segment, W.figure(Q.L, x.value, 2), W.figure(Q.L, x.limit_value, 2));
    case 'drain-not-self-venting':
      return tr('condenser drain %1: Froude number %2, not under %3: vapour will not vent back up it by itself; give the receiver an equalizing line',
        x.segment, W.fixed(x.value, 2), W.limitNumber(x.limit_value));
    case 'pitch-to-drain-points':
      return tr('%1 segment %2: %3', line, x.segment, W.warningText({ kind: 'pitch-to-drain-points' }));
    case 'no-minimum-load':
      return tr('riser %1: none of its loads gives a minimum load, so its oil return is checked at full load only', x.segment);
    default:
      return x.text;
  }
}

// ------------------------------------------------------------ the view

function h(tag, attrs = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v === undefined || v === null || v === false) continue;
    if (k === 'text') e.textContent = v;
    else e.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children.flat(Infinity)) if (c !== null && c !== undefined && c !== false) e.append(c);
  return e;
}

function table(id, caption, columns, rows) {
  const head = h('tr', {}, columns.map(([name, unit, text]) => h('th', { scope: 'col', class: text ? 'text' : 'num' },
    name, unit ? [h('br'), h('span', { class: 'unit', text: unit })] : null)));
  return h('div', { class: 'table-wrap', tabindex: '0', role: 'region', 'aria-label': caption },
    h('table', { class: 'candidates data plant-table', id }, h('caption', { text: caption }), h('thead', {}, head),
      h('tbody', {}, rows)));
}

function cell(text, num, attrs = {}) {
  return h('td', { class: num ? 'num' : 'text', ...attrs }, text);
}

// The critical path's loss against its budget, in the line's own unit.
function pathLoss(p) {
  return p.budget_unit === 'kPa' ? W.figure(Q.DP, p.dp_kpa, 2) : W.figure(Q.DT, p.dt_k, 3);
}
function pathBudget(p) {
  return p.budget_unit === 'kPa' ? W.typed(Q.DP, p.budget) : W.typed(Q.DT, p.budget);
}

function segmentsTable(d, kind, prefix) {
  const rows = d.segments.filter((s) => s.kind === kind).map((s) => {
    const c = chosenRow(s);
    const fits = s.recommended != null;
    return h('tr', { class: fits ? 'recommended-row' : 'fail', 'data-segment': s.id, 'data-recommended': s.recommended ?? '' },
      h('th', { scope: 'row', class: 'text' }, s.id),
      cell(s.to, false),
      cell(s.loads.length === 1 ? s.loads[0] : tr('%1 loads', s.loads.length), false),
      cell(W.shownNumber(Q.M, s.mass_flow_kg_h, 5, 1), true),
      cell(fits ? W.tubeLabel(s.recommended) : tr('%1 (no row fits)', W.tubeLabel(s.chosen)), false, { class: 'text tube' + (fits ? '' : ' failing') }),
      cell(W.shownNumber(Q.V, c.velocity_m_s, 3, 2), true),
      cell(W.shownNumber(Q.DP, c.dp_kpa, 3, 2), true),
      cell(noLoss(kind, d) ? '–' : (c.dt_beyond_curve ? '≥ ' : '') + W.shownFixed(Q.DT, c.dt_k, 3), true),
      cell(W.shownFixed(Q.PG, c.mawp_bar, 1), true),
      cell(W.capitalised(segmentRowVerdict(c)), false, { class: 'text why' + (fits ? '' : ' failing') }));
  });
  return table(`${prefix}segments-${kind}`, tr('%1: segments', kindTitle(kind)), [
    [tr('Segment'), '', true], [tr('To'), '', true], [tr('Loads'), '', true], [tr('Flow'), W.unit(Q.M)], [tr('Tube'), '', true],
    ['v', W.unit(Q.V)], [tr('Δp'), W.unit(Q.DP)], [tr('ΔT'), W.unit(Q.DT)], [tr('MAWP'), W.unit(Q.PG)], [tr('Verdict'), '', true],
  ], rows);
}

function pathsBlock(d, kind, prefix) {
  const paths = d.paths.filter((p) => p.kind === kind);
  if (!paths.length) return [];
  const pumped = kind === 'pumped-liquid';
  const rows = paths.map((p) => h('tr', { class: p.critical ? 'critical' : null, 'data-load': p.id, 'data-critical': p.critical ? 'true' : null },
    h('th', { scope: 'row', class: 'text' }, p.critical ? h('span', { class: 'mark', 'aria-hidden': 'true', text: '▶ ' }) : null,
      p.id || tr('the line'), p.critical ? h('span', { class: 'badge', text: ' (' + tr('critical path') + ')' }) : null),
    cell(W.shownNumber(Q.DP, p.dp_kpa, 3, 2), true),
    cell(pumped ? W.shownNumber(Q.DP, p.pump_head_kpa, 4, 2) : noLoss(kind, d) ? '–' : (p.dt_beyond_curve ? '≥ ' : '') + W.shownFixed(Q.DT, p.dt_k, 3), true,
      { class: 'num' + (p.within_budget ? '' : ' failing') }),
    cell(p.path.join(' → '), false)));
  const critical = paths.find((p) => p.critical);
  const summary = d.lines.find((l) => l.kind === kind);
  const out = [table(`${prefix}paths-${kind}`, tr('%1: paths', kindTitle(kind)), [
    [tr('Load'), '', true], [tr('Δp'), W.unit(Q.DP)], pumped ? [tr('Pump head'), W.unit(Q.DP)] : [tr('ΔT'), W.unit(Q.DT)], [tr('Path'), '', true],
  ], rows)];
  if (critical && summary) {
    const spread = critical.budget_unit === 'kPa' ? W.figure(Q.DP, summary.spread, 2) : W.figure(Q.DT, summary.spread, 3);
    out.push(h('p', { class: 'critical-path', id: `${prefix}critical-${kind}` },
      tr('Critical path: %1, %2 of the %3 budget; spread %4.', critical.id || tr('the line'), pathLoss(critical), pathBudget(critical), spread)));
  }
  return out;
}

// The plant's design as page sections; `prefix` keeps the ids of the
// screen's and the printed report's copies apart.
export function plantSections(d, prefix = '') {
  const facts = [
    [tr('Evaporating pressure p₀, %1:', W.unit(Q.P)), W.shownNumber(Q.P, d.evaporating_p, 5, 4)],
    transcritical(d) ? [tr('Gas cooler pressure, %1:', W.unit(Q.P)), W.shownNumber(Q.P, d.condensing_p, 5, 4)]
      : [tr('Condensing pressure pₖ, %1:', W.unit(Q.P)), W.shownNumber(Q.P, d.condensing_p, 5, 4)],
    [tr('Critical load:'), d.critical_load || '—'],
  ];
  if (transcritical(d)) {
    facts.splice(2, 0, [tr('Receiver pressure, %1:', W.unit(Q.P)), W.shownNumber(Q.P, d.receiver_p, 5, 4)],
      [tr('Flash gas, %1:', W.unit(Q.M)), W.shownNumber(Q.M, d.flash_gas_mass_flow_kg_h, 5, 1)]);
  }
  const loads = table(`${prefix}plant-loads`, tr('Loads'), [[tr('Load'), '', true], [tr('Capacity'), W.unit(Q.C)], [tr('Mass flow'), W.unit(Q.M)]],
    d.loads.map((l) => h('tr', { 'data-load': l.id }, h('th', { scope: 'row', class: 'text' }, l.id),
      cell(W.shownNumber(Q.C, l.capacity_kw, 4, 2), true), cell(W.shownNumber(Q.M, l.mass_flow_kg_h, 5, 1), true))));
  const sections = [h('section', { class: 'plant-summary', 'aria-labelledby': `${prefix}plant-title` },
    h('h3', { id: `${prefix}plant-title`, text: tr('%1 plant', d.refrigerant) }),
    h('dl', { id: `${prefix}plant-facts` }, facts.map(([k, v]) => [h('dt', { text: k }), h('dd', { text: v })])),
    loads)];
  for (const kind of plantKinds) {
    if (!d.segments.some((s) => s.kind === kind)) continue;
    sections.push(h('section', { class: 'plant-line', id: `${prefix}plant-${kind}`, 'data-kind': kind, 'aria-labelledby': `${prefix}plant-${kind}-title` },
      h('h3', { id: `${prefix}plant-${kind}-title`, text: kindTitle(kind) }),
      segmentsTable(d, kind, prefix), pathsBlock(d, kind, prefix)));
  }
  sections.push(h('section', { class: 'plant-findings', id: `${prefix}plant-findings`, 'aria-labelledby': `${prefix}plant-findings-title` },
    h('h3', { id: `${prefix}plant-findings-title`, text: tr('Findings') }),
    d.findings.length ? h('ul', {}, d.findings.map((x) => h('li', { 'data-kind': x.kind }, W.capitalised(findingText(d, x)))))
      : h('p', { text: tr('No findings.') })));
  return sections;
}

// Every segment's chosen row as CSV records (csv.js quotes and joins them):
// the kind of line, the segment, its flow, tube, figures and verdict.
export function plantCsvRecords(d) {
  const head = [tr('Line'), tr('Segment'), tr('To'), tr('Loads'), `${tr('Flow')}, ${W.unit(Q.M)}`, tr('Tube'),
    `v, ${W.unit(Q.V)}`, `${tr('Δp')}, ${W.unit(Q.DP)}`, `${tr('ΔT')}, ${W.unit(Q.DT)}`, `${tr('MAWP')}, ${W.unit(Q.PG)}`,
    tr('Verdict')];
  const rows = [];
  for (const kind of plantKinds) {
    for (const s of d.segments.filter((x) => x.kind === kind)) {
      const c = chosenRow(s);
      rows.push([kindTitle(kind), s.id, s.to, s.loads.join(' '), W.shownNumber(Q.M, s.mass_flow_kg_h, 5, 1),
        s.recommended != null ? W.tubeLabel(s.recommended) : tr('%1 (no row fits)', W.tubeLabel(s.chosen)),
        W.shownNumber(Q.V, c.velocity_m_s, 3, 2), W.shownNumber(Q.DP, c.dp_kpa, 3, 2),
        noLoss(kind, d) ? '' : W.shownFixed(Q.DT, c.dt_k, 3), W.shownFixed(Q.PG, c.mawp_bar, 1),
        W.capitalised(segmentRowVerdict(c))]);
    }
  }
  return [head, ...rows];
}

export function plantStatus(d) {
  return tr('Plant %1: %2 loads, %3 segments; critical load %4', d.refrigerant, d.loads.length, d.segments.length, d.critical_load || '—');
}
