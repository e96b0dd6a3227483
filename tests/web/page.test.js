// The page in headless Chromium, played as a player plays it: typed keys,
// what the page shows, what it stores and what it sounds.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const {test} = require('node:test');
const {open, pageSuite, pressUntil, readOnlySettings, rows, sleep, store, stored, waitForText, winOpening, kRoot,
  kSaveDefaults} = require('./browser.js');
const {decodePng} = require('./png.js');
const {soundingRuns, splitTones, kRate} = require('./sound.js');

const kRasterImage = path.join(kRoot, 'build-web-host', 'web_raster_image');
const kIconFromCells = path.join(kRoot, 'build-web-host', 'icon_from_cells');

const suite = pageSuite('snorkade-page-');
const {freshTab, go} = suite;

async function keys(tab, list) {
  for (const k of list) await tab.keyboard.press(k);
}

// Pastes text with the browser's own Ctrl+V, through the clipboard.
async function paste(tab, text) {
  await tab.browserContext().overridePermissions(suite.chromium.url, ['clipboard-read', 'clipboard-sanitized-write']);
  await tab.evaluate((t) => navigator.clipboard.writeText(t), text);
  await tab.keyboard.down('Control');
  await tab.keyboard.press('KeyV', {commands: ['Paste']});
  await tab.keyboard.up('Control');
}

