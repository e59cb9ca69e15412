// Screenshots of the page to look at after a change: the example circuit,
// a circuit whose rows fail their design pressure, the transcritical R744
// example, and the two example plants, in English and in Russian (IP units
// for two of them).
//
//   node web/shots.mjs [DIR]      # PNGs into DIR (default build-web/shots)
//
// Needs the built page (web/build.sh) and build/cli/lirvo-design for the
// example plants.
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { root, serve, launch, openDesigner } from './tests/harness.mjs';

const dir = path.resolve(process.argv[2] || path.join(root, 'build-web/shots'));
fs.mkdirSync(dir, { recursive: true });
const bin = process.env.LIRVO_NATIVE_BIN || path.join(root, 'build/cli');
const circuits = path.join(root, 'web/tests/circuits');
const plant = (name) => execFileSync(path.join(bin, 'lirvo-design'), ['--example-plant', name], { encoding: 'utf8' });

const shots = [
  { name: 'example', lang: 'en' },
  { name: 'example', lang: 'ru' },
  { name: 'pressure', lang: 'en', file: 'r410a-copper-pressure.json', text: fs.readFileSync(path.join(circuits, 'r410a-copper-pressure.json'), 'utf8') },
  { name: 'pressure', lang: 'ru', file: 'r410a-copper-pressure.json', text: fs.readFileSync(path.join(circuits, 'r410a-copper-pressure.json'), 'utf8') },
  { name: 'pressure-ip', lang: 'en', units: 'ip', file: 'r410a-copper-pressure.json', text: fs.readFileSync(path.join(circuits, 'r410a-copper-pressure.json'), 'utf8') },
  { name: 'transcritical', lang: 'en', file: 'r744-transcritical.json', text: fs.readFileSync(path.join(circuits, 'r744-transcritical.json'), 'utf8') },
  { name: 'transcritical', lang: 'ru', file: 'r744-transcritical.json', text: fs.readFileSync(path.join(circuits, 'r744-transcritical.json'), 'utf8') },
  { name: 'transcritical-ip', lang: 'en', units: 'ip', file: 'r744-transcritical.json', text: fs.readFileSync(path.join(circuits, 'r744-transcritical.json'), 'utf8') },
  { name: 'supermarket', lang: 'en', file: 'supermarket.json', text: plant('supermarket') },
  { name: 'supermarket', lang: 'ru', file: 'supermarket.json', text: plant('supermarket') },
  { name: 'ammonia', lang: 'en', file: 'ammonia.json', text: plant('ammonia') },
  { name: 'ammonia', lang: 'ru', file: 'ammonia.json', text: plant('ammonia') },
];

const server = await serve();
const browser = await launch();
try {
  for (const s of shots) {
    const url = server.url + (s.units ? `?units=${s.units}` : '');
    const { page, context } = await openDesigner(browser, url, { lang: s.lang });
    await page.setViewportSize({ width: 1400, height: 1000 });
    if (s.text) await page.evaluate(([n, t]) => window.lirvo.openText(n, t), [s.file, s.text]);
    await page.waitForFunction(() => window.lirvo.idle());
    const file = path.join(dir, `${s.name}-${s.lang}.png`);
    await page.screenshot({ path: file, fullPage: true });
    console.log(file);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
