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
    browser, url, profile,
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
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

module.exports = {open, rows, waitForText, kPage, kRoot};
