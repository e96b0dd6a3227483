// A small static web server for the page: node tools/serve-web.js [dir]
// [port]. Serves dir (default build-web/) on 127.0.0.1 only. Also used by
// the page's tests and measurements through start().
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm',
  '.doc': 'application/octet-stream', '.dat': 'application/octet-stream',
};

// Resolves to the listening server; port 0 picks a free one.
function start(dir, port = 8000) {
  const root = path.resolve(dir);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    // Nothing outside the folder, whatever the request says.
    if (!file.startsWith(root + path.sep) || request.method !== 'GET') {
      response.writeHead(request.method === 'GET' ? 404 : 405).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        response.writeHead(404).end();
        return;
      }
      const type = path.basename(file) === 'COPYING' ? 'text/plain; charset=utf-8'
        : kTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
      response.writeHead(200, {'Content-Type': type, 'Cache-Control': 'no-cache'});
      response.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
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
