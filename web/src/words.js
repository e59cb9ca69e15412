// Words, numbers and units for the page, made the way the desktop window
// makes them (ui/designer/reporttext.cpp): the English text is the key, the
// Russian comes from the window's own translation files, which the build
// reads into `ru` (web/build.mjs), so the page says what the window says.
import ru from 'lirvo:words-ru';

const NBSP = '\u00a0';

export const reader = {
  lang: 'en',      // 'en' or 'ru'
  units: 'si',     // 'si' or 'ip'
  unitTable: {},   // quantity -> {si, ip, ip_scale, ip_decimals_extra}, from lirvo_info()
};

// Qt's tr() and arg(): %1..%9 replaced in one pass, so a replacement that
// itself holds "%2" is left alone.
export function tr(source, ...args) {
  let text = source;
  if (reader.lang === 'ru') {
    if (typeof ru[source] === 'string' && ru[source] !== '') text = ru[source];
    else if (typeof pageRu[source] === 'string') text = pageRu[source];
  }
  return fill(text, args);
}

// The page's own Russian for what the window does not say (yet): the plant
// views add theirs here (plant.js).
export const pageRu = {};

// A transcritical R744 circuit's words that the window's translation lacks;
// the window's own, where it has them, come first.
Object.assign(pageRu, {
  "R744 above its critical pressure: the gas cooler has no condensing temperature; its pressure and outlet temperature and the receiver's pressure take its place.":
    'R744 выше критического давления: у газоохладителя нет температуры конденсации; её место занимают его давление и температура на выходе и давление в ресивере.',
  'Budget Δp, %1:': 'Допустимые потери Δp, %1:',
  'Suction %1 · discharge %2 · gas-cooler outlet %3 · liquid %4 · flash gas %5':
    'Всасывание %1 · нагнетание %2 · от газоохладителя %3 · жидкость %4 · пар вскипания %5',
  'Gas cooler outlet density, %1:': 'Плотность на выходе газоохладителя, %1:',
  '%1 (saturated at %2)': '%1 (насыщение при %2)',
  'Vapour quality in the receiver:': 'Степень сухости в ресивере:',
  '%1 (%2 % of the gas-cooler flow is flash gas)': '%1 (%2 % расхода через газоохладитель — пар вскипания)',
  'Gas cooler mass flow, %1:': 'Массовый расход через газоохладитель, %1:',
  'Flash-gas mass flow, %1:': 'Массовый расход пара вскипания, %1:',
  'Recommended: %1 (ID %2): Δp %3, %4': 'Рекомендуется: %1 (Dвн %2): Δp %3, %4',
  '%1: chart of pressure drop and velocity by size': '%1: график потери давления и скорости по типоразмерам',
  'Pressure drop Δp, %1': 'Потеря давления Δp, %1',
  'Δp budget': 'Допуст. Δp',
  '%1, transcritical': '%1, транскритический цикл',
  'Gas cooler pressure (absolute)': 'Давление в газоохладителе (абсолютное)',
  '%1 (density %2)': '%1 (плотность %2)',
  'Receiver pressure (absolute)': 'Давление в ресивере (абсолютное)',
  'Vapour quality in the receiver': 'Степень сухости в ресивере',
  "Subcooling of the receiver's liquid": 'Переохлаждение жидкости из ресивера',
  'Gas cooler mass flow': 'Массовый расход через газоохладитель',
  'Flash-gas mass flow': 'Массовый расход пара вскипания',
  'Above the critical pressure the discharge and gas-cooler outlet lines have no saturation temperature to lose: their budget is the pressure drop Δp itself.':
    'Выше критического давления у линий нагнетания и от газоохладителя нет температуры насыщения, которую можно потерять: их допустимые потери — само падение давления Δp.',
  'Pressure drop budget': 'Допустимая потеря давления',
  'Over budget (Δp)': 'Превышена Δp',
  '(inside diameter %1): velocity %2, pressure drop %3': '(внутренний диаметр %1): скорость %2, потеря давления %3',
});

// tr() with %n: Russian has three plural forms (one, few, many).
export function trn(source, n, ...args) {
  let text = source;
  const forms = ru[source];
  if (reader.lang === 'ru' && Array.isArray(forms) && forms.length) {
    const m10 = n % 10, m100 = n % 100;
    const i = m10 === 1 && m100 !== 11 ? 0 : m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14) ? 1 : 2;
    text = forms[Math.min(i, forms.length - 1)];
  }
  return fill(text.replace(/%n/g, String(n)), args);
}

