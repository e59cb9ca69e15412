// The page in a real browser (the system's Chromium, headless), against the
// native command-line tools on the same circuit files.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { root, site, serve, launch, openDesigner } from './harness.mjs';

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const bin = process.env.LIRVO_NATIVE_BIN || path.join(root, 'build/cli');
const circuitsDir = path.join(path.dirname(new URL(import.meta.url).pathname), 'circuits');
const circuits = fs.readdirSync(circuitsDir).filter((f) => f.endsWith('.json')).sort()
  .map((f) => ({ name: f, file: path.join(circuitsDir, f), text: fs.readFileSync(path.join(circuitsDir, f), 'utf8') }));
const native = (file) => JSON.parse(execFileSync(path.join(bin, 'lirvo-design'), ['--json', '--all-sizes', file], { encoding: 'utf8' }));
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'lirvo-web-'));

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// Same shape, same strings, numbers within 1e-9 relative (libm's last bits
// differ between WebAssembly and the native build). A temperature loss is
// the difference of two saturation temperatures, each found by iteration to
// about a microkelvin, so a small loss (or one at the end of a blend's dew
// line) keeps only that absolute agreement: 1e-6 K.
function sameFigures(a, b, where = '', kelvinLoss = false) {
  if (typeof a === 'number' && typeof b === 'number') {
    const scale = Math.max(Math.abs(a), Math.abs(b));
    const ok = Math.abs(a - b) <= 1e-9 * scale || Math.abs(a - b) < 1e-12 || (kelvinLoss && Math.abs(a - b) <= 1e-6);
    assert.ok(ok, `${where}: ${a} != ${b}`);
    return;
  }
  if (Array.isArray(a) || (a && typeof a === 'object')) {
    assert.ok(b && typeof b === 'object', `${where}: ${JSON.stringify(b)} is not an object or array`);
    assert.deepEqual(Object.keys(a).sort(), Object.keys(b).sort(), `${where}: keys`);
    const lossLimit = a.unit === 'K' && 'beyond_curve' in a;
    for (const k of Object.keys(a)) sameFigures(a[k], b[k], `${where}.${k}`, k === 'dt_k' || (lossLimit && k === 'value'));
    return;
  }
  assert.equal(a, b, where);
}

// A figure as shown, read back: "≥ 5.16" -> 5.16, with the decimals it had.
function shownValue(text) {
  const t = text.replace('≥', '').replace(/\s/g, '').replace(',', '.').replace('✗', '');
  const decimals = (t.split('.')[1] || '').length;
  return { value: Number(t), half: 0.5 * 10 ** -decimals };
}
function closeTo(text, value, what) {
  const s = shownValue(text);
  assert.ok(Number.isFinite(s.value), `${what}: "${text}" is not a number`);
  assert.ok(Math.abs(s.value - value) <= s.half * (1 + 1e-9) + 1e-12, `${what}: shown ${text}, native ${value}`);
}

const lineKinds = ['suction', 'discharge', 'liquid'];
// A transcritical circuit's lines, in the order lirvo-design lists them.
const transcriticalKinds = ['suction', 'discharge', 'gas_cooler_outlet', 'liquid', 'flash_gas'];
const transcritical = (c) => (c.circuit || c).gas_cooler_bar != null;
const linesOf = (c) => (transcritical(c) ? transcriticalKinds : lineKinds);
// Above the critical pressure: budgeted in kPa.
const supercritical = (c, kind) => transcritical(c) && (kind === 'discharge' || kind === 'gas_cooler_outlet');

async function settle(page) {
  await page.waitForFunction(() => window.lirvo && window.lirvo.idle());
}

// Types a circuit into the form as a user would: choices picked, numbers
// typed over what was there, in the labelled fields.
async function typeCircuit(page, c) {
  const box = (scope, name) => scope.getByRole('textbox', { name, exact: true });
  const form = page.locator('#inputs');
  await form.getByLabel('Refrigerant:', { exact: true }).selectOption(c.refrigerant);
  const mode = form.getByRole('checkbox', { name: 'Transcritical (gas cooler)' });
  assert.equal(await mode.isEnabled(), c.refrigerant === 'R744', `${c.refrigerant}: the check box is for R744 alone`);
  if (c.refrigerant === 'R744') await mode.setChecked(transcritical(c));
  await box(form, 'Evaporating temperature, °C:').fill(String(c.evaporating_c));
  if (transcritical(c)) {
    assert.equal(await form.getByRole('textbox', { name: 'Condensing temperature, °C:' }).count(), 0, 'the condensing temperature is put away');
    await box(form, 'Gas cooler pressure (absolute), bar:').fill(String(c.gas_cooler_bar));
    await box(form, 'Gas cooler outlet temperature, °C:').fill(String(c.gas_cooler_outlet_c));
    await box(form, 'Receiver pressure (absolute), bar:').fill(String(c.receiver_bar));
  } else {
    await box(form, 'Condensing temperature, °C:').fill(String(c.condensing_c));
  }
  await box(form, 'Superheat, K:').fill(String(c.superheat_k));
  await box(form, 'Subcooling, K:').fill(String(c.subcooling_k));
  if (c.capacity_kw != null) {
    await form.getByRole('radio', { name: 'Cooling capacity, kW:' }).check();
    await box(form, 'Cooling capacity, kW:').fill(String(c.capacity_kw));
  } else {
    await form.getByRole('radio', { name: 'Mass flow, kg/h:' }).check();
    await box(form, 'Mass flow, kg/h:').fill(String(c.mass_flow_kg_h));
  }
  const minimum = form.getByLabel('Minimum load:', { exact: true });
  if (c.minimum_capacity_kw != null) {
    await minimum.selectOption({ label: 'kW' });
    await box(form, 'Minimum load, in the unit chosen beside it').fill(String(c.minimum_capacity_kw));
  } else if (c.minimum_capacity_percent != null) {
    await minimum.selectOption({ label: '% of full load' });
    await box(form, 'Minimum load, in the unit chosen beside it').fill(String(c.minimum_capacity_percent));
  } else {
    await minimum.selectOption({ label: 'at full load' });
  }
  if (c.discharge_c != null) {
    await form.getByRole('radio', { name: 'Discharge temperature, °C:' }).check();
    await box(form, 'Discharge temperature, °C:').fill(String(c.discharge_c));
  } else {
    await form.getByRole('radio', { name: 'Isentropic efficiency:' }).check();
    await box(form, 'Isentropic efficiency:').fill(String(c.isentropic_efficiency));
  }
  const typedPressure = (v) => (v == null ? '' : String(v));
  await form.getByLabel('Ambient class (EN 378-2):', { exact: true }).selectOption(String(c.ambient_class_c));
  await box(form, 'Design pressure, high side, bar g:').fill(typedPressure(c.design_pressure_high_bar_g));
  await box(form, 'Design pressure, low side, bar g:').fill(typedPressure(c.design_pressure_low_bar_g));
  if (transcritical(c)) await box(form, 'Design pressure, receiver side, bar g:').fill(typedPressure(c.design_pressure_receiver_bar_g));
  else assert.equal(await form.getByRole('textbox', { name: 'Design pressure, receiver side, bar g:' }).count(), 0, 'no receiver side');
  const fittingLabels = {
    elbow90_short: '90° elbows, short radius:', elbow90_long: '90° elbows, long radius:', elbow45: '45° elbows:',
    tee_run: 'Tees, through the run:', tee_branch: 'Tees, through the branch:', ball_valve: 'Ball valves:',
    globe_valve: 'Globe valves:', check_valve: 'Check valves:', sight_glass: 'Sight glasses:',
  };
  for (const kind of linesOf(c)) {
    const l = c.lines[kind];
    const panel = page.locator(`#line-${kind}`);
    await panel.getByLabel('Catalogue:', { exact: true }).selectOption(l.catalogue);
    await box(panel, 'Length, m:').fill(String(l.length_m));
    await box(panel, 'Rise, m:').fill(String(l.rise_m));
    await box(panel, 'Extra equivalent length, m:').fill(String(l.extra_length_m));
    await box(panel, 'Components, kPa:').fill(l.components_kpa.join('; '));
    if (supercritical(c, kind)) {
      assert.equal(await panel.getByRole('textbox', { name: 'Budget ΔT, K:' }).count(), 0, `${kind}: no budget in K`);
      await box(panel, 'Budget Δp, kPa:').fill(String(l.budget_kpa));
    } else {
      await box(panel, 'Budget ΔT, K:').fill(String(l.budget_k));
    }
    await box(panel, 'Velocity ceiling, m/s:').fill(String(l.max_velocity_m_s));
    for (const [key, label] of Object.entries(fittingLabels)) await box(panel, label).fill(String(l.fittings[key]));
    await box(panel, 'Design pressure, bar g:').fill(typedPressure(l.design_pressure_bar_g));
  }
  await settle(page);
}