const preloaded = (tab) => tab.$$eval('link[rel=preload]', (links) => links.map((l) => l.href.replace(/.*\//, '')));

test('setup runs first, then the game from its title; afterwards the game at once; each visit preloads what it runs', async () => {
  const tab = await freshTab();
  const warnings = [];
  tab.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
  await go(tab);
  assert.deepStrictEqual(await preloaded(tab), ['setup.wasm']);
  await waitForText(tab, '║   Options   ║');
  await keys(tab, kSaveDefaults);
  let screen = (await waitForText(tab, 'Het is : Gepatenteerd')).split('\n');
  assert.strictEqual(screen[4].substr(29, 8), 'Snorkade');
  // The settings are stored: a new visit starts the game.
  await go(tab);
  assert.deepStrictEqual(await preloaded(tab), ['snorkade.wasm']);
  screen = (await waitForText(tab, 'Het is : Gepatenteerd')).split('\n');
  assert.strictEqual(screen[0].substr(0, 21), 'Het is : Gepatenteerd');
  // The browser warns of a preload left unused some seconds after the load.
  await sleep(4000);
  assert.deepStrictEqual(warnings.filter((w) => /preload/i.test(w)), []);
  await tab.browserContext().close();
});

test('a first visit asks for the page and setup\'s program alone; the game and the shipped files come once setup runs', async () => {
  const tab = await freshTab();
  // Setup's program held back a while: what the page asks for meanwhile.
  await tab.setRequestInterception(true);
  let held = true;
  const asked = {held: new Set(), after: new Set()};
  tab.on('request', (r) => {
    const name = new URL(r.url()).pathname.slice(1) || 'index.html';
    asked[held ? 'held' : 'after'].add(name);
    if (name !== 'setup.wasm') return r.continue();
    setTimeout(() => {
      held = false;
      r.continue();
    }, 500);
  });
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  await tab.waitForFunction(() => performance.getEntriesByType('resource').some((e) => e.name.endsWith('snorkade.wasm')));
  assert.deepStrictEqual([...asked.held].sort(), ['index.html', 'setup.wasm']);
  assert.deepStrictEqual([...asked.after].sort(), ['game/SNORKADE.DAT', 'game/Snorkade.doc', 'snorkade.wasm']);
  await tab.browserContext().close();
});

test('a click beside the picture or a key that reached nothing gives the keys back to the game', async () => {
  const tab = await freshTab();
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  const focused = () => tab.evaluate(() => document.activeElement.id);
  await tab.mouse.click(5, 880);  // the page below the picture
  assert.strictEqual(await focused(), 'keys');
  await tab.evaluate(() => document.activeElement.blur());
  assert.notStrictEqual(await focused(), 'keys');
  await tab.keyboard.press('ArrowDown');
  assert.strictEqual(await focused(), 'keys');
  await tab.waitForFunction(() => document.querySelector('#rows [aria-current]')?.textContent.includes('Geluid'));
  await tab.browserContext().close();
});

test('readers hear what changed, and setup\'s chosen item is marked', async () => {
  const tab = await freshTab();
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  const news = () => tab.$eval('#news', (e) => e.textContent);
  const chosen = () => tab.$$eval('#rows [aria-current]', (rows) => rows.map((r) => r.textContent.trim()));
  await tab.waitForFunction(() => document.querySelector('#news').textContent.includes('Options'));
  // The first screen: its text without the frame's lines.
  assert.deepStrictEqual((await news()).split('\n'), ['Options', 'Resolutie', 'Geluid', 'Snelheid', 'Exit']);
  assert.deepStrictEqual(await chosen(), ['║ Resolutie   ║']);
  // The bar moves: only the item it lights now.
  await tab.keyboard.press('ArrowDown');
  await tab.waitForFunction(() => document.querySelector('#news').textContent === 'Geluid');
  assert.deepStrictEqual(await chosen(), ['║ Geluid      ║']);
  assert.strictEqual(await tab.$eval('#news', (e) => e.getAttribute('aria-live')), 'polite');
  await tab.browserContext().close();
});

test('chapter 1 played to its win with typed keys', async () => {
  const tab = await freshTab();
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  await keys(tab, kSaveDefaults);
  await waitForText(tab, 'Het is : Gepatenteerd');
  await winOpening(tab.keyboard);
  const screen = (await waitForText(tab, 'JE HEBT HET EERSTE DEEL')).split('\n');
  assert.strictEqual(screen[5].trimEnd(), '    JE HEBT HET EERSTE DEEL VAN HET SPEL UITGESPEELD!');
  await tab.browserContext().close();
});

// The laugh jingle: three beeps at 100 Hz, then four triplets. The page's
// timers may wake a little late on a busy machine, never early; each tone
// sounds as long as the game kept it on, to a millisecond with the wave's
// own tail (changes: the page time of each change).
const near = (got, wanted) => got > wanted - 2 && got < wanted + 10;
function checkLength(what, lasts, wanted, changes, change) {
  assert.ok(near(lasts, wanted), `${what} lasts ${lasts} ms`);
  const kept = changes[change + 1] - changes[change];
  assert.ok(Math.abs(lasts - kept) < 1.25, `${what} lasts ${lasts} ms, kept on for ${kept} ms`);
}
function checkJingle({samples, changes}) {
  const hz = (f) => 1193181 / Math.floor(1193181 / f);
  const runs = soundingRuns(samples, 0.03);
  assert.ok(runs.length >= 4, `only ${runs.length} stretches of sound`);
  assert.strictEqual(changes.length, 3 * 2 + 4 * 3 + 1);
  for (let beep = 0; beep < 3; ++beep) {
    checkLength(`beep ${beep}`, runs[beep].endMs - runs[beep].startMs, 60, changes, 2 * beep);
    const [tone] = splitTones(samples, runs[beep], [hz(100)]);
    assert.ok(Math.abs(tone.hz - hz(100)) < 1, `beep at ${tone.hz} Hz`);
  }
  const cymbal = [hz(7500), hz(5000), hz(2500)];
  const tones = splitTones(samples, runs[3], cymbal);
  assert.strictEqual(tones.length, 12);
  tones.forEach((tone, k) => {
    checkLength(`tone ${k}`, tone.endMs - tone.startMs, 25, changes, 6 + k);
    assert.ok(Math.abs(tone.hz - cymbal[k % 3]) < cymbal[k % 3] * 0.01, `tone ${k} at ${tone.hz} Hz`);
  });
}

// What the speaker rendered and when the game changed it since capture().
async function captured(tab) {
  const {blocks, changes} = await tab.evaluate(() => ({
    blocks: window.snorkade.speaker.captured.map((b) => ({at: b.at, samples: Array.from(b.samples)})),
    changes: window.snorkade.speaker.changes,
  }));
  if (!blocks.length) return {samples: new Float32Array(0), changes};
  const first = blocks[0].at;
  const last = blocks[blocks.length - 1];
  const samples = new Float32Array(last.at + last.samples.length - first);
  for (const b of blocks) samples.set(b.samples, b.at - first);
  return {samples, changes};
}

// Longer than the 15 keys the game holds, and than one input buffer.
const kPastedJoke = [
  'Omdat hij dan zijn eigen brood mag eten, zei de bakker, en dat is het lekkerste brood van de hele stad, café en al.',
  'Zelfs de burgemeester komt er elke ochtend voor op de fiets, met zijn ketting om en zijn hond achter zich aan.',
  'Dat weet niemand. (de test)',
  '(ingezonden door een bakker)#',
];

test('chapter 10: the jingle sounds, and an added joke is there after the tab was closed', async () => {
  const context = await suite.chromium.browser.createBrowserContext();
  let tab = await freshTab(context);
  await go(tab, '?run=chapter10');
  await waitForText(tab, 'moppen');
  await tab.keyboard.press('a');
  await waitForText(tab, /\S/);
  await sleep(300);  // sound starts
  // The second joke screen's punch line plays the jingle.
  await tab.evaluate(() => window.snorkade.speaker.capture());
  await tab.keyboard.type('aa');
  await sleep(1500);
  checkJingle(await captured(tab));
  // Silent for a while, the stream is parked; the next jingle wakes it
  // with every tone as long as it should be.
  const speaker = () => tab.evaluate(() => window.snorkade.speaker.context.state);
  await sleep(700);
  assert.strictEqual(await speaker(), 'suspended');
  await tab.evaluate(() => window.snorkade.speaker.capture());
  for (let i = 0; i < 8 && !soundingRuns((await captured(tab)).samples, 0.03).length; ++i) {
    await tab.keyboard.press('a');
    await sleep(1200);
  }
  checkJingle(await captured(tab));

  // A joke added at the prompt (the wall is pressed through below).
  await tab.close();
  tab = await freshTab(context);
  await toJokePrompt(tab);
  // A line typed, then the rest pasted: all of it arrives, line by line.
  await tab.keyboard.type('Waarom is een bakker één keer per jaar blij?');
  await tab.keyboard.press('Enter');
  await paste(tab, kPastedJoke.join('\r\n') + '\r\n');
  const added = (await waitForText(tab, 'Ha ha ha ha ha ha ha ha ha ha.')).split('\n');
  const wrapped = kPastedJoke.flatMap((line) => [line.slice(0, 80), line.slice(80)])
    .filter((row) => row).map((row) => row.trimEnd());
  assert.deepStrictEqual(added.slice(5, 5 + wrapped.length).map((r) => r.trimEnd()), wrapped);
  await tab.close();

  tab = await freshTab(context);
  await go(tab, '?run=chapter10');
  await waitForText(tab, 'moppen');
  // The wall, then the file's jokes: the added one last.
  const screen = await pressUntil(tab, 'a', kPastedJoke[3].slice(0, -1));
  assert.ok(screen.includes('Waarom is een bakker één keer per jaar blij?'), screen);
  assert.ok(screen.includes(kPastedJoke[2]), screen);
  await context.close();
});

test('on a touch screen the sound starts with the first tap and plays', async () => {
  // Sound only after a real gesture, as on a phone.
  const phone = await open(suite.dir, ['--autoplay-policy=document-user-activation-required']);
  try {
    const tab = await phone.browser.newPage();
    await tab.setViewport({width: 412, height: 915, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
    // A phone's first touch makes the audio context at pointerdown, which
    // the browser does not count as the player's: it stays suspended. The
    // emulated touch counts at once, so the context is made before it.
    await tab.evaluateOnNewDocument(() => window.addEventListener('load', () => Speaker.start()));
    await tab.goto(phone.url + '?run=chapter10');
    await waitForText(tab, 'moppen');
    assert.strictEqual(await tab.evaluate(() => window.snorkade.speaker.context.state), 'suspended');
    // A tap on the screen goes on, as any key does.
    const first = (await rows(tab)).join('\n');
    const screenBox = await (await tab.$('#canvas')).boundingBox();
    await tab.touchscreen.tap(screenBox.x + screenBox.width / 2, screenBox.y + screenBox.height / 2);
    await tab.waitForFunction(() => window.snorkade.speaker.context?.state === 'running' &&
      window.snorkade.speaker.node, {timeout: 5000});
    await tab.waitForFunction((s) => window.snorkade.rows().join('\n') !== s, {}, first);
    await waitForText(tab, /\S/);
    // The touch buttons play: the second joke screen's punch line sounds.
    const more = await tab.$('#answers button[data-key="Enter"]');
    const box = await more.boundingBox();
    const tapSpace = () => tab.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await tab.evaluate(() => window.snorkade.speaker.capture());
    await tapSpace();
    await tapSpace();
    await sleep(1500);
    checkJingle(await captured(tab));
  } finally {
    await phone.close();
  }
});

test('a runtime error shows its text and the buttons', async () => {
  const tab = await freshTab();
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  // A read-only settings file: setup may not replace it.
  await readOnlySettings(tab);
  await go(tab, '?run=setup');
  await waitForText(tab, '║   Options   ║');
  await keys(tab, kSaveDefaults);
  await tab.waitForSelector('#error:not([hidden])');
  assert.strictEqual(await tab.$eval('#error', (e) => e.textContent), 'Runtime error 005 at WriteSpeed.');
  assert.strictEqual(await tab.$eval('#ended', (e) => e.hidden), false);
  await tab.browserContext().close();
});

test('the tab shows the programs\' own icon', async () => {
  const tab = await freshTab();
  await go(tab);
  const icon = await tab.evaluate(async () => {
    const link = document.querySelector('link[rel="icon"]');
    const response = await fetch(link.href);
    const text = await response.text();
    const image = new Image();
    image.src = link.href;
    await image.decode();
    return {status: response.status, type: response.headers.get('Content-Type'),
      text, width: image.naturalWidth, height: image.naturalHeight};
  });
  assert.strictEqual(icon.status, 200);
  assert.strictEqual(icon.type, 'image/svg+xml');
  assert.deepStrictEqual([icon.width, icon.height], [256, 256]);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'snorkade-icon-'));
  execFileSync(kIconFromCells, [path.join(work, 'icon.svg')]);
  const want = fs.readFileSync(path.join(work, 'icon.svg'), 'utf8');
  fs.rmSync(work, {recursive: true, force: true});
  assert.strictEqual(icon.text, want, 'not the icon the desktop has');
  await tab.browserContext().close();
});

// The raster's picture of the screen the page shows now, in each blink
// phase: at the canvas's size, or (whole) as the raster draws it.
async function rasterImages(tab, size) {
  const dump = await tab.evaluate(() => {
    const m = window.snorkade.page.run.module;
    return Array.from(m.HEAPU8.subarray(m._snk_screen(), m._snk_screen() + 4020));
  });
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'snorkade-raster-'));
  fs.writeFileSync(path.join(work, 'dump'), Buffer.from(dump));
  const images = [];
  for (const phase of [['1', '1'], ['1', '0'], ['0', '1'], ['0', '0']]) {
    const out = path.join(work, 'image');
    const scaled = size ? [String(size.width), String(size.height)] : [];
    execFileSync(kRasterImage, [path.join(work, 'dump'), ...phase, out, ...scaled]);
    images.push(fs.readFileSync(out));
  }
  fs.rmSync(work, {recursive: true, force: true});
  return images;
}

// Whether the screenshot shows image (w pixels wide) with every pixel
// repeated k times each way.
function shows(shot, image, w, k) {
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const s = (y * shot.width + x) * 4;
      const r = (Math.floor(y / k) * w + Math.floor(x / k)) * 4;
      if (shot.rgba[s] !== image[r] || shot.rgba[s + 1] !== image[r + 1] || shot.rgba[s + 2] !== image[r + 2]) return false;
    }
  }
  return true;
}