function fill(text, args) {
  return text.replace(/%(\d)/g, (m, d) => (d >= 1 && d <= args.length ? String(args[d - 1]) : m));
}

// A label without its keyboard accelerator: "C&ondensing" -> "Condensing".
export function plain(text) {
  return text.replace(/&(&?)/g, (m, amp) => amp);
}
// The letter after "&", for accesskey.
export function accelerator(text) {
  const m = /&([^&\s])/.exec(text);
  return m ? m[1].toLowerCase() : '';
}

// ------------------------------------------------------------ numbers

function point() {
  return reader.lang === 'ru' ? ',' : '.';
}

// `decimals` decimals, no "-0.00", no group separators, "–" when not finite.
export function fixed(v, decimals) {
  if (!Number.isFinite(v)) return '–';
  if (Math.round(Math.abs(v) * 10 ** decimals) === 0) v = 0;
  return v.toFixed(decimals).replace('.', point());
}

// `significant` digits but at most `maxDecimals` decimals.
export function digits(v, significant, maxDecimals) {
  if (!Number.isFinite(v)) return '–';
  let decimals = significant - 1;
  if (v !== 0) decimals = significant - 1 - Math.floor(Math.log10(Math.abs(v)));
  return fixed(v, Math.min(Math.max(decimals, 0), maxDecimals));
}

// The shortest text that reads back the same number.
export function given(v) {
  if (!Number.isFinite(v)) return '–';
  let s = String(v);
  if (/e/.test(s)) s = v.toFixed(Math.max(0, Math.min(20, -Math.floor(Math.log10(Math.abs(v))) + 15))).replace(/\.?0+$/, '');
  return s.replace('.', point());
}

// ------------------------------------------------------------ units (design/units.h)

export const Q = {
  T: 'temperature', DT: 'temperature_difference', P: 'pressure', DP: 'pressure_drop', L: 'length',
  D: 'diameter', V: 'velocity', M: 'mass_flow', C: 'capacity', RHO: 'density', MU: 'viscosity',
  H: 'enthalpy', VOL: 'volume', MASS: 'mass', PG: 'gauge_pressure',
};

function entry(q) {
  const e = reader.unitTable[q];
  if (!e) throw new Error(`no unit for ${q}`);
  return e;
}

export function toShown(q, v, system = reader.units) {
  if (system === 'si') return v;
  if (q === Q.T) return v * 1.8 + 32;
  if (q === Q.DT) return v * 1.8;
  return v / entry(q).ip_scale;
}

export function fromShown(q, v, system = reader.units) {
  if (system === 'si') return v;
  if (q === Q.T) return (v - 32) / 1.8;
  if (q === Q.DT) return v / 1.8;
  return v * entry(q).ip_scale;
}

export function decimals(q, siDecimals) {
  if (reader.units === 'si') return siDecimals;
  return Math.max(0, siDecimals + entry(q).ip_decimals_extra);
}

// A typed value shown again: as typed when it was typed in these units,
// six significant digits when it was typed in the other system.
export function inputShown(q, value) {
  const v = toShown(q, value);
  if (reader.units === 'si' || v === 0 || !Number.isFinite(v)) return v;
  const magnitude = Math.floor(Math.log10(Math.abs(v)));
  const rounded = (n) => {
    const scale = 10 ** (n - 1 - magnitude);
    const r = Math.round(v * scale) / scale;
    return Number.isFinite(r) ? r : v;
  };
  for (let n = 1; n <= 15; ++n) {
    const r = rounded(n);
    if (fromShown(q, r) === value) return r;
  }
  return rounded(6);
}

const siWords = {
  temperature: '°C', temperature_difference: 'K', pressure: 'bar', pressure_drop: 'kPa', length: 'm',
  diameter: 'mm', velocity: 'm/s', mass_flow: 'kg/h', capacity: 'kW', density: 'kg/m³', viscosity: 'µPa·s',
  enthalpy: 'kJ/kg', volume: 'L', mass: 'kg', gauge_pressure: 'bar g',
};

// The unit in the reader's system and language: "m/s", "м/с", "fpm".
export function unit(q) {
  return reader.units === 'ip' ? entry(q).ip : tr(siWords[q]);
}

export function withUnit(number, u) {
  return number + NBSP + u;
}

