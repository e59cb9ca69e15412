// The page's side of the worker: each call a promise of the engine's text.
// The worker and the engine's bytes come from files beside the page, or, in
// the single-file build, from inert script elements inside it.

function base64Bytes(text) {
  const binary = atob(text.replace(/\s+/g, ''));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes.buffer;
}

export function startEngine() {
  const inlineWorker = document.getElementById('lirvo-worker-source');
  const inlineWasm = document.getElementById('lirvo-wasm-base64');
  let worker, wasm;
  if (inlineWorker && inlineWasm) {
    const url = URL.createObjectURL(new Blob([inlineWorker.textContent], { type: 'text/javascript' }));
    worker = new Worker(url);
    wasm = base64Bytes(inlineWasm.textContent);
  } else {
    worker = new Worker(new URL('lirvo-worker.js', document.baseURI));
    wasm = new URL('lirvo-engine.wasm', document.baseURI).href;
  }
  let next = 0;
  const waiting = new Map();
  worker.onmessage = (event) => {
    const { id, result, error } = event.data;
    const call = waiting.get(id);
    waiting.delete(id);
    if (!call) return;
    if (error !== undefined) call.reject(new Error(error));
    else call.resolve(result);
  };
  worker.onerror = (event) => {
    for (const call of waiting.values()) call.reject(new Error(event.message || 'the engine failed to start'));
    waiting.clear();
  };
  const call = (op, args, transfer = []) => new Promise((resolve, reject) => {
    const id = ++next;
    waiting.set(id, { resolve, reject });
    worker.postMessage({ id, op, args }, transfer);
  });
  const ready = call('init', [wasm], typeof wasm === 'string' ? [] : [wasm]);
  return {
    ready,
    design: (text) => call('design', [String(text)]),
    props: (fluid, n1, v1, n2, v2) => call('props', [fluid, n1, v1, n2, v2].map(String)),
    info: () => call('info', []),
    bench: (text, n) => call('bench', [String(text), n | 0]),
  };
}
