// The page on an emulated phone, played by touch alone: the buttons the
// program's waits offer, taps on the screen, held buttons, the phone's
// keyboard for typed commands.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const {pageSuite, rows, sleep, waitForText} = require('./browser.js');

const suite = pageSuite('snorkade-touch-');
const kPixel5 = {width: 393, height: 851, isMobile: true, hasTouch: true, deviceScaleFactor: 2.75};

const phoneTab = (viewport = kPixel5) => suite.freshTab(null, viewport);

const screenText = async (tab) => (await rows(tab)).join('\n');
const offered = (tab) => tab.$$eval('#answers button', (bs) => bs.map((b) => b.dataset.key));
// What the program waits for, once it waits for the player (else null).
const awaited = (tab) => tab.evaluate(() => (window.snorkade.waitsForPlayer()
  ? Array.from(document.querySelectorAll('#answers button'), (b) => b.dataset.key) : null));

async function tapAt(tab, selector) {
  const box = await (await tab.$(selector)).boundingBox();
  await tab.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// Taps, then waits until the screen shows something else.
async function tapAndSee(tab, selector) {
  const before = await screenText(tab);
  await tapAt(tab, selector);
  for (let i = 0; i < 200 && (await screenText(tab)) === before; ++i) await sleep(10);
}

const tapKey = (tab, key) => tapAndSee(tab, `#answers button[data-key="${key}"]`);
const tapScreen = (tab) => tapAndSee(tab, '#canvas');

// Waits until the program's wait offers keys (and the screen is still).
async function waitForOffer(tab, wanted, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const keys = await awaited(tab);
    if (JSON.stringify(keys) === JSON.stringify(wanted)) return;
    if (Date.now() > deadline) {
      throw new Error(`offered ${JSON.stringify(keys)}, not ${JSON.stringify(wanted)}:\n${await screenText(tab)}`);
    }
    await sleep(20);
  }
}

// Continues at "press a key" by taps on the screen until text shows.
async function tapUntil(tab, text, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const screen = await screenText(tab);
    if (typeof text === 'string' ? screen.includes(text) : text.test(screen)) return screen;
    if (Date.now() > deadline) throw new Error(`no "${text}" on the screen:\n${screen}`);
    if (JSON.stringify(await awaited(tab)) === '["Enter"]') await tapScreen(tab);
    else await sleep(20);
  }
}

// The words each edition shows on the way.
const kEditions = {
  nl: {query: '', title: 'Gepatenteerd', win: 'JE HEBT HET EERSTE DEEL', sign: 'maar nu',
    commands: ['pak pik', 'pak band', 'plak pik'], keyboard: 'Toetsenbord', more: 'Verder',
    question: 'Wat doe je', silence: 'THE SILENCE OF THE LAMP', shoot: 'spatiebalk'},
  en: {query: '?lang=en', title: 'Patented', win: 'YOU HAVE COMPLETED THE FIRST PART', sign: 'but now',
    commands: ['take willy', 'take tape', 'stick willy'], keyboard: 'Keyboard', more: 'Continue',
    question: 'What do you do', silence: 'THE SILENCE OF THE LAMP', shoot: 'space bar'},
};