test('the canvas shows the raster\'s own picture: 4:3 as tall as the space, and by whole pixels in a space of a whole factor', async () => {
  const tab = await freshTab();
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  const look = async (viewport) => {
    await tab.setViewport(viewport);
    await sleep(300);
    const box = await tab.$eval('#canvas', (e) => {
      const r = e.getBoundingClientRect();
      return {x: r.x, y: r.y, width: r.width, height: r.height, backing: [e.width, e.height]};
    });
    const shot = decodePng(await (await tab.$('#canvas')).screenshot());
    assert.strictEqual(shot.width, box.width);
    assert.strictEqual(shot.height, box.height);
    return {box, shot, what: `${viewport.width}x${viewport.height}: ${JSON.stringify(box)}`};
  };

  // A laptop's screen: the height but for the page's bar below.
  let {box, shot, what} = await look({width: 1366, height: 768});
  assert.ok(box.height >= 0.9 * 768, what);
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.005, what);
  assert.strictEqual(box.x, (1366 - box.width) / 2, what);
  assert.deepStrictEqual(box.backing, [box.width, box.height], 'the canvas is scaled again');
  let images = await rasterImages(tab, box);
  assert.ok(images.some((image) => shows(shot, image, box.width, 1)),
    `${what}: the screenshot differs from the scaled raster in every blink phase`);

  // A space of exactly twice 720 x 400: pixel for pixel the raster's.
  const bar = 768 - box.height;
  ({box, shot, what} = await look({width: 1440, height: 800 + bar}));
  assert.deepStrictEqual([box.x, box.y, box.width, box.height], [0, 0, 1440, 800], what);
  images = await rasterImages(tab);
  assert.ok(images.some((image) => shows(shot, image, 720, 2)),
    `${what}: the screenshot differs from the raster in every blink phase`);
  await tab.browserContext().close();
});

