// Serves the page's folder on this machine (127.0.0.1), each file compressed once (brotli, else gzip, as the
// browser accepts) and kept in memory: node web/serve.js FOLDER [PORT]. "/" is the game's page.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

const encoders = {
  br: (bytes) => zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } }),
  gzip: (bytes) => zlib.gzipSync(bytes, { level: 9 }),
};

function chosenEncoding(request) {
  const accepted = String(request.headers['accept-encoding'] || '');
  return ['br', 'gzip'].find((name) => accepted.includes(name)) || null;
}

function serve(folder, port) {
  const compressed = new Map();
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, urlPath === '/' ? 'hexstead.html' : urlPath);
    const type = types[path.extname(file)];
    if (!file.startsWith(root + path.sep) || !type || !fs.existsSync(file)) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    const stat = fs.statSync(file);
    const encoding = chosenEncoding(request);
    const key = `${file}|${encoding}|${stat.mtimeMs}`;
    if (!compressed.has(key)) {
      const bytes = fs.readFileSync(file);
      compressed.set(key, encoding ? encoders[encoding](bytes) : bytes);
    }
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
    if (encoding) headers['Content-Encoding'] = encoding;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : compressed.get(key));
  });
  server.listen(port, '127.0.0.1', () => console.log(`Hexstead: http://localhost:${server.address().port}/`));
  return server;
}

module.exports = { serve };

if (require.main === module) serve(process.argv[2] || 'build/web', Number(process.argv[3] || 8080));
