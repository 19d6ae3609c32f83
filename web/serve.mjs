// Serves the built site: node web/serve.mjs SITE [ADDRESS [PORT]]. 127.0.0.1 unless told
// otherwise, and only the site's own files.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';

const [site = 'build-web/site', address = '127.0.0.1', port = '8080'] = process.argv.slice(2);
const root = resolve(site);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.json': 'application/json',
};

const server = createServer(async (req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (!file.startsWith(root)) {
    res.writeHead(403).end();
    return;
  }
  try {
    if (!(await stat(file)).isFile()) throw new Error('not a file');
    const body = await readFile(file);
    // The page and the worker are checked on every visit; the rest follows the worker's
    // versioned cache.
    res.writeHead(200, {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    res.end(req.method === 'HEAD' ? undefined : body);
  } catch {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  }
});
server.listen(Number(port), address, () => {
  const { port: bound } = server.address();
  console.log(`Greenrow is served at http://${address.includes(':') ? `[${address}]` : address}:${bound}/`);
  if (process.send) process.send({ port: bound });
});
