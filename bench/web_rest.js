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
const os = require('os');
const path = require('path');
const web = require('../tests/web/browser.js');
const {processes, busiestRenderer} = require('./web_processes.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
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

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'snorkade-rest-'));
  fs.cpSync(web.kPage, dir, {recursive: true});
  const chromium = await web.open(dir);
  try {
    const root = chromium.browser.process().pid;
    const tab = await chromium.browser.newPage();
    await tab.setViewport({width: 1500, height: 900});
    // Settings stored, as on a second visit: the game's title.
    await tab.goto(chromium.url + '?run=setup');
    await web.waitForText(tab, '║   Options   ║');
    await tab.focus('#keys');
    for (const k of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'y']) await tab.keyboard.press(k);
    await web.waitForText(tab, 'Het is : Gepatenteerd');
    const loading = processes(root);
    await tab.goto(chromium.url);
    await web.waitForText(tab, 'Het is : Gepatenteerd');
    const page = busiestRenderer(root, loading);
    await tab.focus('#keys');
    await sleep(1000);
    const shares = [];
    const woke = [];
    for (let round = 1; round <= kRounds; ++round) {
      const use = await measure(root, page);
      show(`title, cursor blinking, no sound started (round ${round})`, use);
      shares.push(use.byKind.get('page renderer') || 0);
      woke.push(use.pageWakes);
    }
    const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
    console.log(`title: the page's renderer, median of ${kRounds} rounds: ` +
      `${percent(median(shares))} (${shares.map(percent).join(', ')}), ` +
      `waking ${median(woke).toFixed(0)} times a second`);
    // The first key starts the sound; the next screen waits in silence.
    await tab.keyboard.press('x');
    await sleep(3000);
    const state = await tab.evaluate(() => window.snorkade.speaker.context?.state);
    show(`after the first key, silent (audio ${state})`, await measure(root, page));
  } finally {
    await chromium.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