export function number(q, si, siDecimals) {
  return fixed(toShown(q, si), decimals(q, siDecimals));
}
export function figure(q, si, siDecimals) {
  return withUnit(number(q, si, siDecimals), unit(q));
}
export function shownNumber(q, si, significant, maxDecimals) {
  return digits(toShown(q, si), significant, decimals(q, maxDecimals));
}
export function shown(q, si, significant, maxDecimals) {
  return withUnit(shownNumber(q, si, significant, maxDecimals), unit(q));
}
export function shownFixed(q, si, d) {
  return fixed(toShown(q, si), decimals(q, d));
}
export function input(q, si) {
  return withUnit(given(inputShown(q, si)), unit(q));
}
export function inputNumber(q, si) {
  return given(inputShown(q, si));
}

// A limit as typed: at most two decimals, at least one, with its unit.
export function typed(q, si) {
  return withUnit(limitNumber(inputShown(q, si)), unit(q));
}

// A limit as typed, without a unit: "1.5", "20".
export function limitNumber(v) {
  let text = Math.round(Math.abs(v) * 100) === 0 ? '0.00' : v.toFixed(2);
  while (text.length > 1 && text.endsWith('0') && text[text.length - 2] !== '.') text = text.slice(0, -1);
  if (text.length > 2 && text.endsWith('.0') && Math.abs(v) >= 10) text = text.slice(0, -2);
  return text.replace('.', point());
}

// A tube's label with the reader's decimal separator: "35 × 1,5".
export function tubeLabel(label) {
  return label == null ? '—' : label.replace(/\./g, point());
}

export function capitalised(text) {
  return text ? text[0].toUpperCase() + text.slice(1) : text;
}

// Parses what the reader typed: the locale's decimal separator, and the
// point in any language, since it is what a pasted number has.
export function parseNumber(text) {
  const t = text.replace(/[\s\u00a0\u202f]/g, '').replace('−', '-');
  if (t === '') return { empty: true };
  const ok = reader.lang === 'ru' ? /^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?$/ : /^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$/;
  if (!ok.test(t)) return { error: tr('“%1” is not a number (the decimal separator is “%2”).', text.trim(), point()) };
  return { value: Number(t.replace(',', '.')) };
}

export function fieldNumber(v) {
  return given(v);
}

// A circuit's lines in the order of the flow, as lirvo-design lists them.
export const lineKinds = ['suction', 'discharge', 'liquid'];
// A transcritical circuit's: the liquid comes from the receiver, whose
// flash gas has a line of its own.
export const transcriticalLineKinds = ['suction', 'discharge', 'gas_cooler_outlet', 'liquid', 'flash_gas'];
// Every line a circuit file may hold, in the file's order.
export const fileLineKinds = ['suction', 'discharge', 'liquid', 'gas_cooler_outlet', 'flash_gas'];

// A circuit file's object or a design: transcritical when it has any key of
// the gas cooler's or the receiver's, as the file's reader takes it.
export function isTranscritical(c) {
  const circuit = c && c.circuit ? c.circuit : c;
  return Boolean(circuit) && ['gas_cooler_bar', 'gas_cooler_outlet_c', 'receiver_bar'].some((k) => k in circuit);
}
export function linesOf(c) {
  return isTranscritical(c) ? transcriticalLineKinds : lineKinds;
}
// Above the critical pressure (design.h, CircuitStates::supercritical): no
// saturation temperature to lose, so the budget is the pressure drop itself.
export const supercriticalKinds = ['discharge', 'gas_cooler_outlet'];
export function supercritical(c, kind) {
  return isTranscritical(c) && supercriticalKinds.includes(kind);
}

export function lineTitle(kind) {
  return tr({
    suction: 'Suction line', discharge: 'Discharge line', liquid: 'Liquid line',
    gas_cooler_outlet: 'Gas-cooler outlet line', flash_gas: 'Flash-gas line',
  }[kind]);
}
export function lineShort(kind) {
  return tr({ suction: 'Suction', discharge: 'Discharge', liquid: 'Liquid', gas_cooler_outlet: 'Gas-cooler outlet', flash_gas: 'Flash gas' }[kind]);
}

