// An arrow held on the page with real key events, the browser repeating
// it as desktops do (25 a second after 660 ms): in the shooting game the
// gun stops soon after the arrow is let go.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const {pageSuite, rows, sleep, waitForText} = require('./browser.js');

const suite = pageSuite('snorkade-held-');
const {freshTab, go} = suite;

// The column of the gun's tip (row 15), 0 without a gun.
async function gunTip(tab) {
  const at = (await rows(tab))[14].indexOf('^');
  return at < 0 ? 0 : at + 1;
}

test('a held arrow moves the gun until it is let go, and hardly after', async () => {
  const tab = await freshTab();
  await go(tab, '?run=space');
  await waitForText(tab, 'spatiebalk');
  await tab.keyboard.press('x');
  await waitForText(tab, '^');
  const start = await gunTip(tab);
  // Pressed again while down, the key comes as the browser's repeat.
  const pressed = Date.now();
  for (let ms = 0; ms <= 2000; ms = ms === 0 ? 660 : ms + 40) {
    await sleep(pressed + ms - Date.now());
    await tab.keyboard.down('ArrowRight');
  }
  await tab.keyboard.up('ArrowRight');
  const atRelease = await gunTip(tab);
  await sleep(1000);
  const later = await gunTip(tab);
  assert.ok(atRelease > start + 10, `the gun went from ${start} to ${atRelease} only`);
  assert.ok(later > 0, 'the game was over too soon');
  assert.ok(later - atRelease <= 2, `${later - atRelease} columns after the release`);
  await tab.close();
});
