// Bundles the page into build-web/ (called by build.sh once the engine is
// built): index.html with its script, worker, stylesheet and the engine's
// .wasm beside it, and lirvo-designer.html with all of them inlined, which
// opens from disk with no server and no network.
import * as esbuild from 'esbuild';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const web = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(web, '..');
const engineDir = path.join(root, 'build-wasm');
const out = path.join(root, 'build-web');

// The window's Russian, from its Qt translation files: English source ->
// translation, or the plural forms for a %n text.
function readTranslations() {
  const dir = path.join(root, 'ui/designer/translations');
  const unescape = (s) => s.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'").replace(/&#x([0-9a-f]+);/gi, (m, h) => String.fromCodePoint(parseInt(h, 16)))
    .replace(/&amp;/g, '&');
  const words = {};
  for (const file of ['lirvo-designer-report_ru.ts', 'lirvo-designer_ru.ts']) {
    const xml = fs.readFileSync(path.join(dir, file), 'utf8');
    for (const [, body] of xml.matchAll(/<message[^>]*>([\s\S]*?)<\/message>/g)) {
      const source = /<source>([\s\S]*?)<\/source>/.exec(body);
      const translation = /<translation[^>]*>([\s\S]*?)<\/translation>/.exec(body);
      if (!source || !translation || /type="(vanished|obsolete)"/.test(body)) continue;
      const key = unescape(source[1]);
      if (key in words) continue;
      const forms = [...translation[1].matchAll(/<numerusform>([\s\S]*?)<\/numerusform>/g)].map((m) => unescape(m[1]));
      words[key] = forms.length ? forms : unescape(translation[1]);
    }
  }
  return words;
}

const words = readTranslations();
const wordsPlugin = {
  name: 'lirvo-words',
  setup(build) {
    build.onResolve({ filter: /^lirvo:words-ru$/ }, () => ({ path: 'words-ru', namespace: 'lirvo' }));
    build.onLoad({ filter: /.*/, namespace: 'lirvo' }, () => ({ contents: JSON.stringify(words), loader: 'json' }));
  },
};

fs.mkdirSync(out, { recursive: true });
const common = {
  bundle: true, minify: true, format: 'iife', target: ['chrome100', 'firefox100', 'safari15'],
  plugins: [wordsPlugin], logLevel: 'warning', legalComments: 'none',
  // The engine's loader makes the .wasm's address from its own
  // (import.meta.url), which a classic worker, and one from a Blob above
  // all, has not; the page hands it the .wasm's bytes instead, so any valid
  // address will do.
  define: { 'import.meta.url': '"file:///lirvo-engine.js"' },
  alias: { 'lirvo-engine': path.join(engineDir, 'lirvo-engine.js') },
};

const worker = await esbuild.build({ ...common, entryPoints: [path.join(web, 'src/worker.js')], write: false });
const page = await esbuild.build({ ...common, entryPoints: [path.join(web, 'src/main.js')], write: false });
const css = await esbuild.build({ entryPoints: [path.join(web, 'src/style.css')], bundle: true, minify: true, write: false });
const workerJs = worker.outputFiles[0].text, pageJs = page.outputFiles[0].text, cssText = css.outputFiles[0].text;
const wasm = fs.readFileSync(path.join(engineDir, 'lirvo-engine.wasm'));
const template = fs.readFileSync(path.join(web, 'src/index.html'), 'utf8');

fs.writeFileSync(path.join(out, 'lirvo-worker.js'), workerJs);
fs.writeFileSync(path.join(out, 'lirvo-page.js'), pageJs);
fs.writeFileSync(path.join(out, 'lirvo.css'), cssText);
fs.writeFileSync(path.join(out, 'lirvo-engine.wasm'), wasm);
fs.writeFileSync(path.join(out, 'index.html'), template
  .replace('<!--style-->', '<link rel="stylesheet" href="lirvo.css">')
  .replace('<!--engine-->', '')
  .replace('<!--script-->', '<script src="lirvo-page.js" defer></script>'));

// The single file: the worker's script and the engine's bytes ride in inert
// script elements the page reads (main.js, engineSource()). Nothing of
// theirs may close the element early.
const inert = (text) => text.replace(/<\/(script)/gi, '<\\/$1');
const single = template
  .replace('<!--style-->', () => `<style>${cssText}</style>`)
  .replace('<!--engine-->', () => `<script type="text/plain" id="lirvo-worker-source">${inert(workerJs)}</script>` +
    `<script type="application/octet-stream" id="lirvo-wasm-base64">${wasm.toString('base64')}</script>`)
  .replace('<!--script-->', () => `<script>${inert(pageJs)}</script>`);
fs.writeFileSync(path.join(out, 'lirvo-designer.html'), single);
console.log(`build-web/: index.html, lirvo-page.js ${pageJs.length} B, lirvo-worker.js ${workerJs.length} B, ` +
  `lirvo-engine.wasm ${wasm.length} B, lirvo-designer.html ${single.length} B; ${Object.keys(words).length} Russian texts`);
