// Play by touch: the keys the program's wait takes as buttons under the
// screen, a tap on the screen where any key will do, and a button that
// brings up the phone's keyboard for typed commands, whose composing text
// shows at the prompt. A held button repeats as a held key does: the
// program repeats it at the PC's rate until it is let go.
'use strict';

const Touch = (() => {
  const bar = $('touch');
  const answers = $('answers');
  const typing = $('typing');
  const composing = $('composing');
  // KeyOffer's kinds (console/console.h).
  const kAnyKey = 0;
  const kTyping = 2;
  let kind = null;
  let held = null;

  const coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches;

  // The phone's keyboard comes up only when asked for: focusing the keys'
  // text area for the program brings up nothing.
  function keyboardWanted(on) {
    const mode = on ? 'text' : 'none';
    if (keys.inputMode === mode) return;
    keys.inputMode = mode;
    if (on && document.activeElement === keys) keys.blur();  // shows it anew
  }

  function show() {
    if (!bar.hidden) return;
    bar.hidden = false;
    keyboardWanted(kind === kTyping);
    fit();
  }

  // A button's key as the page's key events name it.
  function eventOf(key) {
    if (/^[a-z]$/i.test(key)) {
      const upper = key.toUpperCase();
      return {code: 'Key' + upper, key, mods: key === upper ? 1 : 0};
    }
    if (/^[0-9]$/.test(key)) return {code: 'Digit' + key, key, mods: 0};
    if (key === ' ') return {code: 'Space', key, mods: 0};
    if (key.length === 1) return {code: '', key, mods: 0};
    return {code: key, key, mods: 0};
  }

  // A key pressed; held, it stays down until release().
  function press(key, holding = false) {
    const e = eventOf(key);
    if (page.run) page.run.key(e.code, e.key, e.mods | (holding ? kReleaseTold : 0));
    return e.code;
  }

  function release() {
    if (!held) return;
    if (page.run) page.run.letGo(held);
    held = null;
  }

  function hold(key) {
    release();
    held = press(key, true);
  }

  function button(key) {
    const b = document.createElement('button');
    b.type = 'button';
    b.dataset.key = key;
    b.textContent = Edition.words.keyNames[key] || key.toUpperCase();
    const label = Edition.words.keyLabels[key];
    if (label) b.setAttribute('aria-label', label);
    // Pressing a button leaves the focus (and the keyboard) where it was.
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      b.setPointerCapture?.(e.pointerId);
      hold(key);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) b.addEventListener(type, release);
    // Enter or Space on a focused button: one key.
    b.addEventListener('click', (e) => { if (e.detail === 0) press(key); });
    b.addEventListener('contextmenu', (e) => e.preventDefault());
    return b;
  }

  // The buttons for what the program waits for: its keys, one a letter
  // whatever its case; Continue where any key does; Enter and Backspace
  // beside the keyboard while it reads a line.
  function offer(newKind, list) {
    release();
    kind = newKind;
    let shown = list;
    if (kind === kAnyKey) shown = ['Enter'];
    else if (kind === kTyping) shown = ['Backspace', 'Enter'];
    const seen = new Set();
    const buttons = [];
    for (const key of shown) {
      const same = key.length === 1 ? key.toLowerCase() : key;
      if (seen.has(same)) continue;
      seen.add(same);
      const b = button(key);
      if (kind === kAnyKey) b.textContent = Edition.words.more;
      buttons.push(b);
    }
    answers.replaceChildren(...buttons);
    typing.classList.toggle('wanted', kind === kTyping);
    if (!bar.hidden) keyboardWanted(kind === kTyping);
  }

  function clear() {
    release();
    kind = null;
    answers.replaceChildren();
    typing.classList.remove('wanted');
    keyboardWanted(false);
  }

  typing.addEventListener('pointerdown', (e) => e.preventDefault());
  typing.addEventListener('click', () => {
    keyboardWanted(true);
    takeKeys();
  });

  // A tap on the screen: any key goes on; at a typed line the keyboard.
  screen.addEventListener('pointerup', (e) => {
    if (e.pointerType === 'mouse' || !page.run || page.run.ended) return;
    if (kind === kAnyKey) press('Enter');
    else if (kind === kTyping) keyboardWanted(true);
  });

  // What the phone's keyboard composes, at the prompt until it is typed.
  function showComposing(text) {
    composing.hidden = !text;
    composing.textContent = text || '';
    const at = Cursor.at;
    composing.style.left = at.x / 80 * 100 + '%';
    composing.style.top = at.y / 25 * 100 + '%';
    composing.style.fontSize = canvas.getBoundingClientRect().height / 25 + 'px';
  }
  keys.addEventListener('compositionupdate', (e) => showComposing(e.data));
  keys.addEventListener('compositionend', () => showComposing(''));

  // A phone held upright shows the screen small: say that turning helps.
  const turn = $('turn');
  function hint() {
    turn.hidden = !coarse || window.innerWidth >= window.innerHeight || window.innerWidth >= 720;
    turn.textContent = Edition.words.turn;
  }
  window.addEventListener('resize', hint);

  if (coarse) show();
  window.addEventListener('touchstart', show, {once: true, passive: true});
  hint();
  return {offer, clear, shown: () => kind};
})();
