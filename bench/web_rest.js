// What the page costs at rest in headless Chromium with --disable-gpu:
// CPU of each of the browser's processes while the game's title waits
// for a key with its cursor blinking, and then after the first key, when
// nothing sounds. Run bench/web_rest.sh (it builds the page first).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const web = require('../tests/web/browser.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const kSeconds = Number(process.env.SNORKADE_REST_SECONDS || 10);

// The browser's process and all below it: CPU seconds by kind.
function cpuByKind(root) {
  const parent = new Map();
  const info = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(pid, fields[1]);
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      info.set(pid, {cmd, cpu: (Number(fields[11]) + Number(fields[12])) / 100});
    } catch (e) {
      // gone meanwhile
    }
  }
  const kinds = new Map();
  for (const [pid, {cmd, cpu}] of info) {
    let p = pid;
    while (p && p !== String(root) && p !== '1' && p !== '0') p = parent.get(p);
    if (p !== String(root)) continue;
    let kind = /--type=([a-z-]+)/.exec(cmd)?.[1] || 'browser';
    if (cmd.includes('AudioService')) kind = 'audio';
    if (kind === 'zygote' || kind === 'crashpad-handler') continue;
    kinds.set(`${kind} ${pid}`, cpu);
  }
  return kinds;
}

async function measure(root, what) {
  const before = cpuByKind(root);
  const start = Date.now();
  await sleep(kSeconds * 1000);
  const after = cpuByKind(root);
  const wall = (Date.now() - start) / 1000;
  const byKind = new Map();
  for (const [key, cpu] of after) {
    if (!before.has(key)) continue;  // started meanwhile: not at rest
    const kind = key.split(' ')[0];
    byKind.set(kind, (byKind.get(kind) || 0) + cpu - before.get(key));
  }
  const parts = [...byKind].sort().map(([k, s]) => `${k} ${(100 * s / wall).toFixed(2)} %`);
  console.log(`${what}, ${kSeconds} s, % of a core: ${parts.join(', ')}`);
}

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
    await tab.goto(chromium.url);
    await web.waitForText(tab, 'Het is : Gepatenteerd');
    await tab.focus('#keys');
    await sleep(1000);
    await measure(root, 'title, cursor blinking, no sound started');
    // The first key starts the sound; the next screen waits in silence.
    await tab.keyboard.press('x');
    await sleep(3000);
    const state = await tab.evaluate(() => window.snorkade.speaker.context?.state);
    await measure(root, `after the first key, silent (audio ${state})`);
  } finally {
    await chromium.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