const formCircuit = async (page) => JSON.parse(await page.evaluate(() => window.lirvo.circuitText()));
const shownSizes = (page) => page.evaluate(() => [...document.querySelectorAll('.line-result')].map((s) => s.dataset.recommended));

test('the engine in the browser answers as the native tools do', async () => {
  const { page, context, errors } = await openDesigner(browser, server.url);
  for (const c of circuits) {
    const web = JSON.parse(await page.evaluate((t) => window.lirvo.design(t), c.text));
    sameFigures(web, native(c.file), c.name);
  }
  for (const [fluid, n1, v1, n2, v2] of [['R134a', 't', '-10', 'q', '1'], ['R410A', 'p', '10', 't', '40'], ['R717', 't', '20', 'q', '0']]) {
    const web = await page.evaluate((a) => window.lirvo.props(...a), [fluid, n1, v1, n2, v2]);
    const cli = JSON.parse(execFileSync(path.join(bin, 'lirvo-props'), [fluid, `--${n1}`, v1, `--${n2}`, v2, '--json'], { encoding: 'utf8' }));
    sameFigures(web, cli, `props ${fluid}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('each circuit typed into the page shows the native recommendation and figures', async () => {
  const { page, context, errors } = await openDesigner(browser, server.url);
  for (const c of circuits) {
    const circuit = JSON.parse(c.text);
    await typeCircuit(page, circuit);
    sameFigures(await formCircuit(page), circuit, `${c.name} as typed`);
    const d = native(c.file);
    assert.equal(await page.locator('#results').getAttribute('class'), null, `${c.name}: results are current`);
    assert.deepEqual(await shownSizes(page), linesOf(d).map((k) => d.lines[k].recommended || ''), c.name);
    for (const kind of linesOf(d)) {
      const line = d.lines[kind];
      const section = page.locator(`#result-${kind}`);
      // The words: the page makes them from the design's data as the
      // window does; the command line makes its own from the same data.
      const words = (await section.locator('.verdict').textContent()).replace(/\u00a0/g, ' ');
      assert.equal(words, line.verdict.replace(/\u00a0/g, ' '), `${c.name} ${kind} verdict`);
      const pressure = (await section.locator('.design-pressure').textContent()).replace(/\u00a0/g, ' ');
      assert.equal(pressure, line.design_pressure_text, `${c.name} ${kind} design pressure`);
      const warnings = (await section.locator('.warning').allTextContents()).map((w) => w.replace(/\u00a0/g, ' '));
      assert.deepEqual(warnings, line.warnings.map((w) => `Warning: ${w[0].toUpperCase()}${w.slice(1)}`), `${c.name} ${kind} warnings`);
      // Every row shown: its rating, and the cell marked and explained
      // exactly when the row fails the design pressure.
      const heads = await section.locator('thead th').allTextContents();
      const mawpColumn = heads.findIndex((h) => h.startsWith('MAWP'));
      assert.ok(heads[mawpColumn].endsWith('bar g'), `${c.name} ${kind}: ${heads[mawpColumn]}`);
      // A supercritical line's Δp against its budget in kPa, no ΔT.
      const dropColumn = heads.findIndex((h) => h.startsWith('Δp'));
      assert.equal(heads.some((h) => h.startsWith('ΔT')), !supercritical(d, kind), `${c.name} ${kind}: ΔT column`);
      for (const shownRow of await section.locator('tbody tr').all()) {
        const label = await shownRow.getAttribute('data-label');
        const x = line.candidates.find((y) => y.label === label);
        const over = x.limits.find((l) => l.kind === 'pressure-budget');
        const drop = shownRow.locator('th, td').nth(dropColumn);
        assert.equal(/failing/.test(await drop.getAttribute('class')), Boolean(over), `${c.name} ${kind} ${x.label} Δp marked`);
        if (over) {
          // The cell explains the limit as lirvo-design words it.
          assert.equal((await drop.getAttribute('title')).replace(/\u00a0/g, ' '),
            x.verdict_text.split('; ').find((w) => w.startsWith('pressure drop ')), `${c.name} ${kind} ${x.label}`);
        }
        const cell = shownRow.locator('th, td').nth(mawpColumn);
        closeTo(await cell.textContent(), x.mawp_bar, `${c.name} ${kind} ${x.label} MAWP`);
        const failing = x.limits.find((l) => l.kind === 'pressure');
        assert.equal(/failing/.test(await cell.getAttribute('class')), Boolean(failing), `${c.name} ${kind} ${x.label} MAWP marked`);
        if (failing) {
          assert.equal((await cell.getAttribute('title')).replace(/\u00a0/g, ' '),
            `rated ${x.mawp_bar.toFixed(2)} bar g, below the ${line.design_pressure_bar.toFixed(2)} bar g design pressure`);
        }
      }
      const r = line.candidates.find((x) => x.recommended);
      if (!r) continue;
      const row = section.locator('tr.recommended');
      const cells = await row.locator('th, td').allTextContents();
      const cell = (head) => cells[heads.findIndex((h) => h.startsWith(head))];
      assert.ok(cells[0].includes(r.label), `${c.name} ${kind}: ${cells[0]}`);
      closeTo(cell('v full load'), r.velocity_m_s, `${c.name} ${kind} velocity`);
      closeTo(cell('Δp'), r.dp_kpa, `${c.name} ${kind} Δp`);
      if (!supercritical(d, kind)) closeTo(cell('ΔT'), r.dt_k, `${c.name} ${kind} ΔT`);
      closeTo(cell('ID'), r.id_mm, `${c.name} ${kind} ID`);
    }
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('a bad field keeps the last result greyed and says why', async () => {
  const { page, context } = await openDesigner(browser, server.url);
  const before = await shownSizes(page);
  const evaporating = page.getByRole('textbox', { name: 'Evaporating temperature, °C:', exact: true });
  await evaporating.fill('-1o');
  await settle(page);
  assert.equal(await evaporating.getAttribute('aria-invalid'), 'true');
  assert.match(await page.locator('#f-evaporating_c-error').textContent(), /“-1o” is not a number/);
  assert.match(await page.locator('#results').getAttribute('class'), /stale/);
  assert.match(await page.locator('#status').textContent(), /not up to date/);
  assert.deepEqual(await shownSizes(page), before);
  await evaporating.fill('-10');
  // Out of the field's range, as the window says it.
  const capacity = page.getByRole('textbox', { name: 'Cooling capacity, kW:', exact: true });
  await capacity.fill('-3');
  await settle(page);
  assert.equal(await capacity.getAttribute('aria-invalid'), 'true');
  assert.equal(await page.locator('#f-capacity_kw-error').textContent(), 'Must be from 0.01 to 100000 kW.');
  assert.equal(await evaporating.getAttribute('aria-invalid'), null);
  assert.deepEqual(await shownSizes(page), before);
  // A value the engine's reader refuses: its message lands on the field
  // its path names.
  await capacity.fill('20');
  const elbows = page.locator('#line-suction').getByRole('textbox', { name: '45° elbows:', exact: true });
  await elbows.fill('1.5');
  await settle(page);
  assert.equal(await elbows.getAttribute('aria-invalid'), 'true');
  assert.match(await page.locator('#line-suction .invalid .field-error').textContent(), /expected a non-negative integer, got 1\.5/);
  assert.match(await page.locator('#status').textContent(), /45° elbows: expected a non-negative integer/);
  assert.deepEqual(await shownSizes(page), before);
  await elbows.fill('0');
  // A design the library refuses (the condensing below the evaporating).
  await capacity.fill('20');
  const condensing = page.getByRole('textbox', { name: 'Condensing temperature, °C:', exact: true });
  await condensing.fill('-30');
  await settle(page);
  assert.equal(await condensing.getAttribute('aria-invalid'), 'true');
  assert.match(await page.locator('#results').getAttribute('class'), /stale/);
  await condensing.fill('30');
  await settle(page);
  assert.equal(await page.locator('#results').getAttribute('class'), null);
  assert.equal(await page.locator('[aria-invalid]').count(), 0);
  // A design pressure below what its side runs at: the engine's reader
  // refuses it, and the field it was typed in says why.
  for (const [field, name] of [['#f-design_pressure_high_bar_g', 'Design pressure, high side, bar g'],
    ['#f-lines-liquid-design_pressure_bar_g', 'Design pressure, bar g']]) {
    await page.locator(field).fill('5');
    await settle(page);
    assert.equal(await page.locator(field).getAttribute('aria-invalid'), 'true', field);
    const why = "expected a design pressure at or above the high side's operating pressure (6.69 bar g), got 5";
    assert.equal(await page.locator(field + '-error').textContent(), why);
    assert.equal(await page.locator('#status').textContent(), `The design is not up to date: ${name}: ${why}`);
    assert.match(await page.locator('#results').getAttribute('class'), /stale/);
    await page.locator(field).fill('');
    await settle(page);
    assert.equal(await page.locator('#results').getAttribute('class'), null);
  }
  // Above the range the window admits.
  await page.locator('#f-design_pressure_low_bar_g').fill('1001');
  await settle(page);
  assert.equal(await page.locator('#f-design_pressure_low_bar_g-error').textContent(), 'Must be above 0 and at most 1000 bar g.');
  await context.close();
});

test('a broken file shows where it is wrong and leaves the circuit as it was', async () => {
  const { page, context } = await openDesigner(browser, server.url);
  const c = circuits.find((x) => x.name.startsWith('r448a'));
  await page.locator('#open-file').setInputFiles(c.file);
  await settle(page);
  const was = await formCircuit(page);
  sameFigures(was, JSON.parse(c.text), 'opened');
  const broken = c.text.replace('"elbow90_long": 4', '"elbow90_long": -2');
  const file = path.join(tmp, 'broken.json');
  fs.writeFileSync(file, broken);
  await page.locator('#open-file').setInputFiles(file);
  await settle(page);
  const line = broken.split('\n').findIndex((l) => l.includes('"elbow90_long": -2')) + 1;
  const message = await page.locator('#file-message').textContent();
  assert.match(message, new RegExp(`broken\\.json:${line}:\\d+: lines\\.suction\\.fittings\\.elbow90_long: expected a non-negative integer, got -2`));
  assert.match(message, /the circuit on screen is unchanged/);
  fs.writeFileSync(file, '{"format": "lirvo-circuit", "version": 1,');
  await page.locator('#open-file').setInputFiles(file);
  await settle(page);
  assert.match(await page.locator('#file-message').textContent(), /broken\.json:1:\d+/);
  assert.deepEqual(await formCircuit(page), was);
  // A plant file with a fault in its tree, located as lirvo-design locates it.
  const plant = execFileSync(path.join(bin, 'lirvo-design'), ['--example-plant', 'supermarket'], { encoding: 'utf8' });
  const faulty = plant.replace('"to": "s-floor"', '"to": "s-nowhere"');
  fs.writeFileSync(path.join(tmp, 'plant.json'), faulty);
  await page.locator('#open-file').setInputFiles(path.join(tmp, 'plant.json'));
  await settle(page);
  const at = faulty.split('\n').findIndex((l) => l.includes('s-nowhere')) + 1;
  assert.match(await page.locator('#file-message').textContent(), new RegExp(`plant\\.json:${at}:\\d+: segments\\[\\d+\\]\\.to: "s-nowhere" names no segment`));
  assert.equal(await page.locator('#inputs').isHidden(), false);
  assert.deepEqual(await formCircuit(page), was);
  await context.close();
});

test('a saved file round-trips every input and opens in lirvo-design', async () => {
  const { page, context } = await openDesigner(browser, server.url);
  for (const c of circuits.filter((x) => /r407c|r454b|r744|r410a-copper/.test(x.name))) {
    const circuit = JSON.parse(c.text);
    await typeCircuit(page, circuit);
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Save' }).click()]);
    const saved = path.join(tmp, 'saved-' + c.name);
    await download.saveAs(saved);
    sameFigures(JSON.parse(fs.readFileSync(saved, 'utf8')), circuit, `${c.name} saved`);
    sameFigures(native(saved), native(c.file), `${c.name} designed from the saved file`);
    const fresh = await openDesigner(browser, server.url);
    await fresh.page.locator('#open-file').setInputFiles(saved);
    await settle(fresh.page);
    sameFigures(await formCircuit(fresh.page), circuit, `${c.name} opened again`);
    await fresh.context.close();
  }
  await context.close();
});

test('the address carries the circuit to a fresh page', async () => {
  const { page, context } = await openDesigner(browser, server.url);
  const c = circuits.find((x) => x.name.startsWith('r717'));
  await page.evaluate(([n, t]) => window.lirvo.openText(n, t), [c.name, c.text]);
  await settle(page);
  const link = page.url();
  assert.match(link, /#circuit=/);
  const fresh = await openDesigner(browser, link);
  await settle(fresh.page);
  sameFigures(await formCircuit(fresh.page), JSON.parse(c.text), 'from the link');
  assert.deepEqual(await shownSizes(fresh.page), await shownSizes(page));
  await fresh.context.close();
  // Local storage keeps it across a reload of the bare address.
  await page.goto(server.url);
  await page.waitForSelector('body[data-designed]');
  await settle(page);
  sameFigures(await formCircuit(page), JSON.parse(c.text), 'after a reload');
  // A link pasted over the address of the open page.
  const other = circuits.find((x) => x.name.startsWith('r744'));
  const fragment = '#circuit=' + Buffer.from(JSON.stringify(JSON.parse(other.text))).toString('base64url');
  await page.evaluate((f) => { location.hash = f; }, fragment);
  await page.waitForFunction(() => JSON.parse(window.lirvo.circuitText()).refrigerant === 'R744');
  await settle(page);
  sameFigures(await formCircuit(page), JSON.parse(other.text), 'from a pasted link');
  await context.close();
});

test('the printed report holds every line\'s recommended size', async () => {
  const { page, context } = await openDesigner(browser, server.url);
  for (const c of circuits.filter((x) => /example|r410a|r448a|transcritical/.test(x.name))) {
    await page.evaluate(([n, t]) => window.lirvo.openText(n, t), [c.name, c.text]);
    await settle(page);
    const pdf = path.join(tmp, c.name + '.pdf');
    await page.pdf({ path: pdf, format: 'A4' });
    const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    const d = native(c.file);
    for (const kind of linesOf(d)) {
      const line = d.lines[kind];
      const size = line.recommended ? `Recommended: ${line.recommended}`
        : line.double_riser ? `Double riser: ${line.double_riser.small} + ${line.double_riser.large}` : 'No size meets every limit';
      assert.ok(text.includes(size), `${c.name} ${kind}: "${size}" not in the report`);
      // Each line page states its design pressure and where it comes from.
      const ps = `Design pressure (PS)`;
      assert.ok(text.includes(ps), `${c.name} ${kind}: no "${ps}"`);
      const source = line.design_pressure_text.split(': ')[1].split(' ').slice(0, 4).join(' ');
      assert.ok(text.replace(/\s+/g, ' ').includes(source), `${c.name} ${kind}: "${source}" not in the report`);
    }
    assert.ok(/MAWP\s/.test(text), `${c.name}: no MAWP column`);
    for (const section of ['Summary', 'Circuit', 'States at the line inlets', 'How to read the line pages', 'Candidate sizes']) {
      assert.ok(text.includes(section), `${c.name}: no ${section}`);
    }
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }))[1]);
    assert.ok(pages >= 4, `${c.name}: ${pages} pages`);
    assert.ok(text.includes(`Page ${pages} of ${pages}`), `${c.name}: no page numbers`);
    assert.equal(text.split('Lirvo · Refrigerant line design').length - 1, pages, `${c.name}: the running head`);
  }
  await context.close();
});

