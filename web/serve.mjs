// Serves build-web/ on localhost and prints the address: the page needs no
// more than a static file server (node web/serve.mjs [port]).
import { serve } from './tests/harness.mjs';

const port = Number(process.argv[2] || 0);
const s = await serve(undefined, port);
console.log(`The line designer: ${s.url}  (Ctrl+C stops the server)`);
