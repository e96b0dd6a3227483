// The page in the other engines a player's browser may have: Firefox ESR
// through puppeteer-core over WebDriver BiDi, and WebKit (WebKitGTK's
// MiniBrowser) through its WebKitWebDriver, a W3C WebDriver, under Xvfb.
// Both give the same small interface: go, rows, press, type, run, close.
'use strict';
const fs = require('fs');
const {spawn} = require('child_process');
const puppeteer = require('puppeteer-core');
const {Builder, Key} = require('selenium-webdriver');
const {sleep} = require('./browser.js');

async function firefox(url) {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
    protocol: 'webDriverBiDi', args: ['--headless'],
  });
  const tab = await browser.newPage();
  await tab.setViewport({width: 1200, height: 800});
  return {
    name: 'Firefox ESR',
    go: async (query = '') => {
      await tab.goto(url + query);
      await tab.focus('#keys');
    },
    run: (expression) => tab.evaluate(expression),
    press: async (...keys) => { for (const k of keys) await tab.keyboard.press(k); },
    type: (text) => tab.keyboard.type(text),
    close: () => browser.close(),
  };
}

// The first free display from :90 on, with Xvfb on it.
async function xvfb() {
  for (let n = 90; n < 140; ++n) {
    if (fs.existsSync(`/tmp/.X11-unix/X${n}`) || fs.existsSync(`/tmp/.X${n}-lock`)) continue;
    const server = spawn('Xvfb', [`:${n}`, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {stdio: 'ignore'});
    for (let i = 0; i < 50 && !fs.existsSync(`/tmp/.X11-unix/X${n}`); ++i) await sleep(100);
    return {display: `:${n}`, server};
  }
  throw new Error('no free X display');
}

const kMiniBrowser = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser'].find((p) => fs.existsSync(p));
const kWebDriverKeys = {ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP, Enter: Key.ENTER, Escape: Key.ESCAPE};

async function webkit(url) {
  const x = await xvfb();
  const port = 4400 + Math.floor(Math.random() * 500);
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {stdio: 'ignore', env: {...process.env, DISPLAY: x.display}});
  const stop = () => {
    driver.kill();
    x.server.kill();
  };
  let session;
  for (let i = 0; i < 50 && !session; ++i) {
    try {
      session = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
        'browserName': 'MiniBrowser',
        'webkitgtk:browserOptions': {binary: kMiniBrowser, args: ['--automation']},
      }).build();
    } catch (e) {
      await sleep(100);
    }
  }
  if (!session) {
    stop();
    throw new Error('WebKitWebDriver did not start');
  }
  let keys = null;
  return {
    name: 'WebKit',
    go: async (query = '') => {
      await session.get(url + query);
      keys = await session.findElement({id: 'keys'});
    },
    run: (expression) => session.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${expression})).then(done, (e) => done('error: ' + e));`),
    press: (...names) => keys.sendKeys(...names.map((k) => kWebDriverKeys[k] || k)),
    type: (text) => keys.sendKeys(text),
    close: async () => {
      await session.quit().catch(() => {});
      stop();
    },
  };
}

const rows = (engine) => engine.run('window.snorkade ? window.snorkade.rows().join("\\n") : ""');

async function waitFor(engine, text, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const screen = await rows(engine);
    if (screen.includes(text)) return screen;
    if (Date.now() > deadline) throw new Error(`${engine.name}: no "${text}" on the screen:\n${screen}`);
    await sleep(50);
  }
}

// Presses key, each time once the screen has changed, until text shows.
async function pressUntil(engine, key, text, timeout = 60000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const before = await rows(engine);
    if (before.includes(text)) return before;
    if (Date.now() > deadline) throw new Error(`${engine.name}: no "${text}" on the screen:\n${before}`);
    await engine.press(key);
    for (let i = 0; i < 100 && (await rows(engine)) === before; ++i) await sleep(20);
  }
}

module.exports = {firefox, webkit, waitFor, pressUntil};
