// The page's server (tools/serve-web.js) run as ./play-web runs it, sent
// what any page in the player's browser could send it.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');
const {after, before, test} = require('node:test');

const kServer = path.join(__dirname, '..', '..', 'tools', 'serve-web.js');

let top;     // holds the served folder and a secret beside it
let root;
let server;  // the running server: {child, port, stderr}

// Starts the server on a free port; resolves once it says where it is.
function startServer(dir) {
  const child = spawn(process.execPath, [kServer, dir, '0'], {stdio: ['ignore', 'pipe', 'pipe']});
  const result = {child, stderr: ''};
  child.stderr.on('data', (d) => { result.stderr += d; });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/127\.0\.0\.1:(\d+)\//);
      if (m) resolve(Object.assign(result, {port: Number(m[1])}));
    });
    child.on('exit', (code) => reject(new Error(`server ended with ${code}: ${result.stderr}`)));
  });
}

// Runs the server to its end: its exit code and what it wrote.
function runServer(args) {
  const child = spawn(process.execPath, [kServer, ...args], {stdio: ['ignore', 'pipe', 'pipe']});
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (d) => { stdout += d; });
  child.stderr.on('data', (d) => { stderr += d; });
  const timer = setTimeout(() => child.kill(), 5000);
  return new Promise((resolve) => child.on('exit', (code) => {
    clearTimeout(timer);
    resolve({code, stdout, stderr});
  }));
}

// One request with the path exactly as given (no client-side escaping).
function request(target, {method = 'GET', headers = {}} = {}) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(server.port, '127.0.0.1');
    const lines = [`${method} ${target} HTTP/1.1`, 'Host: 127.0.0.1', 'Connection: close'];
    for (const [k, v] of Object.entries(headers)) lines.push(`${k}: ${v}`);
    socket.write(lines.join('\r\n') + '\r\n\r\n');
    const chunks = [];
    socket.on('data', (d) => chunks.push(d));
    socket.on('error', reject);
    socket.on('end', () => {
      const raw = Buffer.concat(chunks);
      const split = raw.indexOf('\r\n\r\n');
      const head = raw.subarray(0, split).toString('latin1').split('\r\n');
      const status = Number(head[0].split(' ')[1]);
      const fields = {};
      for (const line of head.slice(1)) {
        const colon = line.indexOf(':');
        fields[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
      }
      resolve({status, headers: fields, body: raw.subarray(split + 4)});
    });
  });
}

const kIndex = '<!doctype html><title>Snorkade</title>\n';
const kJokes = Buffer.alloc(300000, 0xdb);

before(async () => {
  top = fs.mkdtempSync(path.join(os.tmpdir(), 'snorkade-serve-'));
  root = path.join(top, 'page');
  fs.mkdirSync(path.join(root, 'sub'), {recursive: true});
  fs.writeFileSync(path.join(root, 'index.html'), kIndex);
  fs.writeFileSync(path.join(root, 'SNORKADE.DAT'), kJokes);
  fs.writeFileSync(path.join(root, 'sub', 'page.css'), 'body {}\n');
  fs.writeFileSync(path.join(root, 'COPYING'), 'GPL\n');
  fs.mkdirSync(path.join(top, 'outside'));
  fs.writeFileSync(path.join(top, 'outside', 'secret.txt'), 'secret\n');
  fs.writeFileSync(path.join(top, 'secret.txt'), 'secret\n');
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(root, 'out.txt'));
  fs.symlinkSync(path.join(top, 'outside'), path.join(root, 'outdir'));
  fs.symlinkSync('../../secret.txt', path.join(root, 'sub', 'up.txt'));
  fs.symlinkSync('sub/page.css', path.join(root, 'in.css'));
  fs.symlinkSync('loop', path.join(root, 'loop'));
  server = await startServer(root);
});

after(() => {
  if (server) server.child.kill();
  fs.rmSync(top, {recursive: true, force: true});
});

