// Headless Chromium with the page served from a folder, for the page's
// tests and measurements.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const serve = require('../../tools/serve-web.js');

const kRoot = path.join(__dirname, '..', '..');
const kPage = process.env.SNORKADE_WEB_DIR || path.join(kRoot, 'build-web');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function chromiumPath() {
  for (const p of ['/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (fs.existsSync(p)) return p;
  }
  throw new Error('chromium is not installed (tools/deps.sh installs it)');
}

// A browser with a fresh profile and the page's server; close() ends both
// and removes the profile. extra: more command-line switches.
async function open(dir = kPage, extra = []) {
  const server = await serve.start(dir, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'snorkade-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run',
    '--disable-background-networking', '--disable-component-update',
    '--disable-sync', `--user-data-dir=${profile}`, ...extra,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), args, headless: true,
    ignoreDefaultArgs: true, pipe: true,
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser, url, profile, server,
    async close() {
      await browser.close().catch(() => {});
      await new Promise((resolve) => server.close(resolve));
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// The page's 25 rows, padded to 80 columns.
async function rows(page) {
  const r = await page.evaluate(() => window.snorkade.rows());
  return r.map((row) => row.padEnd(80));
}

// Waits until some row holds text (a string or a RegExp).
async function waitForText(page, text, timeout = 10000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const screen = (await rows(page)).join('\n');
    if (typeof text === 'string' ? screen.includes(text) : text.test(screen)) return screen;
    if (Date.now() > deadline) {
      throw new Error(`no "${text}" on the screen:\n${screen}`);
    }
    await sleep(20);
  }
}

// Presses key and watches the screen change before the next, as a player
// does (the game holds only 15 keystrokes), until text
// (a string or a RegExp) shows.
async function pressUntil(tab, key, text, timeout = 60000) {
  const shows = (s) => (typeof text === 'string' ? s.includes(text) : text.test(s));
  const deadline = Date.now() + timeout;
  for (;;) {
    const before = (await rows(tab)).join('\n');
    if (shows(before)) return before;
    if (Date.now() > deadline) throw new Error(`no "${text}" on the screen:\n${before}`);
    await tab.keyboard.press(key);
    const pressed = Date.now();
    while (Date.now() - pressed < 2000 && (await rows(tab)).join('\n') === before) {
      await sleep(10);
    }
  }
}

// The page with the test programs beside it, copied into a new folder.
function pageCopy(prefix) {
  const extras = path.join(kRoot, 'build-web-wasm', 'extras');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  fs.cpSync(kPage, dir, {recursive: true, preserveTimestamps: true});
  for (const f of fs.readdirSync(extras)) fs.copyFileSync(path.join(extras, f), path.join(dir, f));
  return dir;
}

// A new tab in a browser context, at viewport (puppeteer's own size
// without one), its page's errors logged.
async function newTab(context, viewport) {
  const tab = await context.newPage();
  if (viewport) await tab.setViewport(viewport);
  tab.on('pageerror', (e) => console.error('page error:', e.message));
  return tab;
}

// The page at url, with its keys' input focused.
async function visit(tab, url) {
  await tab.goto(url);
  await tab.focus('#keys');
}

// body(chromium, dir) run on a copy of the page (pageCopy) of its own in a
// browser of its own, both gone after.
async function withPageCopy(prefix, body) {
  const dir = pageCopy(prefix);
  const chromium = await open(dir);
  try {
    await body(chromium, dir);
  } finally {
    await chromium.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// For a test file: a copy of the page (pageCopy) and a browser on it,
// opened before the tests and closed after them. suite.chromium and
// suite.dir are set meanwhile.
function pageSuite(prefix) {
  const {after, before} = require('node:test');
  const suite = {chromium: null, dir: null};
  before(async () => {
    suite.dir = pageCopy(prefix);
    suite.chromium = await open(suite.dir);
  });
  after(async () => {
    if (suite.chromium) await suite.chromium.close();
    fs.rmSync(suite.dir, {recursive: true, force: true});
  });
  // A tab in a profile of its own (nothing stored yet), or in context.
  suite.freshTab = async (context, viewport = {width: 1500, height: 900}) =>
    newTab(context || await suite.chromium.browser.createBrowserContext(), viewport);
  // The page, with its keys' input focused.
  suite.go = (tab, query = '') => visit(tab, suite.chromium.url + query);
  return suite;
}

// Setup's menu: Exit, then Y saves the default speed.
const kSaveDefaults = ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'y'];

// The opening chapter from its title to its win, typed on keys: anything
// with type(text) and press(key), such as a tab's keyboard.
async function winOpening(keys) {
  await keys.type('xxabcdef');
  await keys.press('Enter');
  await keys.type('abcdef');
  await keys.press('Enter');
  await keys.type('x');
  for (const command of ['pak pik', 'pak band', 'plak pik']) {
    await keys.type(command);
    await keys.press('Enter');
  }
}

// The page's stored copy of one of the player's files, as latin1 text, or
// null.
function stored(tab, name) {
  return tab.evaluate((name) => new Promise((resolve, reject) => {
    const r = indexedDB.open('snorkade', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('files');
    r.onsuccess = () => {
      const get = r.result.transaction('files').objectStore('files').get(name);
      get.onsuccess = () => {
        r.result.close();
        resolve(get.result ? Array.from(get.result.data) : null);
      };
      get.onerror = reject;
    };
  }), name).then((bytes) => bytes && Buffer.from(bytes).toString('latin1'));
}

// Stores latin1 text as one of the player's files, with its file mode.
function store(tab, name, text, mode = 0o100644) {
  return tab.evaluate((name, bytes, mode) => new Promise((resolve, reject) => {
    const r = indexedDB.open('snorkade', 1);
    r.onsuccess = () => {
      const t = r.result.transaction('files', 'readwrite');
      t.objectStore('files').put({data: new Uint8Array(bytes), mode}, name);
      t.oncomplete = () => {
        r.result.close();
        resolve();
      };
      t.onerror = reject;
    };
  }), name, Array.from(Buffer.from(text, 'latin1')), mode);
}

// Makes the stored settings read-only: setup's save is then runtime
// error 5.
const readOnlySettings = (tab) => store(tab, 'snorkade.ini', '\0'.repeat(6), 0o100444);

module.exports = {newTab, open, pageCopy, pageSuite, pressUntil, readOnlySettings, rows, sleep, store, stored,
  visit, waitForText, winOpening, withPageCopy, kPage, kRoot, kSaveDefaults};