export function catalogueTitle(key, fallback) {
  const titles = {
    'en12735': 'Copper tube for refrigeration, EN 12735-1',
    'astm-b280': 'ACR copper tube, ASTM B280',
    'asme-sch40': 'Steel pipe, ASME B36.10M schedule 40',
    classic: 'Standard copper tubes of the classic sizing',
    k65: 'K65 copper-iron tube (CuFe2P) for CO2, 120 bar',
    'asme-sch80': 'Steel pipe, ASME B36.10M schedule 80',
    'ss-sch10s': 'Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 10S',
    'ss-sch40s': 'Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 40S',
  };
  return titles[key] ? tr(titles[key]) : fallback || key;
}

// `pressureDrop`: the row of a supercritical line, whose budget is a
// pressure drop; English says "Over budget" of either, Russian names which.
export function verdictTitle(v, pressureDrop = false) {
  if (v === 'over-budget' && pressureDrop && reader.lang === 'ru') return tr('Over budget (Δp)');
  return tr({
    recommended: 'Recommended', passes: 'Passes', 'too-slow-for-oil': 'Too slow for oil', 'too-fast': 'Too fast',
    'over-budget': 'Over budget', flashes: 'Flashes', 'below-design-pressure': 'Below design pressure',
  }[v] || v);
}

export function phaseTitle(p) {
  return tr({ liquid: 'liquid', vapour: 'vapour', supercritical: 'supercritical', 'two-phase': 'two-phase' }[p] || p);
}

// ------------------------------------------------------------ verdicts
//
// The verdicts in words from the design's data (the JSON's limits, kinds
// and figures), as reporttext.cpp writes them for the window and the PDF.

function loadWords(d) {
  return d.minimum_load_given ? tr('the minimum load of %1', figure(Q.C, d.minimum_capacity_kw, 1)) : tr('full load');
}

export function rowVerdictText(d, kind, c) {
  const input = d.circuit.lines[kind];
  const why = [];
  for (const x of c.limits) {
    if (x.kind === 'flashing') {
      why.push(x.beyond_curve
        ? tr('flashes: the %1 of subcooling is used up', typed(Q.DT, x.limit))
        : tr('flashes: the %1 of subcooling is used up, %2 short', typed(Q.DT, x.limit),
          figure(Q.DT, -(c.subcooling_left_k ?? x.limit - x.value), 2)));
    } else if (x.kind === 'budget') {
      why.push(x.beyond_curve
        ? tr('temperature loss above %1: the drop of %2 runs off the saturation curve', figure(Q.DT, x.value, 1),
          figure(Q.DP, c.dp_kpa, 0))
        : tr('temperature loss %1 above the %2 budget', figure(Q.DT, x.value, 2), typed(Q.DT, input.budget_k)));
    } else if (x.kind === 'ceiling') {
      why.push(tr('%1 above the %2 ceiling', figure(Q.V, x.value, 1), typed(Q.V, input.max_velocity_m_s)));
    } else if (x.kind === 'oil-return') {
      why.push(tr(d.minimum_load_given ? 'oil stays in the riser: %1 at minimum load, %2 needed'
        : 'oil stays in the riser: %1 at full load, %2 needed', figure(Q.V, x.value, 1), figure(Q.V, x.limit, 1)));
    } else if (x.kind === 'pressure') {
      why.push(tr('rated %1, below the %2 design pressure', figure(Q.PG, x.value, 2), figure(Q.PG, x.limit, 2)));
    } else if (x.kind === 'pressure-budget') {
      why.push(tr('pressure drop %1 above the %2 budget', figure(Q.DP, x.value, 1), typed(Q.DP, x.limit)));
    }
  }
  if (why.length) return why.join(tr('; '));
  return c.verdict === 'recommended' ? tr('recommended: the smallest row within every limit')
    : tr('within every limit, larger than needed');
}

// One failed limit alone, to explain the cell it concerns.
export function limitText(d, kind, c, x) {
  return rowVerdictText(d, kind, { ...c, limits: [x] });
}

export function doubleRiserText(d, kind) {
  const x = d.lines[kind].double_riser;
  if (!x || !x.small || !x.large || !x.rest) return '';
  return tr('Double riser: %1 carries the oil up alone at %2 (%3, %4 needed); with %5 beside it the pair carries ' +
    'full load (%6 and %7, %8 % of the flow in the small riser), no more friction per metre than %9, which the ' +
    'rest of the line takes.', tubeLabel(x.small), loadWords(d), figure(Q.V, x.small_velocity_min_load_m_s, 1),
  figure(Q.V, x.small_oil_minimum_velocity_m_s, 1), tubeLabel(x.large), number(Q.V, x.small_velocity_m_s, 1),
  figure(Q.V, x.large_velocity_m_s, 1), fixed(100 * x.small_share, 0), tubeLabel(x.rest));
}

