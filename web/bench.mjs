// Speed and size of the web page, measured against the native build (not a
// test: figures to read, nothing asserted). Run after web/build.sh:
//
//   node web/bench.mjs [iterations]
//
// - one design of the example circuit in WebAssembly in headless Chromium
//   (lirvo_bench: the median of n designs, the capacity walking as
//   bench_design's does, and of n lirvo_design calls with their JSON), and
//   the same from the native build when build/bench/bench_webengine is there;
// - from navigation to the first result on screen, cold cache, localhost;
// - the compressed sizes of what a browser downloads, and of the single file.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { root, site, serve, launch } from './tests/harness.mjs';

const iterations = Number(process.argv[2] || 200);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
const kB = (n) => `${(n / 1024).toFixed(1)} kB`;

const server = await serve(undefined, 0, { isolated: true });
const browser = await launch();
const results = {};
try {
  // Cold cache: a new context each time has neither cache nor storage.
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('body[data-designed]');
    firsts.push(await page.evaluate(() => window.lirvo.firstResultMs));
    if (i === 4) {
      results.isolated = await page.evaluate(() => window.crossOriginIsolated);
      const text = fs.readFileSync(path.join(root, 'web/tests/circuits/r134a-example.json'), 'utf8');
      await page.evaluate((t) => window.lirvo.bench(t, 20), text); // warm-up
      results.wasm = await page.evaluate(([t, n]) => window.lirvo.bench(t, n), [text, iterations]);
    }
    await context.close();
  }
  results.firstResultMs = { median: median(firsts), all: firsts.map((x) => Math.round(x)) };
} finally {
  await browser.close();
  await server.close();
}

const nativeBench = process.env.LIRVO_BENCH_WEBENGINE || path.join(root, 'build/bench/bench_webengine');
if (fs.existsSync(nativeBench)) {
  try {
    const out = execFileSync(nativeBench, [path.join(root, 'web/tests/circuits/r134a-example.json'), String(iterations)], { encoding: 'utf8' });
    results.native = JSON.parse(out.slice(out.indexOf('{')));
  } catch (e) {
    results.native = { error: String(e.message || e).split('\n')[0] };
  }
}

const downloaded = ['index.html', 'lirvo-page.js', 'lirvo-worker.js', 'lirvo.css', 'lirvo-engine.wasm'];
results.gzip = Object.fromEntries(downloaded.map((f) => [f, gz(f)]));
const wasmAndScript = gz('lirvo-engine.wasm') + gz('lirvo-page.js') + gz('lirvo-worker.js');
const single = fs.statSync(path.join(site, 'lirvo-designer.html')).size;

console.log(`design of the example circuit, WebAssembly in Chromium: ${results.wasm.design_us.toFixed(1)} µs` +
  ` (lirvo_design with its JSON: ${results.wasm.contract_us.toFixed(1)} µs), median of ${iterations}`);
if (results.native && !results.native.error) {
  console.log(`  native: ${results.native.design_us.toFixed(1)} µs (${results.native.contract_us.toFixed(1)} µs);` +
    ` WebAssembly / native = ${(results.wasm.design_us / results.native.design_us).toFixed(2)}` +
    ` (${(results.wasm.contract_us / results.native.contract_us).toFixed(2)})`);
} else {
  console.log(`  native: ${results.native ? results.native.error : 'build/bench/bench_webengine not built'}`);
}
console.log(`navigation to the first result, cold cache: median ${results.firstResultMs.median.toFixed(0)} ms (${results.firstResultMs.all.join(', ')})`);
console.log(`gzip: ${downloaded.map((f) => `${f} ${kB(results.gzip[f])}`).join(', ')}`);
console.log(`WebAssembly + script, gzip: ${kB(wasmAndScript)} (limit 1536 kB); lirvo-designer.html: ${kB(single)}` +
  ` (limit 3072 kB), ${kB(gz('lirvo-designer.html'))} gzip`);
console.log(JSON.stringify({ ...results, wasmAndScriptGzip: wasmAndScript, singleFile: single }));
