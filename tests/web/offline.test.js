// The page kept by the browser: installable, played without the network
// once visited, and a new build taken whole at the next start.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {test} = require('node:test');
const {newTab, pressUntil, stored, visit, waitForText, winOpening, withPageCopy, kRoot, kSaveDefaults} =
  require('./browser.js');

const withPage = (body) => withPageCopy('snorkade-offline-', body);

async function tab(context, url) {
  const t = await newTab(context, {width: 1200, height: 800});
  await visit(t, url);
  return t;
}

// Resolves once this build's service worker holds the page's files.
const kept = (t) => t.evaluate(async () => {
  await navigator.serviceWorker.ready;
  return (await caches.keys()).length;
});

test('installable in both editions: the installability check finds nothing missing', async () => {
  await withPage(async (chromium) => {
    // Only a profile of its own may install: not a private one.
    const context = chromium.browser.defaultBrowserContext();
    for (const query of ['', '?lang=en']) {
      const t = await tab(context, chromium.url + query);
      await kept(t);
      const cdp = await t.createCDPSession();
      const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
      assert.deepStrictEqual(installabilityErrors, [], query);
      const manifest = await t.$eval('link[rel=manifest]', (l) => l.href);
      assert.ok(manifest.endsWith(query ? 'manifest-en.webmanifest' : 'manifest.webmanifest'), manifest);
      await t.close();
    }
  });
});

test('kept for offline play, the page costs no second download of a file the visit fetched', async () => {
  await withPage(async (chromium) => {
    const sent = [];
    chromium.server.on('request', (request, response) => {
      response.on('finish', () => sent.push([new URL(request.url, 'http://x').pathname, response.statusCode]));
    });
    for (const query of ['', '?lang=en']) {
      const context = await chromium.browser.createBrowserContext();
      const t = await tab(context, chromium.url + query);
      await waitForText(t, 'Options');
      for (const k of kSaveDefaults) await t.keyboard.press(k);
      await waitForText(t, query ? 'It is: Patented' : 'Gepatenteerd');
      await kept(t);
      await context.close();
      const whole = sent.splice(0).filter(([, status]) => status === 200).map(([name]) => (name === '/' ? '/index.html' : name));
      assert.deepStrictEqual(whole.filter((name, i) => whole.indexOf(name) !== i), [], query);
      assert.ok(whole.includes('/index.html') && whole.includes('/snorkade.wasm'), whole.join(' '));
    }
  });
});

test('visited once, the page plays with the server gone: to chapter 2, and a joke added offline is stored', async () => {
  await withPage(async (chromium) => {
    const context = await chromium.browser.createBrowserContext();
    let t = await tab(context, chromium.url);
    await waitForText(t, 'Options');
    for (const k of kSaveDefaults) await t.keyboard.press(k);
    await waitForText(t, 'Gepatenteerd');
    await kept(t);
    await t.goto(chromium.url + '?run=chapter10');  // the joke wall's test program, kept too
    await waitForText(t, 'moppen');
    await t.close();

    // No server any more: connections are refused.
    chromium.server.closeAllConnections();
    await new Promise((resolve) => chromium.server.close(resolve));
    t = await tab(context, chromium.url);
    await waitForText(t, 'Gepatenteerd');
    await winOpening(t.keyboard);
    await waitForText(t, 'Je gaat weer op de bank zitten');

    await t.goto(chromium.url + '?run=chapter10');
    await t.focus('#keys');
    await waitForText(t, 'moppen');
    await pressUntil(t, 'a', 'Wil je er zelf 1 bij zetten ?');
    await t.keyboard.press('j');
    await waitForText(t, 'schrijf hier maar een mop neer');
    await t.keyboard.type('Een mop zonder netwerk.#');
    await t.keyboard.press('Enter');
    await waitForText(t, 'Ha ha');
    assert.ok((await stored(t, 'SNORKADE.DAT')).includes('Een mop zonder netwerk.#'));
    await context.close();
  });
});

test('a new build served is taken whole at the next start, never mixed with the old', async () => {
  await withPage(async (chromium, dir) => {
    const context = await chromium.browser.createBrowserContext();
    // The page's own build, and that of the game's program it gets.
    const build = (t) => t.evaluate(async () => {
      const program = await WebAssembly.compileStreaming(fetch('snorkade.wasm'));
      return [document.querySelector('meta[name=build]')?.content || 'old',
        WebAssembly.Module.customSections(program, 'build').length ? 'new' : 'old'];
    });
    let t = await tab(context, chromium.url);
    await kept(t);
    assert.deepStrictEqual(await build(t), ['old', 'old']);
    await t.close();

    // A new build: two of its files changed, and its service worker anew.
    const index = path.join(dir, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="build" content="new">'));
    // (A custom section, which the program ignores: id 0, size, name, bytes.)
    fs.appendFileSync(path.join(dir, 'snorkade.wasm'), Buffer.from([0, 9, 5, ...Buffer.from('buildnew')]));
    for (const f of fs.readdirSync(dir)) if (/\.(gz|br)$/.test(f)) fs.rmSync(path.join(dir, f));
    execFileSync('sh', [path.join(kRoot, 'tools', 'web-sw.sh'), dir]);

    // This start still has the old build whole, and fetches the new one.
    t = await tab(context, chromium.url);
    assert.deepStrictEqual(await build(t), ['old', 'old']);
    await t.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      for (let i = 0; i < 200 && !registration.waiting; ++i) await new Promise((r) => setTimeout(r, 50));
    });
    await t.close();
    t = await tab(context, chromium.url);
    assert.deepStrictEqual(await build(t), ['new', 'new']);
    await context.close();
  });
});