function fixedLossWords(d, kind, loss) {
  const cost = loss.beyond_curve ? tr('more than %1', figure(Q.DT, loss.dt_k, 1)) : figure(Q.DT, loss.dt_k, 2);
  if (loss.uses_up === 'subcooling') {
    const sub = typed(Q.DT, d.circuit.subcooling_k);
    if (loss.components && loss.rise) return tr('The components and the rise alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.', cost, sub);
    if (loss.components) return tr('The components alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.', cost, sub);
    return tr('The rise alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.', cost, sub);
  }
  const budget = typed(Q.DT, d.circuit.lines[kind].budget_k);
  if (loss.components && loss.rise) return tr('The components and the rise alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.', cost, budget);
  if (loss.components) return tr('The components alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.', cost, budget);
  return tr('The rise alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.', cost, budget);
}

export function lineVerdictText(d, kind) {
  const line = d.lines[kind];
  const input = d.circuit.lines[kind];
  const c = line.candidates.find((x) => x.label === line.verdict_row);
  if (!c) return tr('No row of the catalogue to design with.');
  const label = tubeLabel(c.label);
  switch (line.verdict_kind) {
    case 'recommended': {
      let s = supercritical(d, kind)
        ? tr('%1: %2 of the %3 budget, %4 within the %5 ceiling', label, figure(Q.DP, c.dp_kpa, 1),
          typed(Q.DP, input.budget_kpa), figure(Q.V, c.velocity_m_s, 1), typed(Q.V, input.max_velocity_m_s))
        : tr('%1: %2, %3 of the %4 budget, %5 within the %6 ceiling', label, figure(Q.DP, c.dp_kpa, 1),
          figure(Q.DT, c.dt_k, 2), typed(Q.DT, input.budget_k), figure(Q.V, c.velocity_m_s, 1),
          typed(Q.V, input.max_velocity_m_s));
      if (c.oil_return_ok) {
        s += tr('; oil returns up the %1 riser at %2 (%3, %4 needed)', typed(Q.L, input.rise_m), loadWords(d),
          figure(Q.V, c.velocity_min_load_m_s, 1), figure(Q.V, c.oil_minimum_velocity_m_s ?? 0, 1));
      }
      if (c.subcooling_left_k != null) {
        s += tr('; %1 of the %2 subcooling left', figure(Q.DT, c.subcooling_left_k, 2), typed(Q.DT, d.circuit.subcooling_k));
      }
      return s + tr('.');
    }
    case 'no-row-fits': {
      const s = tr('No row of %1 meets every limit: even the largest, %2, fails (%3).',
        catalogueTitle(line.catalogue, line.catalogue_name), label, rowVerdictText(d, kind, c));
      const weak = c.limits.some((x) => x.kind === 'pressure');
      return s + ' ' + (line.fixed_loss ? fixedLossWords(d, kind, line.fixed_loss)
        : weak ? tr('A catalogue of heavier walls or stronger tube would hold the design pressure.')
          : tr('Parallel lines or a catalogue with larger rows would carry the flow.'));
    }
    default: {
      const s = tr('No single row stays within the budget and the ceiling and still carries the oil up the %1 riser ' +
        'at %2: %3, the smallest within the budget (%4) and the ceiling, gives %5 where the oil needs %6.',
      typed(Q.L, input.rise_m), loadWords(d), label, figure(Q.DT, c.dt_k, 2), figure(Q.V, c.velocity_min_load_m_s, 1),
      figure(Q.V, c.oil_minimum_velocity_m_s ?? 0, 1));
      if (line.verdict_kind === 'double-riser') return s + ' ' + doubleRiserText(d, kind);
      let reason;
      switch (line.riser_failure) {
        case 'no-pair-within-ceiling': reason = tr('no pair keeps the friction per metre of %1 within the ceiling', label); break;
        case 'large-share-too-slow': reason = tr("at full load the large riser's share would not carry the oil"); break;
        default: reason = tr('no row carries the oil up alone at %1 within the ceiling', loadWords(d));
      }
      return s + ' ' + tr('No double riser of this catalogue does either: %1.', reason);
    }
  }
}

