// The page's server (tools/serve-web.js) run as ./play-web runs it, sent
// what any page in the player's browser could send it.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {execFileSync, spawn} = require('child_process');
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
const kScript = Buffer.from('"use strict";\n'.repeat(2000));
const kProgram = Buffer.alloc(100000, 0x61);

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
  // What would block the server's file threads if it were opened.
  execFileSync('mkfifo', [path.join(root, 'pipe'), path.join(root, 'page.js.gz')]);
  fs.writeFileSync(path.join(root, 'page.js'), kScript);
  fs.writeFileSync(path.join(root, 'page.js.br'), zlib.brotliCompressSync(kScript));
  fs.writeFileSync(path.join(root, 'game.wasm'), kProgram);
  fs.writeFileSync(path.join(root, 'game.wasm.gz'), zlib.gzipSync(kProgram));
  fs.writeFileSync(path.join(root, 'game.wasm.br'), zlib.brotliCompressSync(kProgram));
  // A copy older than its file is not sent.
  fs.writeFileSync(path.join(root, 'sub', 'page.css.gz'), zlib.gzipSync('old'));
  const past = new Date(Date.now() - 60000);
  fs.utimesSync(path.join(root, 'sub', 'page.css.gz'), past, past);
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
    ['/sub/..%2f..%2fsecret.txt', 404], ['/nothing.js', 404], ['/sub/', 404], ['/pipe', 404],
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

test('a precompressed copy beside a file goes to the clients that take it, with its own validator', async () => {
  const kinds = {br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (b) => b};
  const cases = [
    ['/page.js', 'gzip, deflate, br', 'br', kScript, 'text/javascript'],
    ['/page.js', 'gzip', 'none', kScript, 'text/javascript'],  // the .gz is a FIFO
    ['/game.wasm', 'gzip, deflate, br', 'br', kProgram, 'application/wasm'],
    ['/game.wasm', 'br;q=0, gzip', 'gzip', kProgram, 'application/wasm'],
    ['/game.wasm', 'br;q=0.5, gzip', 'gzip', kProgram, 'application/wasm'],
    ['/game.wasm', undefined, 'none', kProgram, 'application/wasm'],
    ['/game.wasm', 'identity', 'none', kProgram, 'application/wasm'],
    ['/sub/page.css', 'gzip', 'none', Buffer.from('body {}\n'), 'text/css'],
  ];
  const tags = new Set();
  for (const [target, accepted, sent, content, type] of cases) {
    const headers = accepted ? {'Accept-Encoding': accepted} : {};
    const what = `${target} ${accepted}`;
    const r = await request(target, {headers});
    assert.strictEqual(r.status, 200, what);
    assert.strictEqual(r.headers['content-encoding'], sent === 'none' ? undefined : sent, what);
    assert.deepStrictEqual(kinds[sent](r.body), content, what);
    assert.strictEqual(r.headers['content-type'], type, what);
    assert.strictEqual(r.headers['content-length'], String(r.body.length), what);
    if (target !== '/sub/page.css') assert.strictEqual(r.headers.vary, 'Accept-Encoding', what);
    if (target === '/game.wasm') tags.add(r.headers.etag);
    const again = await request(target, {headers: {...headers, 'If-None-Match': r.headers.etag}});
    assert.strictEqual(again.status, 304, what);
  }
  assert.strictEqual(tags.size, 3);  // one for each of the program's representations
});

test('a range is answered 206 with that part, one past the end 416, and If-Range only while the file is the same', async () => {
  const cases = [
    ['bytes=0-9', 206, 'bytes 0-9/300000', 10],
    ['bytes=299990-', 206, 'bytes 299990-299999/300000', 10],
    ['bytes=-5', 206, 'bytes 299995-299999/300000', 5],
    ['bytes=400000-', 416, 'bytes */300000', 0],
  ];
  for (const [range, status, contentRange, length] of cases) {
    const r = await request('/SNORKADE.DAT', {headers: {Range: range}});
    assert.strictEqual(r.status, status, range);
    assert.strictEqual(r.headers['content-range'], contentRange, range);
    assert.strictEqual(r.body.length, length, range);
    assert.ok(r.body.every((b) => b === 0xdb), range);
  }
  const tag = (await request('/SNORKADE.DAT', {method: 'HEAD'})).headers.etag;
  const same = await request('/SNORKADE.DAT', {headers: {'Range': 'bytes=0-9', 'If-Range': tag}});
  assert.strictEqual(same.status, 206);
  const changed = await request('/SNORKADE.DAT', {headers: {'Range': 'bytes=0-9', 'If-Range': '"other"'}});
  assert.strictEqual(changed.status, 200);
  assert.strictEqual(changed.body.length, kJokes.length);
});

test('a folder without its trailing slash is redirected to it, its query kept', async () => {
  for (const [target, location] of [['/sub', '/sub/'], ['/sub?lang=en', '/sub/?lang=en'], ['/outdir', null]]) {
    const r = await request(target);
    if (location === null) {
      assert.strictEqual(r.status, 403, target);  // a link out of the folder stays refused
    } else {
      assert.strictEqual(r.status, 301, target);
      assert.strictEqual(r.headers.location, location, target);
    }
  }
});

test('FIFOs are refused without being opened: the server answers on', async () => {
  const asked = await Promise.all(Array.from({length: 8}, () => request('/pipe')));
  assert.deepStrictEqual(asked.map((r) => r.status), Array(8).fill(404));
  assert.strictEqual((await request('/')).status, 200);
});

test('many slow readers of a large file keep the server small: files are streamed', async () => {
  const big = path.join(top, 'big');
  fs.mkdirSync(big);
  fs.writeFileSync(path.join(big, 'big.dat'), Buffer.alloc(20 * 1024 * 1024, 1));
  const own = await startServer(big);
  const rss = () => Number(fs.readFileSync(`/proc/${own.child.pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1]) * 1024;
  try {
    const before = rss();
    // Readers that take a few bytes and then stop reading.
    const sockets = [];
    for (let i = 0; i < 200; ++i) {
      const socket = net.connect(own.port, '127.0.0.1');
      socket.write('GET /big.dat HTTP/1.1\r\nHost: x\r\n\r\n');
      await new Promise((resolve) => socket.once('data', resolve));
      socket.pause();
      sockets.push(socket);
    }
    await new Promise((resolve) => setTimeout(resolve, 500));
    const grown = rss() - before;
    for (const s of sockets) s.destroy();
    assert.ok(grown < 150 * 1024 * 1024, `the server grew by ${Math.round(grown / 1048576)} MB`);
  } finally {
    own.child.kill();
  }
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