test('the title\'s cursor blinks over its cell: lit in its colour, and dark showing what the cell holds', async () => {
  for (const offered of [true, false]) await cursorBlinks(offered);
});

// offered: whether the browser offers a desynchronized canvas; where it
// does not, the cursor's canvas is handed to an OffscreenCanvas.
async function cursorBlinks(offered) {
  const tab = await freshTab();
  if (!offered) {
    await tab.evaluateOnNewDocument(() => {
      const attributes = CanvasRenderingContext2D.prototype.getContextAttributes;
      CanvasRenderingContext2D.prototype.getContextAttributes = function () {
        return {...attributes.call(this), desynchronized: false};
      };
    });
  }
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  await keys(tab, kSaveDefaults);
  await waitForText(tab, 'Het is : Gepatenteerd');
  // A space of exactly twice 720 x 400, the page's bar below it.
  const settle = () => sleep(300);
  await tab.setViewport({width: 1366, height: 768});
  await settle();
  const bar = 768 - await tab.$eval('#canvas', (e) => e.getBoundingClientRect().height);
  await tab.setViewport({width: 1440, height: 800 + bar});
  await settle();
  assert.deepStrictEqual(await tab.$eval('#canvas', (e) => [e.width, e.height]), [1440, 800]);
  const box = await tab.$eval('#cursor', (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  });
  const at = ((box.y / 2) * 720 + box.x / 2) * 4;
  const litColour = Array.from((await rasterImages(tab))[0].subarray(at, at + 3)).join(',');
  // Something to show through: the picture under the cursor painted over.
  await tab.$eval('#canvas', (e, b) => {
    const c = e.getContext('2d');
    c.fillStyle = '#ff00ff';
    c.fillRect(b.x, b.y, b.width, b.height);
  }, box);
  const seen = new Set();
  for (let i = 0; i < 12; ++i) {
    const shot = decodePng(await tab.screenshot({clip: box}));
    const colours = new Set();
    for (let p = 0; p < shot.rgba.length; p += 4) colours.add(shot.rgba.subarray(p, p + 3).join(','));
    assert.strictEqual(colours.size, 1, `screenshot ${i} of the cursor is not of one colour: ${[...colours]}`);
    seen.add([...colours][0]);
    await sleep(57);
  }
  assert.deepStrictEqual([...seen].sort(), [litColour, '255,0,255'].sort(), `desynchronized offered: ${offered}`);
  const handedOver = await tab.$eval('#cursor', (e) => {
    try {
      e.getContext('2d');
      return false;
    } catch (error) {
      return error.name === 'InvalidStateError';
    }
  });
  assert.strictEqual(handedOver, !offered, 'handed to an OffscreenCanvas only where nothing better is offered');
  await tab.browserContext().close();
}

