// The engine's thread: the page posts circuit texts and property queries
// here, so that a design never stalls typing. One engine, one request at a
// time, answered in order.
import createLirvoEngine from 'lirvo-engine';

let ready = null;
let calls = null;

async function start(wasm) {
  const bytes = typeof wasm === 'string' ? await (await fetch(wasm)).arrayBuffer() : wasm;
  const m = await createLirvoEngine({ wasmBinary: bytes });
  calls = {
    design: m.cwrap('lirvo_design', 'string', ['string']),
    props: m.cwrap('lirvo_props', 'string', ['string', 'string', 'string', 'string', 'string']),
    info: m.cwrap('lirvo_info', 'string', []),
    bench: m.cwrap('lirvo_bench', 'string', ['string', 'number']),
  };
}

self.onmessage = async (event) => {
  const { id, op, args } = event.data;
  try {
    if (op === 'init') {
      ready = start(args[0]);
      await ready;
      self.postMessage({ id, result: 'ready' });
      return;
    }
    await ready;
    const started = performance.now();
    const result = calls[op](...args);
    self.postMessage({ id, result, ms: performance.now() - started });
  } catch (error) {
    self.postMessage({ id, error: String(error && error.message ? error.message : error) });
  }
};
