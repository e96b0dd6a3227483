// Measures the page in headless Chromium: bytes loaded (raw and gzip), bytes
// on the wire and times on an emulated "Fast 3G" line (first visit,
// revisit, offline revisit) against their goals, time from navigation to
// the title screen, CPU of the page's processes while the game waits for
// a key, and PauseMs(100) overshoot inside the page.
// Run bench/web_measure.sh (it builds the page and its bench program).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const web = require('../tests/web/browser.js');
const {PredefinedNetworkConditions} = require('../tests/web/node_modules/puppeteer-core');
const {processes} = require('./web_processes.js');

const {sleep} = web;

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
}

// CPU seconds of this browser's renderer processes so far.
function rendererCpu(root) {
  let total = 0;
  for (const {kind, cpu} of processes(root).values()) {
    if (kind === 'renderer') total += cpu;
  }
  return total;
}

async function titleTime(browser, url) {
  const tab = await browser.newPage();
  await tab.evaluateOnNewDocument(() => {
    new MutationObserver(() => {
      const first = document.querySelector('#rows div');
      if (first && !window.titleAt && first.textContent.startsWith('Het is : Gepatenteerd')) {
        window.titleAt = performance.now();
      }
    }).observe(document, {subtree: true, childList: true, characterData: true});
  });
  const start = Date.now();
  await tab.goto(url);
  await tab.waitForFunction(() => window.titleAt, {polling: 5, timeout: 10000});
  const outside = Date.now() - start;
  const inside = await tab.evaluate(() => window.titleAt);
  return {tab, outside, inside};
}

// Bytes the server has written (headers and bodies) since it started.
function wireCounter(server) {
  let done = 0;
  const open = new Set();
  server.on('connection', (socket) => {
    open.add(socket);
    socket.on('close', () => {
      done += socket.bytesWritten;
      open.delete(socket);
    });
  });
  return () => done + [...open].reduce((sum, s) => sum + s.bytesWritten, 0);
}

const kGoals = {wire: 200000, first: 1500, revisit: 300, offline: 200};

// Milliseconds from navigation until the screen shows text.
async function timeTo(tab, url, text) {
  const start = Date.now();
  await tab.goto(url);
  await web.waitForText(tab, text, 30000);
  return Date.now() - start;
}

// Saves setup's defaults: milliseconds from the Y to the game's title.
async function saveToTitle(tab) {
  await tab.focus('#keys');
  for (const k of web.kSaveDefaults.slice(0, -1)) await tab.keyboard.press(k);
  const yes = Date.now();
  await tab.keyboard.press(web.kSaveDefaults[web.kSaveDefaults.length - 1]);
  await web.waitForText(tab, 'Het is : Gepatenteerd', 30000);
  return Date.now() - yes;
}

// First visit, revisit and offline revisit on "Fast 3G", and the bytes
// the server sent for the first visit up to the game's title.
async function slowLine(chromium) {
  const {browser, url} = chromium;
  const wire = wireCounter(chromium.server);
  const context = await browser.createBrowserContext();
  const line = PredefinedNetworkConditions['Fast 3G'];
  const tab = await context.newPage();
  await tab.emulateNetworkConditions(line);
  const before = wire();
  const toSetup = await timeTo(tab, url, '║   Options   ║');
  const toTitle = await saveToTitle(tab);
  const toTitleBytes = wire() - before;
  await tab.evaluate(() => navigator.serviceWorker.ready);
  await sleep(3000);  // the service worker's copies of what it keeps
  const allBytes = wire() - before;
  await tab.close();
  const revisits = [];
  const offline = [];
  for (let i = 0; i < 5; ++i) {
    const again = await context.newPage();
    await again.emulateNetworkConditions(line);
    revisits.push(await timeTo(again, url, 'Het is : Gepatenteerd'));
    await again.close();
    const cut = await context.newPage();
    await cut.setOfflineMode(true);
    offline.push(await timeTo(cut, url, 'Het is : Gepatenteerd'));
    await cut.close();
  }
  await context.close();
  // A player who reads setup's screen for a few seconds before Y.
  const reader = await browser.createBrowserContext();
  const slow = await reader.newPage();
  await slow.emulateNetworkConditions(line);
  await timeTo(slow, url, '║   Options   ║');
  await sleep(3000);
  const toTitleRead = await saveToTitle(slow);
  await reader.close();
  const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const judge = (got, goal) => `${got} (goal under ${goal}: ${got < goal ? 'met' : 'missed'})`;
  console.log(`bytes on the wire, first visit to the title: ${judge(toTitleBytes, kGoals.wire)}; ` +
    `with the service worker's copies: ${allBytes}`);
  console.log(`"Fast 3G": first visit to setup ${judge(toSetup, kGoals.first)} ms, ` +
    `Y to the title ${toTitle} ms (at once), ${toTitleRead} ms (after 3 s on setup's screen)`);
  console.log(`"Fast 3G": revisit to the title, median of 5 ${judge(median(revisits), kGoals.revisit)} ms ` +
    `(${revisits.join(', ')})`);
  console.log(`offline revisit to the title, median of 5 ${judge(median(offline), kGoals.offline)} ms ` +
    `(${offline.join(', ')})`);
}