test('the CSV export holds every candidate of every line', async () => {
  const { page, context } = await openDesigner(browser, server.url);
  const c = circuits.find((x) => x.name.startsWith('r410a-copper'));
  await page.evaluate(([n, t]) => window.lirvo.openText(n, t), [c.name, c.text]);
  await settle(page);
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export CSV…' }).click()]);
  const file = path.join(tmp, 'tables.csv');
  await download.saveAs(file);
  const rows = fs.readFileSync(file, 'utf8').replace(/^\ufeff/, '').trim().split('\r\n');
  const d = native(c.file);
  assert.equal(rows.length, lineKinds.reduce((n, k) => n + 1 + d.lines[k].candidates.length, 0));
  // The fields of a record: quoted where they hold the separator.
  const fields = (record) => [...record.matchAll(/("(?:[^"]|"")*"|[^,]*)(,|$)/g)].slice(0, -1)
    .map((m) => m[1].replace(/^"|"$/g, '').replace(/""/g, '"'));
  let i = 0;
  for (const kind of lineKinds) {
    const line = d.lines[kind];
    const head = fields(rows[i++]);
    const column = (name) => head.indexOf(name);
    assert.ok(column('MAWP, bar g') > 0 && column('Design pressure (bar g)') > 0, head.join(' | '));
    for (const x of line.candidates) {
      const f = fields(rows[i++]);
      assert.equal(f[0], kind[0].toUpperCase() + kind.slice(1));
      assert.equal(f[1], x.label);
      closeTo(f[column('MAWP, bar g')], x.mawp_bar, `${kind} ${x.label} MAWP`);
      closeTo(f[column('Design pressure (bar g)')], line.design_pressure_bar, `${kind} ${x.label} PS`);
      const verdict = { recommended: 'Recommended', passes: 'Passes', 'below-design-pressure': 'Below design pressure' }[x.verdict];
      if (verdict) assert.equal(f[column('Verdict')], verdict, `${kind} ${x.label}`);
      assert.equal(f[f.length - 1], x.verdict_text.replace(/\u00a0/g, ' '), `${kind} ${x.label} in words`);
    }
  }
  await context.close();
});

test('Russian and IP units: the window\'s words, decimal commas, converted fields', async () => {
  // The window's words for a range, from its Russian translation.
  const ts = fs.readFileSync(path.join(root, 'ui/designer/translations/lirvo-designer_ru.ts'), 'utf8');
  const word = (source) => /<translation>([^<]*)<\/translation>/.exec(ts.slice(ts.indexOf(`<source>${source}</source>`)))[1];
  const tr_ru_range = word('Must be %1.').replace('%1', word('%1 %2').replace('%1', word('from %1 to %2').replace('%1', '0').replace('%2', '60')).replace('%2', 'К'));
  const { page, context } = await openDesigner(browser, server.url, { locale: 'ru-RU' });
  assert.equal(await page.getAttribute('html', 'lang'), 'ru');
  assert.match(await page.locator('#status').textContent(), /^Всасывание 42 × 1,5 · нагнетание 28 × 1,2 · жидкость 22 × 1,2$/);
  assert.match(await page.locator('#result-suction .head').textContent(), /Δp 5,27\sкПа/);
  await page.locator('#f-superheat_k').fill('70');
  await settle(page);
  assert.equal(await page.locator('#f-superheat_k-error').textContent(), tr_ru_range);
  await page.locator('#f-superheat_k').fill('8');
  await page.locator('#units').selectOption('ip');
  await settle(page);
  assert.equal(await page.locator('#f-evaporating_c').inputValue(), '14');
  assert.match(await page.locator('#f-evaporating_c-label').textContent(), /°F/);
  // A value typed in °F is stored in °C.
  await page.locator('#f-evaporating_c').fill('5');
  await settle(page);
  const c = await formCircuit(page);
  assert.ok(Math.abs(c.evaporating_c - -15) < 1e-12, String(c.evaporating_c));
  await page.locator('#lang').selectOption('en');
  assert.match(await page.locator('#f-evaporating_c-label').textContent(), /^Evaporating temperature, °F:$/);
  await context.close();
});

// The window's Russian for an English text, from either of its translation files.
function russian(source) {
  const escape = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/'/g, '&apos;').replace(/"/g, '&quot;');
  for (const file of ['lirvo-designer-report_ru.ts', 'lirvo-designer_ru.ts']) {
    const ts = fs.readFileSync(path.join(root, 'ui/designer/translations', file), 'utf8');
    const at = ts.indexOf(`<source>${escape(source)}</source>`);
    if (at < 0) continue;
    const m = /<translation>([^<]*)<\/translation>/.exec(ts.slice(at));
    if (m) return m[1].replace(/&apos;/g, "'").replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
  }
  throw new Error(`no Russian for "${source}"`);
}

test('pressure ratings in Russian and in IP units', async () => {
  const c = circuits.find((x) => x.name.startsWith('r410a-copper'));
  const d = native(c.file);
  const { page, context } = await openDesigner(browser, server.url, { lang: 'ru' });
  await page.evaluate(([n, t]) => window.lirvo.openText(n, t), [c.name, c.text]);
  await settle(page);
  const text = async (sel) => (await page.locator(sel).textContent()).replace(/\u00a0/g, ' ');
  assert.equal(await text('#f-design_pressure_high_bar_g-label'), russian('Design pressure, high side, %1:').replace('%1', russian('bar g')));
  assert.equal(await page.locator('#f-design_pressure_high_bar_g').getAttribute('placeholder'), russian('from the ambient class'));
  assert.equal(await page.locator('#f-lines-suction-design_pressure_bar_g').getAttribute('placeholder'), russian("the side's"));
  assert.equal(await page.locator('#f-ambient_class_c option:checked').textContent(), russian('ambient up to %1').replace('%1', '43\u00a0°C'));
  // The liquid line: every row below the typed 46 bar g.
  assert.ok((await text('#result-liquid-verdict')).endsWith(russian('A catalogue of heavier walls or stronger tube would hold the design pressure.')));
  const ps = d.lines.liquid.design_pressure_bar.toFixed(2).replace('.', ',');
  assert.equal(await text('#result-liquid-pressure'), russian('Design pressure %1: %2; the rows are rated at %3')
    .replace('%1', `${ps} ${russian('bar g')}`).replace('%2', russian('as given for this line'))
    .replace('%3', `${d.lines.liquid.rating_temperature_c.toFixed(1).replace('.', ',')} °C`));
  assert.ok((await page.locator('#table-liquid tbody').textContent()).includes(russian('Below design pressure')));
  const failing = page.locator('#table-discharge tr[data-label="28 × 1.2"] td.failing');
  assert.match(await failing.getAttribute('title'), new RegExp(russian('rated %1, below the %2 design pressure').split('%1')[0]));
  // IP: gauge pressures in psig, the typed ones converted.
  await page.locator('#lang').selectOption('en');
  await page.locator('#units').selectOption('ip');
  await settle(page);
  assert.equal(await text('#f-design_pressure_low_bar_g-label'), 'Design pressure, low side, psig:');
  assert.equal(await page.locator('#f-design_pressure_low_bar_g').inputValue(), '413.358');
  assert.equal(await page.locator('#f-lines-liquid-design_pressure_bar_g').inputValue(), '667.174');
  assert.ok((await page.locator('#table-discharge thead').textContent()).includes('MAWPpsig'));
  assert.match(await text('#result-liquid-pressure'), /^Design pressure 667\.2 psig: as given for this line; the rows are rated at 145\.4 °F$/);
  const c2 = await formCircuit(page);
  assert.ok(Math.abs(c2.design_pressure_low_bar_g - 28.5) < 1e-9, String(c2.design_pressure_low_bar_g));
  await context.close();
});

test('ammonia\'s drain-point warning in English and Russian', async () => {
  const c = circuits.find((x) => x.name.startsWith('r717'));
  const d = native(c.file);
  assert.ok(lineKinds.some((kind) => d.lines[kind].warning_kinds.length), 'no line of the ammonia circuit warns');
  for (const lang of ['en', 'ru']) {
    const { page, context } = await openDesigner(browser, server.url, { lang });
    await page.evaluate(([n, t]) => window.lirvo.openText(n, t), [c.name, c.text]);
    await settle(page);
    for (const kind of lineKinds) {
      const shown = (await page.locator(`#result-${kind} .warning`).allTextContents()).map((w) => w.replace(/\u00a0/g, ' '));
      const expected = d.lines[kind].warning_kinds.map((w) => {
        assert.equal(w.kind, 'pitch-to-drain-points');
        const words = "ammonia's oil does not mix with it and is not carried by the gas: pitch the line to drain points and drain the oil from the low side";
        const said = lang === 'ru' ? russian(words) : words;
        return `${lang === 'ru' ? russian('Warning:') : 'Warning:'} ${said[0].toUpperCase()}${said.slice(1)}`;
      });
      assert.deepEqual(shown, expected, `${lang} ${kind}`);
    }
    await context.close();
  }
});

test('a plant file opens designed as lirvo-design designs it, in English and Russian, and saves back unchanged', async () => {
  const norm = (t) => t.replace(/\u00a0/g, ' ');
  const capital = (t) => t[0].toUpperCase() + t.slice(1);
  for (const example of ['supermarket', 'ammonia', 'booster']) {
    const text = execFileSync(path.join(bin, 'lirvo-design'), ['--example-plant', example], { encoding: 'utf8' });
    const file = path.join(tmp, `${example}.json`);
    fs.writeFileSync(file, text);
    const d = native(file);
    assert.equal(d.format, 'lirvo-plant-design');
    const { page, context, errors } = await openDesigner(browser, server.url);
    sameFigures(JSON.parse(await page.evaluate((t) => window.lirvo.design(t), text)), d, `${example} in the engine`);
    await page.locator('#open-file').setInputFiles(file);
    await page.waitForSelector('body[data-designed="plant"]');
    await settle(page);
    assert.equal(await page.locator('#inputs').isHidden(), true, `${example}: the circuit form is put away`);
    assert.equal(await page.locator('#status').textContent(),
      `Plant ${d.refrigerant}: ${d.loads.length} loads, ${d.segments.length} segments; critical load ${d.critical_load}`);
    assert.equal(await page.locator('#plant-facts dd').last().textContent(), d.critical_load);
    for (const s of d.segments) {
      const row = page.locator(`#segments-${s.kind} tr[data-segment="${s.id}"]`);
      assert.equal(await row.getAttribute('data-recommended'), s.recommended ?? '', `${example} ${s.id}`);
      const cells = await row.locator('th, td').allTextContents();
      const c = s.candidates.find((x) => x.label === s.chosen);
      assert.equal(cells[0], s.id);
      assert.equal(cells[1], s.to);
      closeTo(cells[3], s.mass_flow_kg_h, `${example} ${s.id} flow`);
      assert.ok(cells[4].startsWith(s.chosen), `${example} ${s.id}: ${cells[4]}`);
      closeTo(cells[5], c.velocity_m_s, `${example} ${s.id} v`);
      closeTo(cells[6], c.dp_kpa, `${example} ${s.id} Δp`);
      const supercritical = d.plant.gas_cooler_bar != null && ['discharge', 'gas-cooler-outlet'].includes(s.kind);
      if (supercritical) assert.equal(cells[7], '–', `${example} ${s.id} ΔT`);
      else if (!['pumped-liquid', 'condenser-drain'].includes(s.kind)) closeTo(cells[7], c.dt_k, `${example} ${s.id} ΔT`);
      closeTo(cells[8], c.mawp_bar, `${example} ${s.id} MAWP`);
      assert.equal(norm(cells[9]).replace(/ ✗$/, ''), capital(s.verdict.text), `${example} ${s.id} verdict`);
    }
    for (const kind of new Set(d.paths.map((p) => p.kind))) {
      const paths = d.paths.filter((p) => p.kind === kind);
      const rows = page.locator(`#paths-${kind} tbody tr`);
      assert.equal(await rows.count(), paths.length);
      for (const [i, p] of paths.entries()) {
        const row = rows.nth(i);
        assert.equal(await row.getAttribute('data-load'), p.id);
        assert.equal(await row.getAttribute('data-critical'), p.critical ? 'true' : null, `${example} ${kind} ${p.id} critical`);
        const cells = await row.locator('th, td').allTextContents();
        closeTo(cells[1], p.dp_kpa, `${example} ${kind} ${p.id} Δp`);
        if (p.dt_k === null && kind !== 'pumped-liquid') assert.equal(cells[2], '–', `${example} ${kind} ${p.id} loss`);
        else closeTo(cells[2], kind === 'pumped-liquid' ? p.pump_head_kpa : p.dt_k, `${example} ${kind} ${p.id} loss`);
        assert.equal(cells[3], p.path.join(' → '));
      }
      const line = d.lines.find((l) => l.kind === kind);
      assert.ok((await page.locator(`#critical-${kind}`).textContent()).startsWith(`Critical path: ${line.critical_load || 'the line'}, `));
    }
    const findings = (await page.locator('#plant-findings li').allTextContents()).map(norm);
    assert.deepEqual(findings, d.findings.map((x) => capital(norm(x.text))), `${example} findings`);
    // Saved back byte for byte: the page does not edit a plant.
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Save' }).click()]);
    const saved = path.join(tmp, `saved-${example}.json`);
    await download.saveAs(saved);
    assert.equal(fs.readFileSync(saved, 'utf8'), text);
    // The CSV: a record per segment, its tube and verdict as on the page.
    const [csv] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export CSV…' }).click()]);
    const csvFile = path.join(tmp, `${example}.csv`);
    await csv.saveAs(csvFile);
    const records = fs.readFileSync(csvFile, 'utf8').replace(/^\ufeff/, '').trim().split('\r\n').slice(1)
      .map((r) => [...r.matchAll(/("(?:[^"]|"")*"|[^,]*)(,|$)/g)].slice(0, -1).map((m) => m[1].replace(/^"|"$/g, '').replace(/""/g, '"')));
    assert.equal(records.length, d.segments.length);
    for (const s of d.segments) {
      const r = records.find((x) => x[1] === s.id);
      assert.ok(r, `${example}: no record of ${s.id}`);
      assert.ok(r[5].startsWith(s.chosen), `${example} ${s.id}: ${r[5]}`);
      closeTo(r[4], s.mass_flow_kg_h, `${example} ${s.id} flow in the CSV`);
      // The allowable pressure before the verdict.
      closeTo(r[9], s.candidates.find((x) => x.label === s.chosen).mawp_bar, `${example} ${s.id} MAWP in the CSV`);
      assert.equal(r[10], capital(s.verdict.text));
    }
    // The link carries the plant to a fresh page.
    const fresh = await openDesigner(browser, page.url());
    await settle(fresh.page);
    assert.equal(await fresh.page.locator('#status').textContent(), await page.locator('#status').textContent());
    assert.equal(await fresh.page.locator('#inputs').isHidden(), true);
    await fresh.context.close();
    // In Russian: the same tables, the words translated, nothing left over.
    await page.locator('#lang').selectOption('ru');
    const russianFindings = await page.locator('#plant-findings li').allTextContents();
    assert.equal(russianFindings.length, d.findings.length);
    for (const [i, f] of russianFindings.entries()) {
      assert.notEqual(norm(f), findings[i], `${example}: finding ${i} is not translated`);
      assert.match(f, /[а-я]/, `${example}: finding ${i}`);
      assert.doesNotMatch(f, /%\d|undefined|NaN/, `${example}: finding ${i}`);
    }
    for (const s of d.segments) {
      const verdict = await page.locator(`#segments-${s.kind} tr[data-segment="${s.id}"] td.why`).textContent();
      assert.match(verdict, /[а-я]/, `${example} ${s.id}: ${verdict}`);
    }
    assert.match(await page.locator('#status').textContent(), /^Установка /);
    await page.addScriptTag({ content: axeSource });
    const result = await page.evaluate(async () => window.axe.run(document, { resultTypes: ['violations'] }));
    assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`), [], example);
    // A new circuit brings the form back.
    await page.locator('#act-new').click();
    await settle(page);
    assert.equal(await page.locator('#inputs').isHidden(), false);
    assert.equal(await page.locator('#results').getAttribute('class'), null);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

// The states block as "label: value" pairs.
async function facts(page) {
  const terms = await page.locator('.states dt').allTextContents();
  const values = await page.locator('.states dd').allTextContents();
  return Object.fromEntries(terms.map((t, i) => [t, values[i].replace(/\u00a0/g, ' ')]));
}

// A chart's point of row `i` of the left series and the budget's level.
async function chartPoints(page, kind) {
  const svg = page.locator(`#result-${kind} svg.chart`);
  const points = await svg.locator('circle.point.dt').evaluateAll((cs) => cs.map((c) => Number(c.getAttribute('cy'))));
  const level = Number(await svg.locator('line.level.dt').getAttribute('y1'));
  return { points, level, labels: await svg.locator('text').allTextContents() };
}

test('a transcritical circuit: the check box, its states and flows, kPa budgets charted, a gas cooler below critical refused', async () => {
  const c = circuits.find((x) => x.name === 'r744-transcritical.json');
  const d = native(c.file);
  const { page, context, errors } = await openDesigner(browser, server.url);
  const mode = page.getByRole('checkbox', { name: 'Transcritical (gas cooler)' });
  assert.equal(await mode.isDisabled(), true, 'R134a cannot be transcritical');
  // Ticked for R744: the condensing temperature gives way to the gas cooler
  // and receiver, which start from the example's, and two lines come.
  await page.locator('#f-refrigerant').selectOption('R744');
  await mode.check();
  await settle(page);
  assert.equal(await page.locator('#f-condensing_c').isVisible(), false);
  for (const [id, value] of [['#f-gas_cooler_bar', '90'], ['#f-gas_cooler_outlet_c', '35'], ['#f-receiver_bar', '35'],
    ['#f-lines-discharge-budget_kpa', '40'], ['#f-lines-gas_cooler_outlet-budget_kpa', '15']]) {
    assert.equal(await page.locator(id).inputValue(), value, id);
  }
  assert.equal(await page.locator('#f-lines-discharge-budget_k').isVisible(), false);
  assert.deepEqual(await page.locator('#inputs fieldset.line:not([hidden]) > legend').allTextContents(),
    ['Suction line', 'Discharge line', 'Gas-cooler outlet line', 'Liquid line', 'Flash-gas line']);
  assert.equal(await page.locator('#results').getAttribute('class'), null);
  assert.equal((await shownSizes(page)).length, 5);

  await page.locator('#open-file').setInputFiles(c.file);
  await settle(page);
  sameFigures(await formCircuit(page), JSON.parse(c.text), 'opened');
  assert.equal(await mode.isChecked(), true);
  assert.equal(await page.locator('#status').textContent(),
    `Suction ${d.lines.suction.recommended} · discharge ${d.lines.discharge.recommended} · gas-cooler outlet ` +
    `${d.lines.gas_cooler_outlet.recommended} · liquid ${d.lines.liquid.recommended} · flash gas ${d.lines.flash_gas.recommended}`);
  const f = await facts(page);
  const gc = d.states.gas_cooler_outlet;
  closeTo(f['Gas cooler pressure, bar:'], gc.p, 'gas-cooler pressure');
  closeTo(f['Gas cooler outlet temperature, °C:'], gc.t, 'gas-cooler outlet temperature');
  closeTo(f['Gas cooler outlet density, kg/m³:'], gc.rho, 'gas-cooler outlet density');
  const [receiver, saturated] = /^(\S+) \(saturated at (\S+) °C\)$/.exec(f['Receiver pressure, bar:']).slice(1);
  closeTo(receiver, d.receiver_p, 'receiver pressure');
  closeTo(saturated, d.condensing_bubble_t, 'receiver saturation');
  const [quality, share] = /^(\S+) \((\S+) % of the gas-cooler flow is flash gas\)$/.exec(f['Vapour quality in the receiver:']).slice(1);
  closeTo(quality, d.receiver_quality, 'receiver quality');
  closeTo(share, 100 * d.receiver_quality, 'flash-gas share');
  closeTo(f['Gas cooler mass flow, kg/h:'], d.gas_cooler_mass_flow_kg_h, 'gas-cooler flow');
  closeTo(f['Flash-gas mass flow, kg/h:'], d.flash_gas_mass_flow_kg_h, 'flash-gas flow');
  // A supercritical line's chart: Δp against the kPa budget, each row's
  // point above the budget's level exactly when its drop is.
  for (const kind of ['discharge', 'gas_cooler_outlet']) {
    const chart = await chartPoints(page, kind);
    const budget = d.circuit.lines[kind].budget_kpa;
    assert.ok(chart.labels.includes('Pressure drop Δp, kPa'), `${kind}: ${chart.labels}`);
    assert.ok(chart.labels.includes(`Δp budget ${budget}\u00a0kPa`), `${kind}: ${chart.labels}`);
    d.lines[kind].candidates.forEach((x, i) => {
      assert.equal(chart.points[i] < chart.level, x.dp_kpa > budget, `${kind} ${x.label}: ${chart.points[i]} against ${chart.level}`);
    });
  }
  assert.ok((await chartPoints(page, 'flash_gas')).labels.includes('ΔT budget 1.0\u00a0K'));

  // The gas cooler below the critical pressure: the field says why, the
  // last result stays, greyed.
  const before = await shownSizes(page);
  const gas = page.getByRole('textbox', { name: 'Gas cooler pressure (absolute), bar:', exact: true });
  await gas.fill('70');
  await settle(page);
  assert.equal(await gas.getAttribute('aria-invalid'), 'true');
  const pcrit = 73.773;   // R744's critical pressure, bar (design/transcritical.h)
  const why = `The gas cooler's pressure, 70.00 bar, is below the critical pressure of R744, ${pcrit.toFixed(2)} bar.`;
  assert.equal((await page.locator('#f-gas_cooler_bar-error').textContent()).replace(/\u00a0/g, ' '), why);
  assert.equal((await page.locator('#status').textContent()).replace(/\u00a0/g, ' '), `The design is not up to date: ${why}`);
  assert.match(await page.locator('#results').getAttribute('class'), /stale/);
  assert.deepEqual(await shownSizes(page), before);
  await gas.fill('90');
  // The receiver at the critical pressure, and below the evaporating
  // pressure (which the engine's reader refuses, in its words).
  const receiverBox = page.getByRole('textbox', { name: 'Receiver pressure (absolute), bar:', exact: true });
  await receiverBox.fill('80');
  await settle(page);
  assert.equal((await page.locator('#f-receiver_bar-error').textContent()).replace(/\u00a0/g, ' '),
    `The receiver's pressure, 80.00 bar, is not below the critical pressure of R744, ${pcrit.toFixed(2)} bar.`);
  assert.equal(await gas.getAttribute('aria-invalid'), null);
  await receiverBox.fill('20');
  await settle(page);
  assert.equal(await page.locator('#f-receiver_bar-error').textContent(),
    `expected a pressure above the evaporating pressure (${d.evaporating_p.toFixed(2)} bar), got 20`);
  assert.deepEqual(await shownSizes(page), before);
  await receiverBox.fill('35');
  await settle(page);
  assert.equal(await page.locator('#results').getAttribute('class'), null);
  assert.equal(await page.locator('[aria-invalid]').count(), 0);
  // The receiver side's design pressure, beside the high and low sides':
  // it rates the liquid and flash-gas lines alone.
  const receiverSide = page.getByRole('textbox', { name: 'Design pressure, receiver side, bar g:', exact: true });
  assert.equal(await receiverSide.getAttribute('placeholder'), 'from the ambient class');
  await receiverSide.fill('100');
  await settle(page);
  for (const kind of transcriticalKinds) {
    const side = d.lines[kind].design_pressure_side;
    assert.equal((await page.locator(`#result-${kind}-pressure`).textContent()).replace(/\u00a0/g, ' '),
      side === 'receiver' ? `Design pressure 100.00 bar g: as given for the receiver side; the rows are rated at ${d.lines[kind].rating_temperature_c.toFixed(1)} °C`
        : d.lines[kind].design_pressure_text, kind);
  }
  await receiverSide.fill('30');
  await settle(page);
  assert.equal(await receiverSide.getAttribute('aria-invalid'), 'true');
  assert.equal((await page.locator('#f-design_pressure_receiver_bar_g-error').textContent()).replace(/\u00a0/g, ' '),
    `Design pressure, receiver side, bar g: 30.00 bar g is below the pressure the side runs at, ${(d.receiver_p - 1.01325).toFixed(2)} bar g.`);
  assert.deepEqual(await shownSizes(page), before);
  await receiverSide.fill('');
  await settle(page);
  assert.equal(await page.locator('#results').getAttribute('class'), null);

  // The CSV: every line's candidates, the new lines by name, the kPa
  // budget's words as lirvo-design has them.
  const [csv] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export CSV…' }).click()]);
  const file = path.join(tmp, 'transcritical.csv');
  await csv.saveAs(file);
  const rows = fs.readFileSync(file, 'utf8').replace(/^\ufeff/, '').trim().split('\r\n');
  assert.equal(rows.length, transcriticalKinds.reduce((n, k) => n + 1 + d.lines[k].candidates.length, 0));
  const fields = (record) => [...record.matchAll(/("(?:[^"]|"")*"|[^,]*)(,|$)/g)].slice(0, -1)
    .map((m) => m[1].replace(/^"|"$/g, '').replace(/""/g, '"'));
  let i = 0;
  for (const kind of transcriticalKinds) {
    const head = fields(rows[i++]);
    assert.equal(head.includes('ΔT, K'), !supercritical(d, kind), `${kind}: ${head}`);
    for (const x of d.lines[kind].candidates) {
      const r = fields(rows[i++]);
      assert.equal(r[0], { gas_cooler_outlet: 'Gas-cooler outlet', flash_gas: 'Flash gas' }[kind] ?? kind[0].toUpperCase() + kind.slice(1));
      closeTo(r[head.indexOf('Δp, kPa')], x.dp_kpa, `${kind} ${x.label} Δp in the CSV`);
      assert.equal(r[r.length - 1], x.verdict_text.replace(/\u00a0/g, ' '), `${kind} ${x.label} in words`);
    }
  }
  // The report: the gas cooler and receiver, and the kPa budgets.
  await page.pdf({ path: path.join(tmp, 'tc.pdf'), format: 'A4' });
  const report = execFileSync('pdftotext', [path.join(tmp, 'tc.pdf'), '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
  for (const words of ['Gas cooler pressure (absolute) 90 bar', 'Receiver pressure (absolute) 35 bar', 'Flash-gas mass flow',
    'Pressure drop budget 40 kPa', 'Pressure drop budget 15 kPa', 'Gas-cooler outlet line', 'Flash-gas line']) {
    assert.ok(report.includes(words), `"${words}" not in the report`);
  }

  // Cleared: the condensing circuit comes back as it was, the gas cooler's
  // figures set aside for the box to bring back.
  await mode.uncheck();
  await settle(page);
  assert.equal(await page.locator('#f-condensing_c').isVisible(), true);
  assert.equal(await page.locator('#f-design_pressure_receiver_bar_g').isVisible(), false);
  assert.equal(await page.locator('#f-condensing_c').inputValue(), '30');
  assert.equal((await shownSizes(page)).length, 3);
  const condensing = await formCircuit(page);
  assert.equal(condensing.gas_cooler_bar, undefined);
  assert.equal(condensing.design_pressure_receiver_bar_g, undefined);
  assert.deepEqual(Object.keys(condensing.lines), lineKinds);
  assert.equal(condensing.lines.discharge.budget_kpa, undefined);
  await mode.check();
  await settle(page);
  sameFigures(await formCircuit(page), JSON.parse(c.text), 'ticked again');
  // Another refrigerant clears the box.
  await page.locator('#f-refrigerant').selectOption('R134a');
  assert.equal(await mode.isDisabled(), true);
  assert.equal(await mode.isChecked(), false);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a transcritical circuit in Russian and in IP units, and without an axe-core violation', async () => {
  const c = circuits.find((x) => x.name === 'r744-transcritical.json');
  const d = native(c.file);
  const { page, context } = await openDesigner(browser, server.url, { lang: 'ru' });
  await page.evaluate(([n, t]) => window.lirvo.openText(n, t), [c.name, c.text]);
  await settle(page);
  const text = async (sel) => (await page.locator(sel).textContent()).replace(/\u00a0/g, ' ');
  const comma = (label) => label.replace(/\./g, ',');
  assert.equal(await text('#status'), `Всасывание ${d.lines.suction.recommended} · нагнетание ${d.lines.discharge.recommended} · ` +
    `от газоохладителя ${d.lines.gas_cooler_outlet.recommended} · жидкость ${d.lines.liquid.recommended} · пар вскипания ${d.lines.flash_gas.recommended}`);
  // The window's words for its fields.
  assert.equal(await text('label[for="f-transcritical"]'), russian('Transcritical (gas cooler)'));
  assert.equal(await text('#f-gas_cooler_bar-label'), russian('Gas cooler pressure (absolute), %1:').replace('%1', russian('bar')));
  assert.equal(await text('#f-receiver_bar-label'), russian('Receiver pressure (absolute), %1:').replace('%1', russian('bar')));
  assert.equal(await text('#result-gas_cooler_outlet-title'), russian('Gas-cooler outlet line'));
  assert.equal(await text('#f-design_pressure_receiver_bar_g-label'), russian('Design pressure, receiver side, %1:').replace('%1', russian('bar g')));
  assert.ok((await text('#result-flash_gas-pressure')).includes(russian("%1 has no saturation pressure at the receiver side's %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher")
    .replace(/%1/g, 'R744').replace('%2', '32 °C').replace('%3', '32 °C')));
  assert.equal(await text('#result-flash_gas-title'), russian('Flash-gas line'));
  const r = d.lines.discharge.candidates.find((x) => x.recommended);
  assert.equal(await text('#result-discharge-verdict'), `${comma(r.label)}: ${comma(r.dp_kpa.toFixed(1))} ${russian('kPa')} из допустимых ` +
    `${d.circuit.lines.discharge.budget_kpa} ${russian('kPa')}, ${comma(r.velocity_m_s.toFixed(1))} ${russian('m/s')} в пределах ` +
    `${d.circuit.lines.discharge.max_velocity_m_s} ${russian('m/s')}.`);
  // A failing Δp explained in the window's Russian, with a decimal comma.
  const over = d.lines.discharge.candidates.filter((x) => x.limits.some((l) => l.kind === 'pressure-budget')).at(-1);
  assert.equal((await page.locator(`#table-discharge tr[data-label="${over.label}"] td.failing`).first().getAttribute('title')).replace(/\u00a0/g, ' '),
    russian('pressure drop %1 above the %2 budget').replace('%1', `${comma(over.dp_kpa.toFixed(1))} ${russian('kPa')}`)
      .replace('%2', `${d.circuit.lines.discharge.budget_kpa} ${russian('kPa')}`));
  // Its verdict names the pressure drop, not the temperature loss, as over.
  const discharge = await text('#table-discharge tbody');
  assert.ok(discharge.includes('Превышена Δp') && !discharge.includes(russian('Over budget')), discharge);
  assert.ok((await text('#table-liquid tbody')).includes(russian('Over budget')));
  const f = await facts(page);
  assert.equal(f['Степень сухости в ресивере:'], `${comma(d.receiver_quality.toFixed(4))} (${comma((100 * d.receiver_quality).toFixed(1))} % расхода через газоохладитель — пар вскипания)`);
  assert.ok(russian('Flash-gas mass flow, %1:').replace('%1', russian('kg/h')) in f, Object.keys(f).join(' | '));
  await page.addScriptTag({ content: axeSource });
  const axe = async () => (await page.evaluate(async () => window.axe.run(document, { resultTypes: ['violations'] })))
    .violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  await page.locator('#f-gas_cooler_bar').fill('70');
  await settle(page);
  assert.match(await text('#f-gas_cooler_bar-error'), /^Давление в газоохладителе, 70,00 бар, ниже критического давления R744, 73,77 бар\.$/);
  assert.deepEqual(await axe(), [], 'ru');
  await page.locator('#f-gas_cooler_bar').fill('90');
  // IP: the absolute pressures in psia, the kPa budget in psi, each stored
  // back in bar and kPa.
  await page.locator('#lang').selectOption('en');
  await page.locator('#units').selectOption('ip');
  await settle(page);
  assert.equal(await text('#f-gas_cooler_bar-label'), 'Gas cooler pressure (absolute), psia:');
  assert.equal(await text('#f-lines-discharge-budget_kpa-label'), 'Budget Δp, psi:');
  const psia = Number(await page.locator('#f-gas_cooler_bar').inputValue());
  assert.ok(Math.abs(psia * 0.06894757293168 - 90) < 1e-4, String(psia));
  await page.locator('#f-receiver_bar').fill('500');
  await page.locator('#f-lines-gas_cooler_outlet-budget_kpa').fill('2');
  await settle(page);
  const ip = await formCircuit(page);
  assert.ok(Math.abs(ip.receiver_bar - 500 * 0.06894757293168) < 1e-9, String(ip.receiver_bar));
  assert.ok(Math.abs(ip.lines.gas_cooler_outlet.budget_kpa - 2 * 6.894757293168) < 1e-9, String(ip.lines.gas_cooler_outlet.budget_kpa));
  assert.equal(ip.gas_cooler_bar, 90, 'the untouched field keeps its value');
  assert.ok((await chartPoints(page, 'gas_cooler_outlet')).labels.includes('Pressure drop Δp, psi'));
  // A chart's words in IP units: the limits and the edge of the scale at
  // most two decimals, as typed limits are said.
  for (const kind of transcriticalKinds) {
    const { labels } = await chartPoints(page, kind);
    assert.ok(labels.some((l) => l.startsWith('Beyond ')), `${kind}: ${labels}`);
    assert.deepEqual(labels.filter((l) => /\d\.\d{3,}/.test(l)), [], kind);
  }
  assert.match(await text('.states'), /Receiver pressure, psia:500\.00 \(saturated at \S+ °F\)/);
  assert.deepEqual(await axe(), [], 'en, IP');
  // The condensing temperature set aside while the box was ticked came
  // through the change of units: cleared, it shows in °F what it held in °C.
  await page.locator('#f-transcritical').uncheck();
  await settle(page);
  assert.equal(await page.locator('#f-condensing_c').inputValue(), '86');
  assert.equal((await formCircuit(page)).condensing_c, 30);
  await context.close();
});

test('axe-core finds no violation in English or Russian', async () => {
  for (const lang of ['en', 'ru']) {
    const { page, context } = await openDesigner(browser, server.url, { lang });
    // With a field marked as well, so the error's markup is checked too.
    await page.locator('#f-superheat_k').fill('x');
    await settle(page);
    await page.addScriptTag({ content: axeSource });
    const result = await page.evaluate(async () => window.axe.run(document, { resultTypes: ['violations'] }));
    const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    assert.deepEqual(found, [], `${lang}`);
    await context.close();
  }
});

test('the self-contained file designs from file:// with no network', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const asked = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (/^(file|blob|data):/.test(url)) return route.continue();
    asked.push(url);
    return route.abort();
  });
  await page.goto('file://' + path.join(site, 'lirvo-designer.html'));
  await page.waitForSelector('body[data-designed]');
  assert.equal(await page.locator('#status').textContent(), 'Suction 42 × 1.5 · discharge 28 × 1.2 · liquid 22 × 1.2');
  const d = JSON.parse(await page.evaluate((t) => window.lirvo.design(t), circuits[0].text));
  assert.equal(d.lines.suction.recommended, '42 × 1.5');
  assert.deepEqual(asked, []);
  await context.close();
});
