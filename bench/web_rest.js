// What the page costs at rest in headless Chromium with --disable-gpu:
// CPU of each of the browser's processes while the game's title waits
// for a key with its cursor blinking (several rounds, and their median),
// and then after the first key, when nothing sounds, and how often the
// page's renderer woke (what its CPU mostly is, and what, unlike the CPU,
// does not change with the machine's load). The page's own
// renderer is told apart from the others (the first blank tab's, the
// spare one Chromium keeps): it is the one that ran the most while the
// game loaded. Run bench/web_rest.sh (it builds the page first).
'use strict';
const fs = require('fs');
const path = require('path');
const web = require('../tests/web/browser.js');
const {processes, busiestRenderer} = require('./web_processes.js');

const {sleep} = web;
const kSeconds = Number(process.env.SNORKADE_REST_SECONDS || 10);
const kRounds = Number(process.env.SNORKADE_REST_ROUNDS || 5);

const percent = (share) => `${(100 * share).toFixed(2)} %`;

// Share of a core per kind over kSeconds, the page's renderer on its own,
// and how often the page renderer's threads woke a second.
async function measure(root, page) {
  const before = processes(root);
  const start = Date.now();
  await sleep(kSeconds * 1000);
  const after = processes(root);
  const wall = (Date.now() - start) / 1000;
  const byKind = new Map();
  let pageWakes = 0;
  for (const [pid, {kind, cpu, wakes}] of after) {
    if (!before.has(pid)) continue;  // started meanwhile: not at rest
    const name = pid === page ? 'page renderer' : kind === 'renderer' ? 'other renderers' : kind;
    byKind.set(name, (byKind.get(name) || 0) + (cpu - before.get(pid).cpu) / wall);
    if (pid === page) pageWakes = (wakes - before.get(pid).wakes) / wall;
  }
  return {byKind, pageWakes};
}

const show = (what, {byKind, pageWakes}) => console.log(`${what}, ${kSeconds} s, % of a core: ` +
  [...byKind].sort().map(([k, share]) => `${k} ${percent(share)}`).join(', ') +
  `; the page renderer woke ${pageWakes.toFixed(0)} times a second`);

// The least a page can cost here that blinks such a cursor: nothing but
// a desynchronized one-pixel canvas over a cell, redrawn at the same
// rate. Measured beside the game, it tells what the
// page adds from what the browser and the machine take for any blinking
// cursor.
const kFloor = `<!doctype html><body style="margin:0;background:#000">
<canvas width="1" height="1" style="position:absolute;left:99px;top:128px;width:18px;height:4px"></canvas>
<script>
const c = document.querySelector('canvas').getContext('2d', {desynchronized: true});
c.fillStyle = '#aaaaaa';
let lit = false;
setInterval(() => { lit = !lit; if (lit) c.fillRect(0, 0, 1, 1); else c.clearRect(0, 0, 1, 1); }, 8000 / 70);
</script>`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Round by round, each tab in turn in front (the other is hidden, and
// draws nothing), so that both meet the machine in the same mood.
async function rounds(root, tabs) {
  const shares = tabs.map(() => []);
  const woke = tabs.map(() => []);
  for (let round = 1; round <= kRounds; ++round) {
    for (const [i, {what, tab, page}] of tabs.entries()) {
      await tab.bringToFront();
      await sleep(1000);
      const use = await measure(root, page);
      show(`${what} (round ${round})`, use);
      shares[i].push(use.byKind.get('page renderer') || 0);
      woke[i].push(use.pageWakes);
    }
  }
  for (const [i, {what}] of tabs.entries()) {
    console.log(`${what}: the page's renderer, median of ${kRounds} rounds: ` +
      `${percent(median(shares[i]))} (${shares[i].map(percent).join(', ')}), ` +
      `waking ${median(woke[i]).toFixed(0)} times a second`);
  }
}

// A new tab at url, and the renderer that loaded it.
async function open(chromium, root, url, loaded) {
  const before = processes(root);
  const tab = await chromium.browser.newPage();
  await tab.setViewport({width: 1500, height: 900});
  await tab.goto(url);
  await loaded(tab);
  return {tab, page: busiestRenderer(root, before)};
}

async function main() {
  const dir = web.pageCopy('snorkade-rest-');
  fs.writeFileSync(path.join(dir, 'floor.html'), kFloor);
  const chromium = await web.open(dir);
  try {
    const root = chromium.browser.process().pid;
    // Settings stored, as on a second visit: then the game's title.
    const title = (tab) => web.waitForText(tab, 'Het is : Gepatenteerd');
    const first = await open(chromium, root, chromium.url + '?run=setup', async (tab) => {
      await web.waitForText(tab, '║   Options   ║');
      await tab.focus('#keys');
      for (const k of web.kSaveDefaults) await tab.keyboard.press(k);
      await title(tab);
    });
    await first.tab.close();
    const game = await open(chromium, root, chromium.url, title);
    const floor = await open(chromium, root, chromium.url + 'floor.html', () => sleep(1000));
    await rounds(root, [
      {what: 'title, cursor blinking, no sound started', ...game},
      {what: 'the least any blinking cursor costs', ...floor},
    ]);
    // The first key starts the sound; the next screen waits in silence.
    await game.tab.bringToFront();
    await game.tab.focus('#keys');
    await game.tab.keyboard.press('x');
    await sleep(3000);
    const state = await game.tab.evaluate(() => window.snorkade.speaker.context?.state);
    show(`after the first key, silent (audio ${state})`, await measure(root, game.page));
  } finally {
    await chromium.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
