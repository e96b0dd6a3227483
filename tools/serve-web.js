// A small static web server for the page: node tools/serve-web.js [dir]
// [port]. Serves dir (default build-web/) on 127.0.0.1 only. Also used by
// the page's tests and measurements through start().
//
// Any page open in the player's browser can send requests here, so no
// request may end the server or reach a file outside the folder.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
// Debian's packages of Node.js modules (and theirs), where a Node.js from
// elsewhere does not look by itself.
const Module = require('module');
if (!Module.globalPaths.includes('/usr/share/nodejs')) {
  process.env.NODE_PATH = [process.env.NODE_PATH, '/usr/share/nodejs'].filter(Boolean).join(path.delimiter);
  Module._initPaths();
}
const send = require('send');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.doc': 'application/octet-stream',
  '.dat': 'application/octet-stream',
};
// Beside a file, its precompressed copies: brotli first.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

class HttpError extends Error {
  constructor(status, headers = {}) {
    super(http.STATUS_CODES[status]);
    this.status = status;
    this.headers = headers;
  }
}

// A strong validator of each representation, which changes whenever the
// file's contents may have.
function entityTag(stat, encoding) {
  const time = Math.floor(stat.mtimeMs * 1000).toString(16);
  return `"${stat.size.toString(16)}-${time}${encoding ? '-' + encoding : ''}"`;
}

// The request's path inside the folder, '/'-separated.
function requestedName(url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch (e) {
    throw new HttpError(400);
  }
  if (name.includes('\0')) throw new HttpError(400);
  return name;
}

function inside(root, file) {
  return file.startsWith(root + path.sep);
}

function fileErrorStatus(e) {
  if (['ENOENT', 'ENOTDIR', 'ELOOP', 'EISDIR', 'ENAMETOOLONG'].includes(e.code)) return 404;
  if (['EACCES', 'EPERM'].includes(e.code)) return 403;
  return 500;
}

// The real path and what it is, refusing names and links out of root.
async function resolve(root, name) {
  const file = path.join(root, path.normalize(name));
  if (!inside(root, file) && file !== root) throw new HttpError(404);
  try {
    const real = await fs.promises.realpath(file);
    if (!inside(root, real) && real !== root) throw new HttpError(403);
    return {real, stat: await fs.promises.stat(real)};
  } catch (e) {
    if (e instanceof HttpError) throw e;
    throw new HttpError(fileErrorStatus(e));
  }
}

// How much the client wants each coding (Accept-Encoding's q values);
// a coding it does not name it does not take.
function acceptedCodings(request) {
  const wanted = {};
  for (const part of (request.headers['accept-encoding'] || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    let q = 1;
    for (const p of params) {
      const m = p.trim().match(/^q=([0-9.]+)$/);
      if (m) q = Number(m[1]);
    }
    wanted[name] = q;
  }
  return (coding) => wanted[coding] ?? wanted['*'] ?? 0;
}

// A regular file's stat or null: a FIFO or a device would block the
// server's file threads when opened, so nothing else is ever opened.
async function regularFile(root, name) {
  try {
    const {real, stat} = await resolve(root, name);
    return stat.isFile() ? {real, stat} : null;
  } catch (e) {
    return null;
  }
}

// The file to send for the request: a precompressed copy the client
// takes, if one as new as the file lies beside it.
async function representation(root, request, name, file) {
  const offered = [];
  const copies = {};
  for (const [encoding, suffix] of kEncodings) {
    const copy = await regularFile(root, name + suffix);
    if (copy && copy.stat.mtimeMs >= file.stat.mtimeMs) {
      offered.push(encoding);
      copies[encoding] = {file: copy.real, stat: copy.stat};
    }
  }
  const plain = {file: file.real, stat: file.stat, encoding: null, varies: offered.length > 0};
  if (!offered.length) return plain;
  // The one the client wants most; of equals the smallest, brotli.
  const q = acceptedCodings(request);
  let best = null;
  for (const encoding of offered) if (q(encoding) > 0 && (!best || q(encoding) > q(best))) best = encoding;
  if (!best) return plain;
  return {...copies[best], encoding: best, varies: true};
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {'Allow': 'GET, HEAD', 'Content-Length': 0}).end();
    return;
  }
  let name = requestedName(request.url);
  let file = await resolve(root, name);
  if (file.stat.isDirectory()) {
    if (!name.endsWith('/')) {
      // A folder's own address ends in '/', so that its page's links work.
      const url = new URL(request.url, 'http://x');
      response.writeHead(301, {'Location': url.pathname + '/' + url.search, 'Content-Length': 0}).end();
      return;
    }
    name += 'index.html';
    file = await resolve(root, name);
  }
  if (!file.stat.isFile()) throw new HttpError(404);
  const chosen = await representation(root, request, name, file);
  const type = path.basename(file.real) === 'COPYING' ? 'text/plain; charset=utf-8'
    : kTypes[path.extname(file.real).toLowerCase()] || 'application/octet-stream';
  // send streams the file (the memory stays small however many read at
  // once) and answers ranges and revalidations.
  await new Promise((done, failed) => {
    send(request, chosen.file, {dotfiles: 'allow', cacheControl: false, index: false})
      .on('headers', (res) => {
        res.setHeader('Content-Type', type);
        res.setHeader('Cache-Control', 'no-cache');
        res.setHeader('ETag', entityTag(chosen.stat, chosen.encoding));
        if (chosen.varies) res.setHeader('Vary', 'Accept-Encoding');
        if (chosen.encoding) res.setHeader('Content-Encoding', chosen.encoding);
      })
      .on('error', (e) => failed(e.status ? new HttpError(e.status, e.headers) : e))
      .on('end', done)
      .pipe(response);
    response.on('close', done);
  });
}

function fail(response, e) {
  const status = e instanceof HttpError ? e.status : 500;
  if (status === 500) console.error(`serve-web: ${e && e.message}`);
  try {
    if (response.headersSent) throw e;
    const headers = e instanceof HttpError ? e.headers : {};
    response.writeHead(status, {...headers, 'Content-Length': 0}).end();
  } catch (_) {
    response.destroy();
  }
}

// Resolves to the listening server; port 0 picks a free one. Rejects when
// dir is not a folder.
async function start(dir, port = 8000) {
  let root;
  try {
    root = await fs.promises.realpath(dir);
    if (!(await fs.promises.stat(root)).isDirectory()) throw new Error();
  } catch (e) {
    throw new Error(`no folder ${dir} to serve`);
  }
  const server = http.createServer((request, response) => {
    response.on('error', () => {});
    answer(root, request, response).catch((e) => fail(response, e));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      resolve();
    });
  });
  server.on('error', (e) => console.error(`serve-web: ${e.message}`));
  return server;
}

module.exports = {start};

if (require.main === module) {
  const dir = process.argv[2] || path.join(__dirname, '..', 'build-web');
  const port = Number(process.argv[3] || 8000);
  start(dir, port).then((server) => {
    console.log(`Snorkade op http://127.0.0.1:${server.address().port}/ (Ctrl-C stopt)`);
  }, (err) => {
    console.error(`serve-web: ${err.message}`);
    process.exit(1);
  });
}
