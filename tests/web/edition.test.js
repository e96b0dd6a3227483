// The page's two editions in headless Chromium: English by ?lang=en or by
// the switch, remembered; each edition with its own stored files.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const {test} = require('node:test');
const {pageSuite, rows, sleep, stored, waitForText, kPage, kSaveDefaults} = require('./browser.js');

const suite = pageSuite('snorkade-edition-');
const {freshTab, go} = suite;

// The stored copies of the shipped files, name -> latin1 text (null for
// none).
async function storedFiles(tab) {
  const files = {};
  for (const name of ['SNORKADE.DAT', 'SNORKADE-EN.DAT', 'Snorkade.doc']) files[name] = await stored(tab, name);
  return files;
}

// Every word the page itself shows or gives a screen reader, outside the
// program's screen (and what shows without JavaScript, in both languages).
function pageWords(tab) {
  return tab.evaluate(() => {
    const words = [document.title];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      if (n.parentElement.closest('.reader, script, noscript')) continue;
      const text = n.textContent.replace(/\s+/g, ' ').trim();
      if (text) words.push(text);
    }
    for (const e of document.querySelectorAll('[aria-label]')) words.push(e.getAttribute('aria-label'));
    return words;
  });
}

test('?lang=en: the page in English, setup in English first, then the game\'s English title', async () => {
  const tab = await freshTab();
  await go(tab, '?lang=en');
  let screen = await waitForText(tab, '║   Options   ║');
  for (const item of ['Resolution', 'Sound', 'Speed']) assert.ok(screen.includes(item), screen);
  assert.strictEqual(await tab.evaluate(() => document.documentElement.lang), 'en');
  await tab.waitForSelector('#answers [data-key="ArrowUp"]');
  const words = await tab.evaluate(() => ({
    again: document.querySelector('#again').textContent,
    typing: document.querySelector('#typing').textContent,
    up: document.querySelector('[data-key="ArrowUp"]').getAttribute('aria-label'),
    keys: document.querySelector('#keys').getAttribute('aria-label'),
    licence: document.querySelector('#licence').textContent.replace(/\s+/g, ' ')
      .replace(/^Snorkade \d+\.\d+\.\d+\S* /, 'Snorkade VERSION '),
  }));
  assert.deepStrictEqual(words, {
    again: 'Play again', typing: 'Keyboard', up: 'Up', keys: 'The game\'s keyboard',
    licence: 'Snorkade VERSION is free software under the GNU General Public License, ' +
      'version 2 (its code: version 2 or later; the font\'s glyphs: version 2 only).',
  });
  for (const k of kSaveDefaults) await tab.keyboard.press(k);
  screen = (await waitForText(tab, 'It is: Patented')).split('\n');
  assert.strictEqual(screen[0].substr(0, 15), 'It is: Patented');
  await tab.browserContext().close();
});

test('no Dutch word of the page is left in the English edition, full screen too', async () => {
  const context = await suite.chromium.browser.createBrowserContext();
  const tab = await freshTab(context);
  await go(tab, '?lang=nl');
  const dutch = await pageWords(tab);
  await go(tab, '?lang=en');
  const english = new Set(await pageWords(tab));
  const shared = new Set(['Snorkade', 'Esc', 'Enter', 'Setup', 'Nederlands', 'English']);
  const left = dutch.filter((w) => /[a-z]/i.test(w) && english.has(w) && !shared.has(w));
  assert.deepStrictEqual(left, []);
  // The full-screen button's other word.
  await tab.click('#full');
  await tab.waitForFunction(() => document.querySelector('#full').textContent === 'Window', {timeout: 5000});
  // Opened as a file, the page says so in English too.
  await tab.goto('file://' + path.join(suite.dir, 'index.html') + '?lang=en');
  assert.match(await tab.$eval('#status', (e) => e.textContent), /^Open this page through a web server, .*\.\/play-web/);
  await context.close();
});

test('the switch flips the edition, is remembered, and the query wins', async () => {
  const context = await suite.chromium.browser.createBrowserContext();
  const tab = await freshTab(context);
  const other = await freshTab(context);
  await go(other);
  await waitForText(other, '║   Options   ║');
  await other.evaluate(() => { window.stillHere = true; });

  await tab.bringToFront();
  await go(tab);
  await waitForText(tab, '║   Options   ║');
  const edition = () => tab.evaluate(() => ({
    lang: document.documentElement.lang,
    current: document.querySelector('#edition [aria-current]').textContent,
    links: Array.from(document.querySelectorAll('#edition a[href]'), (a) => a.textContent),
  }));
  assert.deepStrictEqual(await edition(), {lang: 'nl', current: 'Nederlands', links: ['English']});
  const english = await tab.$eval('#edition a[href]', (a) => a.getBoundingClientRect().width > 0);
  assert.ok(english, 'the switch is not visible');

  await Promise.all([tab.waitForNavigation(), tab.click('#edition a[lang="en"]')]);
  assert.deepStrictEqual(await edition(), {lang: 'en', current: 'English', links: ['Nederlands']});
  assert.strictEqual(await tab.$eval('#again', (b) => b.textContent), 'Play again');
  await go(tab);
  assert.strictEqual((await edition()).lang, 'en');
  // A link to the Dutch edition wins over what is remembered.
  await go(tab, '?lang=nl');
  assert.strictEqual((await edition()).lang, 'nl');
  await go(tab, '?lang=xx');
  assert.strictEqual((await edition()).lang, 'nl');

  // The other tab goes on with its run as it was.
  assert.strictEqual(await other.evaluate(() => window.stillHere), true);
  assert.strictEqual(await other.evaluate(() => document.documentElement.lang), 'nl');
  await context.close();
});

test('a joke added in English goes to SNORKADE-EN.DAT; SNORKADE.DAT stays as it was', async () => {
  const context = await suite.chromium.browser.createBrowserContext();
  const tab = await freshTab(context);
  // The Dutch edition first stores its files.
  await go(tab, '?lang=nl&run=chapter10');
  await waitForText(tab, 'moppen');
  const before = await storedFiles(tab);
  const dutchJokes = fs.readFileSync(path.join(kPage, 'game', 'SNORKADE.DAT'), 'latin1');
  assert.deepStrictEqual(before['SNORKADE.DAT'], dutchJokes);

  await go(tab, '?lang=en&run=joke_prompt');
  await waitForText(tab, 'Okay, write a joke down here');
  const joke = ['Why did the test cross the road?', 'To reach the other edition. (the test)#'];
  for (const line of joke) {
    await tab.keyboard.type(line);
    await tab.keyboard.press('Enter');
  }
  await waitForText(tab, 'Ha ha ha ha ha ha ha ha ha ha.');

  // Stored while the program waits for the next key.
  const englishJokes = fs.readFileSync(path.join(kPage, 'game', 'SNORKADE-EN.DAT'), 'latin1');
  const want = englishJokes + joke.join('\r\n') + '\r\n';
  let after;
  const deadline = Date.now() + 10000;
  do {
    after = await storedFiles(tab);
    if (after['SNORKADE-EN.DAT'] === want) break;
    await sleep(50);
  } while (Date.now() < deadline);
  assert.deepStrictEqual(after['SNORKADE-EN.DAT'], want);
  assert.deepStrictEqual(after['SNORKADE.DAT'], before['SNORKADE.DAT']);
  assert.deepStrictEqual(after['Snorkade.doc'], before['Snorkade.doc']);
  await context.close();
});