test('GET and HEAD send the file, its type, its length and its validators', async () => {
  const cases = [
    ['/', kIndex, 'text/html; charset=utf-8'],
    ['/SNORKADE.DAT', kJokes, 'application/octet-stream'],
    ['/sub/page.css', 'body {}\n', 'text/css'],
    ['/in.css', 'body {}\n', 'text/css'],  // a link that stays inside
    ['/COPYING', 'GPL\n', 'text/plain; charset=utf-8'],
  ];
  for (const [target, content, type] of cases) {
    const body = Buffer.from(content);
    const get = await request(target);
    assert.strictEqual(get.status, 200, target);
    assert.deepStrictEqual(get.body, body, target);
    assert.strictEqual(get.headers['content-type'], type, target);
    assert.strictEqual(get.headers['content-length'], String(body.length), target);
    assert.match(get.headers.etag, /^"[^"]+"$/, target);
    assert.ok(!Number.isNaN(Date.parse(get.headers['last-modified'])), target);
    const head = await request(target, {method: 'HEAD'});
    assert.strictEqual(head.status, 200, target);
    assert.strictEqual(head.body.length, 0, target);
    for (const f of ['content-type', 'content-length', 'etag', 'last-modified']) {
      assert.strictEqual(head.headers[f], get.headers[f], `${target} ${f}`);
    }
  }
});

test('a revisit is answered 304 without the file until the file changes', async () => {
  const file = path.join(root, 'sub', 'page.css');
  const first = await request('/sub/page.css');
  const tag = first.headers.etag;
  const since = first.headers['last-modified'];
  for (const headers of [{'If-None-Match': tag}, {'If-None-Match': `"x", W/${tag}`},
    {'If-Modified-Since': since}]) {
    const again = await request('/sub/page.css', {headers});
    assert.strictEqual(again.status, 304, JSON.stringify(headers));
    assert.strictEqual(again.body.length, 0);
    assert.strictEqual(again.headers.etag, tag);
  }
  assert.strictEqual((await request('/sub/page.css', {headers: {'If-None-Match': '"other"'}})).status, 200);
  // Same length, same second: the tag still tells them apart.
  fs.writeFileSync(file, 'body{ }\n');
  const later = new Date(Date.parse(since) + 500);
  fs.utimesSync(file, later, later);
  const changed = await request('/sub/page.css', {headers: {'If-None-Match': tag}});
  assert.strictEqual(changed.status, 200);
  assert.strictEqual(changed.body.toString(), 'body{ }\n');
  assert.notStrictEqual(changed.headers.etag, tag);
  const older = new Date(Date.parse(since) - 60000).toUTCString();
  assert.strictEqual((await request('/sub/page.css', {headers: {'If-Modified-Since': older}})).status, 200);
  fs.writeFileSync(file, 'body {}\n');
});

test('bad names, links out of the folder and other methods are refused; the server goes on', async () => {
  const cases = [
    ['/%00', 400], ['/index.html%00', 400], ['/index.html%00.js', 400],
    ['/sub%00/page.css', 400], ['/%ff', 400], ['/%E0%A4%A', 400], ['/%', 400],
    ['/../secret.txt', 404], ['/%2e%2e/secret.txt', 404], ['/..%2fsecret.txt', 404],
    ['/sub/..%2f..%2fsecret.txt', 404], ['/nothing.js', 404], ['/sub', 404],
    ['/index.html/x', 404], ['/loop', 404],
    ['/out.txt', 403], ['/outdir/secret.txt', 403], ['/sub/up.txt', 403],
  ];
  for (const [target, status] of cases) {
    const r = await request(target);
    assert.strictEqual(r.status, status, target);
    assert.ok(!r.body.toString().includes('secret'), target);
    assert.strictEqual((await request(target, {method: 'HEAD'})).status, status, `HEAD ${target}`);
  }
  for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS']) {
    const r = await request('/', {method});
    assert.strictEqual(r.status, 405, method);
    assert.strictEqual(r.headers.allow, 'GET, HEAD');
  }
  // Many at once, and clients that leave in the middle of a file.
  await Promise.all(cases.map(([target]) => request(target)));
  for (let i = 0; i < 20; i++) {
    const socket = net.connect(server.port, '127.0.0.1');
    socket.write('GET /SNORKADE.DAT HTTP/1.1\r\nHost: x\r\n\r\n');
    socket.once('data', () => socket.destroy());
    net.connect(server.port, '127.0.0.1').end('GARBAGE\r\n\r\n');
  }
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.strictEqual(server.child.exitCode, null, server.stderr);
  assert.strictEqual((await request('/')).status, 200);
  assert.strictEqual(server.stderr, '');
});

test('a missing folder ends the server at once with one line', async () => {
  const missing = path.join(top, 'no-such-folder');
  for (const dir of [missing, path.join(root, 'index.html')]) {
    const r = await runServer([dir, '0']);
    assert.notStrictEqual(r.code, 0, dir);
    assert.strictEqual(r.stdout, '');
    assert.match(r.stderr, /^serve-web: [^\n]+\n$/, dir);
    assert.ok(r.stderr.includes(dir), r.stderr);
  }
});
