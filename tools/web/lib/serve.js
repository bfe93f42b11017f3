// A static server for a browser build folder, on a free loopback port. Compressible files go
// out gzipped when the browser asks, as a real host would send them; a folder that was never
// stamped for the offline cache gets its stamp made on the fly.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');
const {execFileSync} = require('child_process');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.data',
  '.svg']);
const STAMP = 'build-stamp.js';

/// The file under root that a request path names, or null when it would leave root.
function resolveInside(root, urlPath) {
  let rel;
  try {
    rel = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (rel.includes('\0')) return null;
  if (rel.endsWith('/')) rel += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize('/' + rel));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

function stampFor(root) {
  const tool = path.join(__dirname, '..', 'stamp.py');
  return Buffer.from(execFileSync('python3', [tool, '--stdout', root]));
}

/// Serves the folder root on 127.0.0.1 (on port, else a free one); resolves to {url, server, sent, close()}, sent being
/// the bytes of the bodies sent so far by path. With isolate, the page is cross-origin
/// isolated (finer timers, whole-page memory figures). Files carry an ETag, so that a browser
/// revalidating what it holds gets a bodiless 304. Without makeStamp an unstamped folder is
/// served as it is.
function serve(root, {isolate = false, port = 0, makeStamp = true} = {}) {
  root = path.resolve(root);
  const gz = new Map();  // ETag -> gzipped bytes, made once for each content
  const sent = new Map();
  let stamp = null;
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405).end();
      return;
    }
    const file = resolveInside(root, req.url);
    let body;
    if (makeStamp && file && path.basename(file) === STAMP && !fs.existsSync(file)) {
      body = stamp || (stamp = stampFor(root));
    } else {
      try {
        body = file && fs.statSync(file).isFile() ? fs.readFileSync(file) : null;
      } catch {
        body = null;
      }
    }
    if (!body) {
      res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    const ext = path.extname(file);
    const etag = '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 20) + '"';
    const headers = {'Content-Type': TYPES[ext] || 'application/octet-stream',
      'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding', 'ETag': etag};
    if (isolate) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    if (COMPRESSIBLE.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!gz.has(etag)) gz.set(etag, zlib.gzipSync(body, {level: 9}));
      body = gz.get(etag);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    const rel = path.relative(root, file).split(path.sep).join('/');
    sent.set(rel, (sent.get(rel) || 0) + body.length);
    res.end(body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const {port} = server.address();
      resolve({url: `http://127.0.0.1:${port}/`, server, sent,
        close: () => new Promise((r) => {
          server.close(() => r());
          server.closeAllConnections();
        })});
    });
  });
}

module.exports = {serve, resolveInside};