test('the full-screen button takes the page to full screen and back; F11 is the browser\'s', async () => {
  const tab = await freshTab();
  await tab.setViewport({width: 1366, height: 768});
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  await tab.evaluate(() => {
    window.f11 = [];
    document.addEventListener('keydown', (e) => { if (e.code === 'F11') window.f11.push(e.defaultPrevented); });
  });
  await tab.keyboard.press('F11');
  assert.deepStrictEqual(await tab.evaluate(() => window.f11), [false]);
  assert.strictEqual(await tab.$eval('#full', (e) => e.textContent), 'Volledig scherm');
  await tab.click('#full');
  // The button follows the page's fullscreenchange, which may come a little
  // after the state itself.
  await tab.waitForFunction(() => document.fullscreenElement === document.documentElement &&
    document.getElementById('full').textContent === 'Venster');
  // The keys still go to the game.
  assert.strictEqual(await tab.evaluate(() => document.activeElement.id), 'keys');
  await tab.click('#full');
  await tab.waitForFunction(() => !document.fullscreenElement &&
    document.getElementById('full').textContent === 'Volledig scherm');
  await tab.browserContext().close();
});

test('the page links its licence, served beside it as text', async () => {
  const tab = await freshTab();
  await go(tab);
  const link = await tab.$eval('#licence a', (a) => ({href: a.href, text: a.textContent}));
  assert.strictEqual(link.text, 'GNU General Public License, versie 2');
  const licence = await tab.$eval('#licence', (p) => p.textContent.replace(/\s+/g, ' '));
  assert.match(licence, /^Snorkade \d+\.\d+\.\d+\S* is vrije software onder de GNU General/);
  const got = await tab.evaluate(async (href) => {
    const r = await fetch(href);
    return {status: r.status, type: r.headers.get('Content-Type'), text: await r.text()};
  }, link.href);
  assert.strictEqual(got.status, 200);
  assert.match(got.type, /^text\/plain/);
  assert.strictEqual(got.text, fs.readFileSync(path.join(kRoot, 'COPYING'), 'utf8'));
  await tab.browserContext().close();
});

