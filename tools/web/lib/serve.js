// A static server for a browser build folder, on a free loopback port. Compressible files go
// out compressed when the browser asks, brotli before gzip, as a real host would send them: the
// build's own .br and .gz copies beside a file when they are as new as it, else compressed
// here. A folder that was never stamped for the offline cache gets its stamp made on the fly.
//
//     node tools/web/lib/serve.js OUT     (tools/web/serve.sh; on $PORT when set)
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
  '.pack': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.data',
  '.pack', '.svg']);
// Content-Encoding, the build's copy beside a file, and how to make one here.
const ENCODINGS = [
  ['br', '.br', (b) => zlib.brotliCompressSync(b, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: b.length}})],
  ['gzip', '.gz', (b) => zlib.gzipSync(b, {level: 9})],
];

/// The encoding to send of those the browser accepts (an Accept-Encoding header), or null.
function pickEncoding(accept) {
  const asked = new Set();
  for (const part of (accept || '').split(',')) {
    const [name, ...params] = part.trim().split(';').map((p) => p.trim());
    if (!params.some((p) => /^q=0(\.0*)?$/.test(p))) asked.add(name);
  }
  return ENCODINGS.find(([name]) => asked.has(name)) || null;
}

/// The bytes of file compressed as encoding: the build's copy when it is as new as the file.
function compressed(file, body, [, ext, make], made) {
  try {
    // gzip and brotli give their copy the file's time, to the second.
    if (Math.floor(fs.statSync(file + ext).mtimeMs / 1000) >=
        Math.floor(fs.statSync(file).mtimeMs / 1000)) {
      return fs.readFileSync(file + ext);
    }
  } catch {
    // no copy: make one
  }
  const key = ext + ':' + crypto.createHash('sha256').update(body).digest('hex');
  if (!made.has(key)) made.set(key, make(body));
  return made.get(key);
}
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
/// served as it is. drop(rel) may answer true to drop that request (a test's failing network):
/// the connection is cut after half the body.
function serve(root, {isolate = false, port = 0, makeStamp = true, drop = null} = {}) {
  root = path.resolve(root);
  const made = new Map();  // compressed bytes made here, once for each content and encoding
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
    const encoding = COMPRESSIBLE.has(ext) ? pickEncoding(req.headers['accept-encoding']) : null;
    // Each encoding is a representation of its own to a cache.
    const etag = '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 20) +
        (encoding ? '-' + encoding[0] : '') + '"';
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
    if (encoding) {
      body = compressed(file, body, encoding, made);
      headers['Content-Encoding'] = encoding[0];
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    const rel = path.relative(root, file).split(path.sep).join('/');
    if (drop && drop(rel)) {
      // Half the body, then the connection goes: the network dropped.
      res.write(body.subarray(0, body.length >> 1), () => res.destroy());
      sent.set(rel, (sent.get(rel) || 0) + (body.length >> 1));
      return;
    }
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

module.exports = {serve, resolveInside, pickEncoding};

if (require.main === module) {
  const dir = process.argv[2];
  if (process.argv.length !== 3 || !fs.existsSync(path.join(dir || '', 'cakeshop.js'))) {
    console.error('usage: node tools/web/lib/serve.js OUT (a folder tools/web/build.sh built)');
    process.exit(2);
  }
  serve(dir, {port: Number(process.env.PORT || 0)}).then(({url}) => console.log(url), (err) => {
    console.error('serve: ' + err.message);
    process.exit(1);
  });
}