async function cpuWhileWaiting(root, tab, what) {
  await sleep(500);
  const m0 = await tab.metrics();
  const c0 = rendererCpu(root);
  const w0 = Date.now();
  await sleep(10000);
  const m1 = await tab.metrics();
  const c1 = rendererCpu(root);
  const wall = (Date.now() - w0) / 1000;
  console.log(`CPU waiting for a key (${what}), 10 s: renderer ` +
    `${(100 * (c1 - c0) / wall).toFixed(2)} % of a core, page tasks ` +
    `${(100 * (m1.TaskDuration - m0.TaskDuration) / wall).toFixed(3)} %, ` +
    `script ${(100 * (m1.ScriptDuration - m0.ScriptDuration) / wall).toFixed(3)} %`);
}

async function main() {
  const dir = web.pageCopy('snorkade-bench-');
  const chromium = await web.open(dir);
  const {browser, url} = chromium;
  try {
    await slowLine(chromium);

    // Bytes: a first visit (setup), saving, the game, and sound started.
    const loaded = new Map();
    const tab = await browser.newPage();
    tab.on('requestfinished', (request) => {
      const name = new URL(request.url()).pathname.slice(1) || 'index.html';
      if (fs.existsSync(path.join(dir, name))) loaded.set(name, true);
    });
    await tab.goto(url);
    await web.waitForText(tab, '║   Options   ║');
    await tab.focus('#keys');
    for (const k of web.kSaveDefaults) await tab.keyboard.press(k);
    await web.waitForText(tab, 'Het is : Gepatenteerd');
    await sleep(500);
    // The audio worklet's module is fetched outside the page's requests.
    if (await tab.evaluate(() => !!window.snorkade.speaker.node)) loaded.set('speaker-worklet.js', true);
    let raw = 0, gz = 0;
    console.log('files the page loaded (first visit, setup, game, sound):');
    for (const name of [...loaded.keys()].sort()) {
      const file = path.join(dir, name);
      const size = fs.statSync(file).size;
      const g = gzipSize(file);
      raw += size;
      gz += g;
      console.log(`  ${name.padEnd(22)} ${String(size).padStart(8)} B  gzip ${String(g).padStart(7)} B`);
    }
    console.log(`  all ${loaded.size} files: ${raw} B, gzip -9 ${gz} B (${(gz / 1024).toFixed(1)} KiB)`);
    await tab.close();

    // Navigation to the title screen, settings stored.
    const times = [];
    for (let i = 0; i < 5; ++i) {
      const t = await titleTime(browser, url);
      times.push(t);
      await t.tab.close();
    }
    times.sort((a, b) => a.outside - b.outside);
    console.log(`navigation to the title screen: median ${times[2].outside} ms ` +
      `(in the page ${times[2].inside.toFixed(0)} ms after navigation start), ` +
      `range ${times[0].outside}..${times[4].outside} ms`);

    // CPU while a program waits for a key: setup's menu (cursor hidden,
    // nothing blinks), then the game's title (its cursor blinks).
    const menu = await browser.newPage();
    await menu.goto(url + '?run=setup');
    await web.waitForText(menu, '║   Options   ║');
    await cpuWhileWaiting(browser.process().pid, menu, 'setup menu, nothing blinking');
    await menu.close();
    const title = await titleTime(browser, url);
    await cpuWhileWaiting(browser.process().pid, title.tab, 'title screen, cursor blinking');
    await title.tab.close();

    // PauseMs(100) inside the page.
    const pause = await browser.newPage();
    await pause.goto(url + '?run=web_pause');
    const screen = await web.waitForText(pause, 'pause overshoot', 20000);
    console.log('PauseMs(100) ' + screen.split('\n').find((r) => r.includes('pause overshoot')).trim());
  } finally {
    await chromium.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
