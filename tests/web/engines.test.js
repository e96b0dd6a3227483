// What matters to a player, in Firefox ESR and in WebKit as in Chromium:
// the first start through setup, play to chapter 2, sound after a key, a
// joke stored and seen after a reload, and the revisit without network;
// where an engine lacks what the page uses, the page falls back.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const {test} = require('node:test');
const serve = require('../../tools/serve-web.js');
const {newTab, pageCopy, sleep, visit, winOpening, withPageCopy, kSaveDefaults} = require('./browser.js');
const {firefox, webkit, waitFor, pressUntil} = require('./engines.js');

async function servedCopy() {
  const dir = pageCopy('snorkade-engines-');
  const server = await serve.start(dir, 0);
  const stop = async () => {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
  };
  return {dir, server, url: `http://127.0.0.1:${server.address().port}/`, stop};
}

for (const launch of [firefox, webkit]) {
  test(`${launch.name}: setup, chapter 2, sound after a key, a joke kept over a reload, and the revisit offline`, async () => {
    const site = await servedCopy();
    const engine = await launch(site.url);
    try {
      await engine.go();
      await waitFor(engine, 'Options');
      await engine.press(...kSaveDefaults);
      await waitFor(engine, 'Het is : Gepatenteerd');
      // The keys woke the speaker (parked again once silent): through its
      // worklet, or the plain wave.
      const sound = await engine.run('({state: Speaker.context && (Speaker.parked ? "parked" : Speaker.context.state), ...window.snorkade.features()})');
      // Headless Firefox without a sound device keeps its stream held.
      if (launch !== firefox) assert.ok(['running', 'parked'].includes(sound.state), JSON.stringify(sound));
      assert.ok(sound.audioWorklet || sound.plainSound, JSON.stringify(sound));
      await winOpening(engine);
      await waitFor(engine, 'Je gaat weer op de bank zitten');

      await engine.go('?run=chapter10');
      await waitFor(engine, 'moppen');
      await pressUntil(engine, 'a', 'Wil je er zelf 1 bij zetten ?');
      await engine.press('j');
      await waitFor(engine, 'schrijf hier maar een mop neer');
      await engine.type('Een mop in een andere browser.#');
      await engine.press('Enter');
      await waitFor(engine, 'Ha ha');
      await engine.go('?run=chapter10');
      await waitFor(engine, 'moppen');
      await pressUntil(engine, 'a', 'Een mop in een andere browser.');

      // Kept by the service worker: the game starts with the server gone.
      assert.strictEqual(await engine.run('navigator.serviceWorker.ready.then(() => true)'), true);
      await sleep(500);
      await site.stop();
      await engine.go();
      await waitFor(engine, 'Het is : Gepatenteerd');
    } finally {
      await engine.close();
      await site.stop().catch(() => {});
      fs.rmSync(site.dir, {recursive: true, force: true});
    }
  });
}

test('without an audio worklet, Web Locks or a desynchronized canvas the page falls back and plays', async () => {
  await withPageCopy('snorkade-engines-', async (chromium) => {
    const tab = await newTab(chromium.browser.defaultBrowserContext());
    await tab.evaluateOnNewDocument(() => {
      Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', {get: () => undefined});
      Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, attributes) {
        return getContext.call(this, type, {...attributes, desynchronized: false});
      };
    });
    await visit(tab, chromium.url);
    await tab.waitForFunction(() => window.snorkade.rows().join('').includes('Options'));
    for (const k of kSaveDefaults) await tab.keyboard.press(k);
    await tab.waitForFunction(() => window.snorkade.rows().join('').includes('Gepatenteerd'));
    await tab.keyboard.press('x');  // no tone: the plain wave never parks
    await tab.waitForFunction(() => Speaker.context && Speaker.context.state === 'running', {timeout: 5000});
    assert.deepStrictEqual(await tab.evaluate(() => window.snorkade.features()), {
      audioWorklet: false, plainSound: true, locks: false, desynchronized: false, serviceWorker: true,
    });
    // The cursor blinks on its other canvas; the joke wall's jingle sounds
    // through the plain wave, and a joke is stored without Web Locks.
    await tab.waitForFunction(() => Cursor.context && Cursor.timer !== 0);
    await visit(tab, chromium.url + '?run=chapter10');
    await tab.waitForFunction(() => window.snorkade.rows().join('').includes('moppen'));
    for (let i = 0; i < 3; ++i) {
      await tab.keyboard.press('a');
      await sleep(400);
    }
    assert.ok(await tab.evaluate(() => Speaker.plainTones > 0), 'no tone through the plain wave');
  });
});
