import { serve, launch, openDesigner } from './tests/harness.mjs';
import fs from 'node:fs';
const server = await serve(); const browser = await launch();
try {
  const { page, context, errors } = await openDesigner(browser, server.url, { lang: process.argv[2] || 'en' });
  page.on('console', (m) => console.log('console', m.text()));
  const text = fs.readFileSync('/tmp/tc.json', 'utf8');
  await page.evaluate(([n, t]) => window.lirvo.openText(n, t), ['tc.json', text]);
  await page.waitForFunction(() => window.lirvo.idle());
  console.log(await page.locator('#status').textContent());
  console.log(await page.locator('.states').textContent());
  for (const k of ['discharge', 'gas_cooler_outlet', 'liquid', 'flash_gas']) console.log(k, await page.locator(`#result-${k}-head`).textContent(), '|', await page.locator(`#result-${k}-verdict`).textContent());
  const c = JSON.parse(await page.evaluate(() => window.lirvo.circuitText()));
  console.log(JSON.stringify(c) === JSON.stringify(JSON.parse(text)) ? 'circuit same' : JSON.stringify(c));
  console.log('errors', errors);
  await page.setViewportSize({ width: 1400, height: 1000 });
  for (let i = 0; i < 4; i++) await page.screenshot({ path: '/tmp/tcweb/tc' + i + '.png', fullPage: true, clip: { x: 0, y: i * 1100, width: 1400, height: 1100 } });
  await context.close();
} finally { await browser.close(); await server.close(); }