export function warningText(w) {
  if (w.kind === 'no-minimum-load') {
    return tr('no minimum load given: oil return up the %1 riser is checked at full load only', typed(Q.L, w.value));
  }
  if (w.kind === 'pitch-to-drain-points') {
    return tr("ammonia's oil does not mix with it and is not carried by the gas: pitch the line to drain points and " +
      'drain the oil from the low side');
  }
  return w.kind;
}

// EN 378-2's temperature of a side for an ambient class (design/pressurerating.h);
// a transcritical circuit's receiver warms at standstill as the low side does.
const classTemperatures = { high: { 32: 55, 38: 59, 43: 63 }, low: { 32: 32, 38: 38, 43: 43 }, receiver: { 32: 32, 38: 38, 43: 43 } };
export function classTemperatureC(side, ambientC) {
  return classTemperatures[side][ambientC];
}

// A line's design pressure and where it comes from, as the window's line
// tab and the report say it; `blend` whether the refrigerant is a blend.
export function designPressureText(d, kind, blend) {
  const line = d.lines[kind];
  const high = line.design_pressure_side === 'high';
  // A receiver whose fluid saturates at its class temperature reads as the
  // low side does, whose standstill temperature it shares (reporttext.cpp).
  const receiver = line.design_pressure_side === 'receiver' && line.design_pressure_source !== 'saturation';
  const pressure = figure(Q.PG, line.design_pressure_bar, 2);
  const classT = typed(Q.T, classTemperatureC(line.design_pressure_side, d.ambient_class_c));
  const ambient = typed(Q.T, d.ambient_class_c);
  let source;
  switch (line.design_pressure_source) {
    case 'saturation': {
      const at = typed(Q.T, line.design_pressure_temperature_c);
      if (at === classT) {
        source = tr(blend ? (high ? "the bubble-point pressure at %1, the high side's temperature for an ambient up to %2 (EN 378-2)"
          : "the bubble-point pressure at %1, the low side's temperature for an ambient up to %2 (EN 378-2)")
          : (high ? "the saturation pressure at %1, the high side's temperature for an ambient up to %2 (EN 378-2)"
            : "the saturation pressure at %1, the low side's temperature for an ambient up to %2 (EN 378-2)"), at, ambient);
      } else {
        source = tr(high ? "the saturation pressure at %1, the condensing temperature, above the high side's %2 for an ambient up to %3 (EN 378-2)"
          : "the saturation pressure at %1, the evaporating temperature, above the low side's %2 for an ambient up to %3 (EN 378-2)",
        at, classT, ambient);
      }
      break;
    }
    case 'line': source = tr('as given for this line'); break;
    case 'side': source = receiver ? tr('as given for the receiver side') : high ? tr('as given for the high side') : tr('as given for the low side'); break;
    default:
      source = tr(receiver ? "%1 has no saturation pressure at the receiver side's %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher"
        : high ? "%1 has no saturation pressure at the high side's %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher"
        : "%1 has no saturation pressure at the low side's %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher",
      d.refrigerant, classT, ambient);
  }
  return tr('Design pressure %1: %2; the rows are rated at %3', pressure, source, figure(Q.T, line.rating_temperature_c, 1));
}

export function fittingsText(f) {
  const kinds = [
    ['elbow90_short', '%n short-radius 90° elbow', '%n short-radius 90° elbows'],
    ['elbow90_long', '%n long-radius 90° elbow', '%n long-radius 90° elbows'],
    ['elbow45', '%n 45° elbow', '%n 45° elbows'],
    ['tee_run', '%n tee through the run', '%n tees through the run'],
    ['tee_branch', '%n tee through the branch', '%n tees through the branch'],
    ['ball_valve', '%n ball valve', '%n ball valves'],
    ['globe_valve', '%n globe valve', '%n globe valves'],
    ['check_valve', '%n check valve', '%n check valves'],
    ['sight_glass', '%n sight glass', '%n sight glasses'],
  ];
  const list = [];
  for (const [key, one, many] of kinds) {
    const n = f[key] || 0;
    if (n > 0) list.push(trn(n === 1 ? one : many, n));
  }
  return list.join(tr(', '));
}

export function longDate(date) {
  return new Intl.DateTimeFormat(reader.lang === 'ru' ? 'ru-RU' : 'en-GB', { day: 'numeric', month: 'long', year: 'numeric' }).format(date);
}