// The built files that have precompressed copies beside them.
function compressedFiles(dir, sub = '') {
  return fs.readdirSync(path.join(dir, sub), {withFileTypes: true}).flatMap((e) => {
    const name = path.posix.join(sub, e.name);
    if (e.isDirectory()) return compressedFiles(dir, name);
    return fs.existsSync(path.join(dir, name + '.br')) ? [name] : [];
  });
}

function getCoded(url, coding) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers: {'Accept-Encoding': coding}}, (r) => {
      const parts = [];
      r.on('data', (part) => parts.push(part));
      r.on('end', () => resolve({coding: r.headers['content-encoding'], body: Buffer.concat(parts)}));
    }).on('error', reject);
  });
}

test('the build\'s compressed copies are what is sent, each the file\'s bytes: brotli to Chromium, gzip where only that is taken', async () => {
  const names = compressedFiles(suite.dir);
  assert.ok(names.includes('snorkade.wasm') && names.includes('index.html'), names.join(' '));
  const tab = await freshTab();
  const sent = new Map();
  tab.on('response', (r) => sent.set(new URL(r.url()).pathname.slice(1) || 'index.html', r.headers()['content-encoding']));
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  // The game's program comes once setup runs.
  for (const deadline = Date.now() + 10000; !sent.has('snorkade.wasm') && Date.now() < deadline;) {
    await sleep(20);
  }
  for (const name of ['index.html', 'setup.wasm', 'snorkade.wasm']) {
    assert.strictEqual(sent.get(name), 'br', name);
  }
  await tab.browserContext().close();
  const decode = {br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync};
  for (const name of names) {
    for (const coding of ['br', 'gzip']) {
      const got = await getCoded(suite.chromium.url + name, coding);
      assert.strictEqual(got.coding, coding, name);
      assert.ok(decode[coding](got.body).equals(fs.readFileSync(path.join(suite.dir, name))), `${name} ${coding}`);
    }
  }
});

