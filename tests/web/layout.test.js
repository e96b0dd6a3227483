// The page around the screen at the sizes players' windows have: what
// shows at a program's end, zoom, and the keys that stay the browser's.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const {pageSuite, waitForText} = require('./browser.js');

const suite = pageSuite('snorkade-layout-');
const {freshTab, go} = suite;

// Makes the stored settings read-only: setup's save is runtime error 5.
const readOnlySettings = () => new Promise((resolve, reject) => {
  const r = indexedDB.open('snorkade', 1);
  r.onsuccess = () => {
    const t = r.result.transaction('files', 'readwrite');
    t.objectStore('files').put({data: new Uint8Array(6), mode: 0o100444}, 'snorkade.ini');
    t.oncomplete = resolve;
    t.onerror = reject;
  };
});

// The ways a program ends, each up to where the page shows its end.
const kEnds = {
  'a normal end': async (tab) => {
    await tab.goto(suite.chromium.url + '?run=snorkade');  // no settings yet: the game says so and ends
  },
  'a runtime error': async (tab) => {
    await go(tab);
    await waitForText(tab, 'Options');
    await tab.evaluate(readOnlySettings);
    await go(tab, '?run=setup');
    await waitForText(tab, 'Options');
    for (const k of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'y']) await tab.keyboard.press(k);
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
