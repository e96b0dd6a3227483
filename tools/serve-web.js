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

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.doc': 'application/octet-stream', '.dat': 'application/octet-stream',
};

class HttpError extends Error {
  constructor(status) {
    super(http.STATUS_CODES[status]);
    this.status = status;
  }
}

// The request's file name inside the folder, '/'-separated.
function requestedName(url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch (e) {
    throw new HttpError(400);
  }
  if (name.includes('\0')) throw new HttpError(400);
  return name.endsWith('/') ? name + 'index.html' : name;
}

function inside(root, file) {
  return file.startsWith(root + path.sep);
}

// The file's real path, refusing names and links that lead out of root.
async function resolve(root, name) {
  const file = path.join(root, path.normalize(name));
  if (!inside(root, file)) throw new HttpError(404);
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch (e) {
    throw new HttpError(fileErrorStatus(e));
  }
  if (!inside(root, real)) throw new HttpError(403);
  return real;
}

function fileErrorStatus(e) {
  if (['ENOENT', 'ENOTDIR', 'ELOOP', 'EISDIR', 'ENAMETOOLONG'].includes(e.code)) return 404;
  if (['EACCES', 'EPERM'].includes(e.code)) return 403;
  return 500;
}

// The validator changes whenever the file's contents may have.
function entityTag(stat) {
  return `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs * 1000).toString(16)}"`;
}

function notModified(request, tag, mtime) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) {
    return match.split(',').some((t) => {
      t = t.trim();
      return t === '*' || t === tag || t === 'W/' + tag;
    });
  }
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(mtime.getTime() / 1000) * 1000 <= since;
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {'Allow': 'GET, HEAD', 'Content-Length': 0}).end();
    return;
  }
  const file = await resolve(root, requestedName(request.url));
  let handle;
  try {
    handle = await fs.promises.open(file, 'r');
  } catch (e) {
    throw new HttpError(fileErrorStatus(e));
  }
  try {
    const stat = await handle.stat();
    if (!stat.isFile()) throw new HttpError(404);
    const tag = entityTag(stat);
    const headers = {
      'Cache-Control': 'no-cache', 'ETag': tag,
      'Last-Modified': stat.mtime.toUTCString(),
    };
    if (notModified(request, tag, stat.mtime)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Type'] = path.basename(file) === 'COPYING' ? 'text/plain; charset=utf-8'
      : kTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
    if (request.method === 'HEAD') {
      headers['Content-Length'] = stat.size;
      response.writeHead(200, headers).end();
      return;
    }
    // Read whole, so that the length sent is the length of what is sent.
    const data = await handle.readFile();
    headers['Content-Length'] = data.length;
    response.writeHead(200, headers).end(data);
  } finally {
    await handle.close();
  }
}

function fail(response, e) {
  const status = e instanceof HttpError ? e.status : 500;
  if (status === 500) console.error(`serve-web: ${e && e.message}`);
  try {
    if (response.headersSent) throw e;
    response.writeHead(status, {'Content-Length': 0}).end();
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