// Chapter 10's joke input, started at its prompt (the wall itself is
// played by the chapter 10 test).
async function toJokePrompt(tab) {
  await go(tab, '?run=joke_prompt');
  await waitForText(tab, 'schrijf hier maar een mop neer');
}

// A context whose stored joke file holds one joke.
async function contextWithOneJoke() {
  const context = await suite.chromium.browser.createBrowserContext();
  const tab = await freshTab(context);
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  await store(tab, 'SNORKADE.DAT', 'X#\r\n');
  await tab.close();
  return context;
}

test('tabs adding jokes take turns: both jokes of two at once are kept, a lock held too long is runtime error 5', async () => {
  const context = await contextWithOneJoke();
  const games = [];
  for (let i = 0; i < 3; ++i) games.push(await freshTab(context));
  await Promise.all(games.map(async (tab, i) => {
    await toJokePrompt(tab);
    await tab.keyboard.type(`Mop uit tab ${i}#`);
  }));

  // Another tab of the page holds the lock and does not let go.
  const holder = await freshTab(context);
  await holder.goto(suite.chromium.url + 'COPYING');
  await holder.evaluate(() => new Promise((held) => {
    navigator.locks.request('snorkade-files', () => {
      held();
      return new Promise((letGo) => { window.letGo = letGo; });
    });
  }));
  const start = Date.now();
  await games[2].bringToFront();
  await games[2].keyboard.press('Enter');
  await games[2].waitForSelector('#error:not([hidden])', {timeout: 20000});
  assert.ok(Date.now() - start >= 3000, `gave up after ${Date.now() - start} ms`);
  assert.strictEqual(await games[2].$eval('#error', (e) => e.textContent), 'Runtime error 005 at AddJoke.');
  assert.strictEqual(await games[2].$eval('#ended', (e) => e.hidden), false);
  assert.strictEqual(await stored(holder, 'SNORKADE.DAT'), 'X#\r\n');

  // Enter in two tabs at the same moment (through the page's key entry:
  // only the tab in front gets the keyboard).
  await holder.evaluate(() => window.letGo());
  await Promise.all(games.slice(0, 2).map((tab) =>
    tab.evaluate(() => window.snorkade.page.run.key('Enter', 'Enter', 0))));
  for (const tab of games.slice(0, 2)) await waitForText(tab, 'Ha ha ha ha ha ha ha ha ha ha.');
  const jokes = await stored(holder, 'SNORKADE.DAT');
  assert.ok(jokes === 'X#\r\nMop uit tab 0#\r\nMop uit tab 1#\r\n' ||
    jokes === 'X#\r\nMop uit tab 1#\r\nMop uit tab 0#\r\n', JSON.stringify(jokes));
  await context.close();
});

test('storage cleared during play: the joke is stored all the same', async () => {
  const context = await contextWithOneJoke();
  const tab = await freshTab(context);
  await toJokePrompt(tab);
  await store(tab, 'merkteken', 'weg na het wissen');
  await tab.keyboard.type('Na het wissen#');
  const session = await tab.target().createCDPSession();
  await session.send('Storage.clearDataForOrigin',
    {origin: new URL(suite.chromium.url).origin, storageTypes: 'indexeddb'});
  await tab.keyboard.press('Enter');
  await waitForText(tab, 'Ha ha ha ha ha ha ha ha ha ha.');
  assert.strictEqual(await tab.$eval('#error', (e) => e.hidden), true);
  assert.strictEqual(await tab.$eval('#status', (e) => e.textContent), '');
  assert.strictEqual(await stored(tab, 'merkteken'), null);
  assert.strictEqual(await stored(tab, 'SNORKADE.DAT'), 'X#\r\nNa het wissen#\r\n');
  assert.notStrictEqual(await stored(tab, 'Snorkade.doc'), null);
  await context.close();
});