for (const [lang, words] of Object.entries(kEditions)) {
  test(`${lang}: a first start by touch, from setup's save to the end of chapter 6`, async () => {
    const tab = await phoneTab();
    await tab.goto(suite.chromium.url + words.query);
    await waitForText(tab, 'Options');
    // Setup's menu: arrows and Enter, finger-sized, without zoom or selection.
    await waitForOffer(tab, ['ArrowUp', 'ArrowDown', 'Enter']);
    const styles = await tab.$$eval('#touch button', (bs) => bs.map((b) => {
      const s = getComputedStyle(b);
      return {height: b.getBoundingClientRect().height, touch: s.touchAction, select: s.userSelect};
    }));
    for (const s of styles) {
      assert.ok(s.height >= 44, `a button ${s.height} px high`);
      assert.strictEqual(s.touch, 'manipulation');
      assert.strictEqual(s.select, 'none');
    }
    assert.strictEqual(await tab.$eval('#typing', (b) => b.textContent), words.keyboard);
    for (let i = 0; i < 3; ++i) await tapKey(tab, 'ArrowDown');
    await tapKey(tab, 'Enter');
    // Save? Y or N: the buttons the question takes.
    await waitForOffer(tab, ['y', 'n']);
    await tapKey(tab, 'y');
    await waitForText(tab, words.title);

    // The title and the forced typing: taps on the screen, then Enter.
    await waitForOffer(tab, ['Enter']);
    assert.strictEqual(await tab.$eval('#answers button', (b) => b.textContent), words.more);
    assert.strictEqual(await tab.$eval('#keys', (k) => k.inputMode), 'none');  // no keyboard yet
    await tapScreen(tab);
    await tapScreen(tab);
    for (let pass = 0; pass < 2; ++pass) {
      for (let letter = 0; letter < 6; ++letter) await tapScreen(tab);
      await waitForOffer(tab, ['Enter']);
      // Only Enter ends the pass: a tap on the screen is swallowed.
      assert.strictEqual(await tab.$eval('#answers button', (b) => b.textContent), 'Enter');
      await tapKey(tab, 'Enter');
    }
    await tapScreen(tab);
    // The parser reads a line: the keyboard button brings up the keyboard.
    await waitForOffer(tab, ['Backspace', 'Enter']);
    await tapAt(tab, '#typing');
    assert.deepStrictEqual(await tab.evaluate(() => [document.activeElement.id, keys.inputMode]), ['keys', 'text']);
    for (const command of words.commands) {
      await tab.keyboard.type(command);
      await tapKey(tab, 'Enter');
    }
    await waitForText(tab, words.win);

    // Chapters 2 to 5: the sofa's first answer, then the second ones; the
    // crash braked by taps during the approach.
    let answered = 0;
    const deadline = Date.now() + 120000;
    for (;;) {
      const screen = await screenText(tab);
      if (screen.includes(words.shoot)) break;
      assert.ok(Date.now() < deadline, `stuck at:\n${screen}`);
      const keys = (await awaited(tab)) || [];
      if (screen.includes(words.sign)) {
        await tapAt(tab, '#canvas');
        await sleep(60);
      } else if (keys.join() === '1,2') {
        await tapKey(tab, answered++ === 0 ? '1' : '2');
      } else if (keys.join() === 'Enter') {
        await tapScreen(tab);
      } else {
        await sleep(20);
      }
      assert.strictEqual(await tab.evaluate(() => window.snorkade.page.ended), null, screen);
    }
    assert.strictEqual(answered, 3);

    // The shooting game: the gun moves as long as Right is held.
    await tapScreen(tab);
    await tab.waitForFunction(() => Array.from(document.querySelectorAll('#answers button'),
      (b) => b.dataset.key).join() === 'ArrowLeft,ArrowRight, ');
    const gunColumn = async () => (await rows(tab))[14].search(/\S/);
    const from = await gunColumn();
    const right = await (await tab.$('#answers button[data-key="ArrowRight"]')).boundingBox();
    await tab.touchscreen.touchStart(right.x + right.width / 2, right.y + right.height / 2);
    await sleep(1500);
    await tab.touchscreen.touchEnd();
    // Each arrow is two codes, read one a frame: what the buffer holds
    // still moves the gun a little after the finger is lifted.
    await sleep(1000);
    const held = await gunColumn();
    assert.ok(held - from >= 5, `the gun went from column ${from} to ${held}`);
    await sleep(300);
    assert.strictEqual(await gunColumn(), held, 'the gun stops once let go');
    // No shot: the alien floats by, and the story goes on to its lamp.
    await tapUntil(tab, words.silence);
    await waitForOffer(tab, ['Enter']);
    await tapScreen(tab);
    // Chapter 7 follows, the game playing on.
    assert.ok(!(await screenText(tab)).includes(words.silence));
    assert.strictEqual(await tab.evaluate(() => window.snorkade.page.ended), null);
    await tab.browserContext().close();
  });
}

test('a phone held upright: the screen takes the width, and stays so with the keyboard up', async () => {
  const tab = await phoneTab();
  await tab.goto(suite.chromium.url + '?run=chapter10');
  await waitForText(tab, 'moppen');
  const size = () => tab.$eval('#canvas', (c) => [c.getBoundingClientRect().width, c.getBoundingClientRect().height]);
  const [width, height] = await size();
  assert.ok(width > 390 && height > 280, `${width} x ${height}`);
  assert.strictEqual(await tab.$eval('#turn', (t) => t.hidden), false);
  // The keyboard asked for, and half the height gone to it.
  await tapAt(tab, '#typing');
  await tab.setViewport({...kPixel5, height: 420});
  await sleep(300);
  assert.deepStrictEqual(await size(), [width, height]);
  await tab.browserContext().close();
});

test('what the phone\'s keyboard composes shows at the prompt until it is typed', async () => {
  const tab = await phoneTab();
  await tab.goto(suite.chromium.url + '?run=setup');
  await waitForText(tab, 'Options');
  await tab.evaluate(() => { keys.inputMode = 'text'; });
  await tab.focus('#keys');
  const cdp = await tab.createCDPSession();
  await cdp.send('Input.imeSetComposition', {text: 'pak', selectionStart: 3, selectionEnd: 3});
  await tab.waitForFunction(() => !document.getElementById('composing').hidden);
  assert.strictEqual(await tab.$eval('#composing', (c) => c.textContent), 'pak');
  await cdp.send('Input.insertText', {text: 'pak'});
  await tab.waitForFunction(() => document.getElementById('composing').hidden);
  await tab.browserContext().close();
});
