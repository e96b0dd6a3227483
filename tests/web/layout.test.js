// The page around the screen at the sizes players' windows have: what
// shows at a program's end, zoom, and the keys that stay the browser's.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const {pageSuite, readOnlySettings, sleep, waitForText, kSaveDefaults} = require('./browser.js');

const suite = pageSuite('snorkade-layout-');
const {freshTab, go} = suite;

// The ways a program ends, each up to where the page shows its end.
const kEnds = {
  'a normal end': async (tab) => {
    await tab.goto(suite.chromium.url + '?run=snorkade');  // no settings yet: the game says so and ends
  },
  'a runtime error': async (tab) => {
    await go(tab);
    await waitForText(tab, 'Options');
    await readOnlySettings(tab);
    await go(tab, '?run=setup');
    await waitForText(tab, 'Options');
    for (const k of kSaveDefaults) await tab.keyboard.press(k);
  },
  'a browser without WebAssembly': async (tab) => {
    await tab.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await tab.goto(suite.chromium.url);
  },
};

test('at a program\'s end its text and the buttons are in view at common window sizes, the first one focused', async () => {
  for (const [what, end] of Object.entries(kEnds)) {
    for (const [width, height] of [[800, 600], [1366, 768], [1920, 1080]]) {
      const tab = await freshTab();
      await tab.setViewport({width, height});
      await end(tab);
      await tab.waitForSelector('#ended:not([hidden])');
      const seen = await tab.evaluate(() => {
        const inView = (e) => {
          const r = e.getBoundingClientRect();
          return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;
        };
        const error = document.getElementById('error');
        return {
          buttons: ['again', 'setup'].every((id) => inView(document.getElementById(id))),
          error: error.hidden ? null : inView(error),
          screen: inView(document.getElementById('canvas')),
          focused: document.activeElement.id,
        };
      });
      const where = `${what} at ${width} x ${height}`;
      assert.deepStrictEqual(seen, {buttons: true, error: what === 'a normal end' ? null : true,
        screen: true, focused: 'again'}, where);
      await tab.browserContext().close();
    }
  }
});

test('the browser keeps its own keys; the game gets those it reads, and Tab leaves it and comes back', async () => {
  const tab = await freshTab();
  await go(tab);
  await waitForText(tab, 'Options');
  // After the page's own handlers: whether they took the key. The
  // browser then does nothing with it here, so the page stays.
  await tab.evaluate(() => {
    window.taken = [];
    window.addEventListener('keydown', (e) => {
      window.taken.push(e.defaultPrevented);
      if (e.code !== 'Tab') e.preventDefault();
    });
  });
  const cases = [
    ['F5', [], false], ['F12', [], false], ['KeyR', ['Control'], false], ['KeyL', ['Control'], false],
    ['Equal', ['Control'], false], ['Minus', ['Control'], false], ['Digit0', ['Control'], false],
    ['ArrowLeft', ['Alt'], false], ['KeyI', ['Control', 'Shift'], false], ['Digit1', ['Control'], false],
    ['ArrowDown', [], true], ['KeyX', [], true], ['Enter', [], true], ['Escape', [], true],
    ['KeyA', ['Control'], true], ['KeyN', ['Alt'], true], ['KeyY', ['Shift'], true],
  ];
  for (const [code, mods, game] of cases) {
    await tab.focus('#keys');
    await tab.evaluate(() => { window.taken = []; });
    for (const m of mods) await tab.keyboard.down(m);
    await tab.keyboard.press(code);
    for (const m of mods.slice().reverse()) await tab.keyboard.up(m);
    const taken = await tab.evaluate(() => window.taken);
    assert.strictEqual(taken[taken.length - 1], game, [...mods, code].join('+'));
  }
  // Tab goes on to the buttons and links under the screen, Shift+Tab back.
  await tab.focus('#keys');
  await tab.keyboard.press('Tab');
  const next = await tab.evaluate(() => document.activeElement.id || document.activeElement.tagName);
  assert.notStrictEqual(next, 'keys');
  await tab.keyboard.down('Shift');
  await tab.keyboard.press('Tab');
  await tab.keyboard.up('Shift');
  assert.strictEqual(await tab.evaluate(() => document.activeElement.id), 'keys');
  await tab.browserContext().close();
});

test('browser zoom counts in device pixels: zoomed in, the screen keeps the VGA monitor\'s shape as tall as it goes', async () => {
  const tab = await freshTab();
  // 1366 x 768 device pixels at 200 %: 683 x 384 CSS pixels.
  await tab.setViewport({width: 683, height: 384, deviceScaleFactor: 2});
  await go(tab);
  await waitForText(tab, 'Options');
  const [w, h] = await tab.$eval('#canvas', (c) => [c.width, c.height]);
  assert.ok(w >= 720 && Math.abs(w / h - 4 / 3) < 0.01, `${w} x ${h}`);
  await tab.browserContext().close();
});

test('a player who asked for less motion gets the cursor and blinking text lit, without blinking', async () => {
  for (const motion of ['no-preference', 'reduce']) {
    const tab = await freshTab();
    await tab.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: motion}]);
    await go(tab, '?run=blink');
    await waitForText(tab, 'WATJE');
    const pictures = new Set();
    const cursor = new Set();
    for (let i = 0; i < 15; ++i) {
      pictures.add(await tab.$eval('#canvas', (c) => c.toDataURL()));
      cursor.add(await tab.evaluate(() => `${Cursor.lit} ${Cursor.timer !== 0}`));
      await sleep(50);
    }
    if (motion === 'reduce') {
      assert.strictEqual(pictures.size, 1, 'the text blinked');
      assert.deepStrictEqual([...cursor], ['true false'], 'the cursor blinked');
    } else {
      assert.strictEqual(pictures.size, 2, 'the text stood still');
      assert.deepStrictEqual([...cursor].sort(), ['false true', 'true true']);
    }
    await tab.browserContext().close();
  }
});