test('a full quota when setup saves is the disk-full error 101', async () => {
  const tab = await freshTab();
  await tab.goto(suite.chromium.url + 'COPYING');
  const session = await tab.target().createCDPSession();
  await session.send('Storage.overrideQuotaForOrigin',
    {origin: new URL(suite.chromium.url).origin, quotaSize: 1});
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  await keys(tab, kSaveDefaults);
  await tab.waitForSelector('#error:not([hidden])');
  assert.strictEqual(await tab.$eval('#error', (e) => e.textContent), 'Runtime error 101 at WriteSpeed.');
  assert.strictEqual(await tab.$eval('#ended', (e) => e.hidden), false);
  await tab.browserContext().close();
});

test('a fault of the page shows in the error box with the buttons, and Setup starts again', async () => {
  // Run as the page's own code (a test's evaluated code is another origin's).
  const cases = [
    ['an exception', 'setTimeout(() => { throw new Error("kapot"); });', 'Fout in de pagina: kapot'],
    ['a rejected promise', 'Promise.reject(new Error("weg"));', 'Fout in de pagina: weg'],
  ];
  for (const [what, fault, text] of cases) {
    const tab = await freshTab();
    tab.removeAllListeners('pageerror');
    await go(tab);
    await waitForText(tab, '║   Options   ║');
    // A notice without an error, as a ResizeObserver gives, is no fault.
    await tab.evaluate(() => window.dispatchEvent(new ErrorEvent('error',
      {message: 'ResizeObserver loop completed with undelivered notifications.'})));
    assert.strictEqual(await tab.$eval('#error', (e) => e.hidden), true, what);
    await tab.evaluate((code) => {
      const script = document.createElement('script');
      script.textContent = code;
      document.head.appendChild(script);
    }, fault);
    await tab.waitForSelector('#error:not([hidden])');
    assert.strictEqual(await tab.$eval('#error', (e) => e.textContent), text, what);
    assert.strictEqual(await tab.$eval('#ended', (e) => e.hidden), false, what);
    await tab.click('#setup');
    await tab.waitForSelector('#error', {hidden: true});
    // The new setup's own screen (the old one stays on the page till then).
    await tab.waitForFunction(() => {
      const m = window.snorkade.page.run.module;
      if (!m || !m._snk_screen) return false;
      const cells = m.HEAPU8.subarray(m._snk_screen(), m._snk_screen() + 4000);
      let text = '';
      for (let i = 0; i < cells.length; i += 2) text += String.fromCharCode(cells[i]);
      return text.includes('Options');
    });
    await tab.focus('#keys');
    await keys(tab, kSaveDefaults);
    await waitForText(tab, 'Het is : Gepatenteerd');
    await tab.browserContext().close();
  }
});

test('opened as a file or without JavaScript the page says in one line how to serve it', async () => {
  let tab = await freshTab();
  await tab.goto('file://' + path.join(suite.dir, 'index.html'));
  const line = await tab.$eval('#status', (e) => e.textContent);
  assert.match(line, /^Open deze pagina via een webserver, .*\.\/play-web/);
  assert.strictEqual(await tab.$eval('#screen', (e) => e.hidden), true);
  await tab.browserContext().close();

  tab = await freshTab();
  await tab.setJavaScriptEnabled(false);
  await tab.goto(suite.chromium.url);
  const text = await tab.$eval('main', (e) => e.innerText);
  assert.match(text, /^Snorkade speelt met JavaScript: .*\.\/play-web/);
  assert.strictEqual(await tab.$eval('#screen', (e) => getComputedStyle(e).display), 'none');
  await tab.browserContext().close();
});

test('the page asks the browser to keep its storage once the player presses a key', async () => {
  const tab = await freshTab();
  await tab.evaluateOnNewDocument(() => {
    window.persistAsked = 0;
    navigator.storage.persist = async () => { ++window.persistAsked; return true; };
  });
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  await keys(tab, ['ArrowDown', 'ArrowUp']);
  assert.strictEqual(await tab.evaluate(() => window.persistAsked), 1);
  await tab.browserContext().close();
});
