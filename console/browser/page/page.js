// The page around the two programs: the player's files (store.js), one
// program at a time on the canvas, keys in, and the buttons once it ends.
// Runs setup first while no settings are stored, then the game, in the
// edition chosen (edition.js).
'use strict';

const kDir = '/snorkade/';
const words = Edition.words;
const kProgramFiles = new Set(['snorkade', 'setup']);  // never stored

const $ = (id) => document.getElementById(id);
const canvas = $('canvas');
const context = canvas.getContext('2d', {alpha: false});
const screen = $('screen');
const keys = $('keys');
const rows = $('rows');

function status(text) { $('status').textContent = text; }

// ---- What this visit runs first ----------------------------------------

// Which program the stored files start: the page remembers it, as the
// files themselves are only known once the storage has answered.
const kFirstProgram = 'snorkade.first';  // index.html's head reads it too
const wantedProgram = new URLSearchParams(location.search).get('run');

function rememberFirst(files) {
  try {
    localStorage.setItem(kFirstProgram, findName(files, 'snorkade.ini') ? 'snorkade' : 'setup');
  } catch (e) {
    // no storage: no preloading either
  }
}

// (index.html's head preloads the program the visit starts with.)

Store.onGone = () => status(words.noStorage);

// ---- The player's files ------------------------------------------------

// This edition's shipped files, each fetched once a visit (tried again
// at the next start if the network failed).
const shippedFetches = new Map();
function fetchShipped(name) {
  if (!shippedFetches.has(name)) {
    shippedFetches.set(name, fetch('game/' + name).then(async (response) => {
      if (!response.ok) return null;
      return [name, {data: new Uint8Array(await response.arrayBuffer()), mode: 0o100644}];
    }).catch((e) => {
      shippedFetches.delete(name);
      throw e;
    }));
  }
  return shippedFetches.get(name);
}

// The stored files of this edition, with its shipped ones added where the
// player has none. The other edition's stay in storage as they are.
// Setup reads none of the shipped ones: it starts without them, and they
// come once it runs (later()), so as not to share the line with its own
// file, and are stored for the game. name: the program asked for, if any.
// Gives the files and what to fetch once the program runs.
async function loadFiles(name) {
  let files = null;
  let later = () => {};
  if (Store.working) {
    try {
      files = await Store.load();
    } catch (e) {
      Store.working = false;
      status(words.noStorage);
    }
  }
  if (!files) files = page.files || new Map();
  for (const name of Array.from(files.keys())) if (Edition.isOthers(name)) files.delete(name);
  const missing = Edition.shipped.filter((name) => !findName(files, name));
  const add = async (into) => {
    const puts = (await Promise.all(missing.map(fetchShipped))).filter(Boolean);
    for (const [name, file] of puts) into.set(name, file);
    if (puts.length) await Store.write(puts, [], () => into).catch(() => {});
  };
  if (name === 'setup' || (!name && !findName(files, 'snorkade.ini'))) {
    const stored = new Map(files);
    later = () => add(stored).catch(() => {});
  } else {
    await add(files);
  }
  return {files, later};
}

// ---- One program run ---------------------------------------------------

// A program's script and its compiled WebAssembly, fetched once: the
// game's once setup runs, so that it starts at once when setup ends.
const programs = {};

async function compileProgram(name) {
  const file = name + '.wasm';
  const fetched = async () => {
    const response = await fetch(file, {credentials: 'same-origin'});
    if (!response.ok) throw new Error(words.missing(file));
    return response;
  };
  if (WebAssembly.compileStreaming) {
    try {
      return await WebAssembly.compileStreaming(fetched());
    } catch (e) {
      // a server that sends it with another type: compiled from its bytes
    }
  }
  return WebAssembly.compile(await (await fetched()).arrayBuffer());
}

function loadProgram(name) {
  if (!programs[name]) {
    // The page's own programs' scripts are in the page; a test program's
    // comes beside it.
    const held = window['Program_' + name];
    const script = held ? Promise.resolve(held) : new Promise((resolve, reject) => {
      const element = document.createElement('script');
      element.src = name + '.js';
      element.onload = () => resolve(window['Program_' + name]);
      element.onerror = () => reject(new Error(words.missing(name + '.js')));
      document.head.appendChild(element);
    });
    const wasm = typeof WebAssembly === 'object' ? compileProgram(name) : null;
    script.catch(() => {});
    if (wasm) wasm.catch(() => {});  // told when the program starts
    programs[name] = {script, wasm};
  }
  return programs[name];
}

const immediate = new MessageChannel();
let immediateWaiters = [];
immediate.port1.onmessage = () => {
  const waiters = immediateWaiters;
  immediateWaiters = [];
  for (const w of waiters) w();
};

class Run {
  constructor(name, files, onEnd) {
    this.name = name;
    this.files = files;
    this.onEnd = onEnd;
    this.exePath = kDir + name;
    this.dirty = false;
    this.saving = Promise.resolve();
    this.waker = null;
    this.ended = false;
    this.image = null;
    this.release = null;  // lets go of kLock while the program holds it
    this.later = () => {};  // what the page fetches once the program runs
  }

  async start() {
    const program = loadProgram(this.name);
    const factory = await program.script;
    factory({
      page: this,
      arguments: Edition.args,
      preRun: [(module) => this.mount(module)],
      onAbort: (what) => this.exit(134, true, words.crashed + what),
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      // Without WebAssembly the program itself says so.
      instantiateWasm: program.wasm && ((imports, receive) => {
        program.wasm.then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => {
            receive(instance);
            this.following();
          }, (e) => this.exit(1, true, e.message));
        return {};
      }),
    });
  }

  // What follows setup is fetched once setup runs, so that it does not
  // share the line with setup's own file. Once another program runs, all
  // is here: the page's files are kept for offline play, which then costs
  // no second copy and shares the line with nothing the player waits for.
  following() {
    this.later();
    if (this.name === 'setup') loadProgram('snorkade');
    else keepForOffline();
  }

  mount(module) {
    this.module = module;
    const FS = this.FS = module.FS;
    FS.mkdir(kDir);
    for (const [name, file] of this.files) {
      FS.writeFile(kDir + name, file.data);
      FS.chmod(kDir + name, file.mode & 0o777);
    }
    for (const name of kProgramFiles)
      if (!findName(this.files, name)) FS.writeFile(kDir + name, '');
    steadiness(this);
    // Anything that may change a file makes the next wait store them.
    for (const op of ['open', 'write', 'rename', 'unlink', 'truncate',
      'ftruncate', 'chmod', 'mkdir', 'rmdir']) {
      const original = FS[op];
      FS[op] = (...args) => {
        this.dirty = true;
        return original.apply(FS, args);
      };
    }
  }

  // Stores what changed in the program's directory; resolves when done.
  store() {
    this.saving = this.saving.catch(() => {}).then(() => this.save());
    return this.saving;
  }

  async save() {
    if (!this.dirty || !this.FS) return;
    this.dirty = false;
    const now = this.current();
    const puts = [];
    const deletes = [];
    for (const [name, file] of now) {
      const old = this.files.get(name);
      if (!old || old.mode !== file.mode || !sameBytes(old.data, file.data)) puts.push([name, file]);
    }
    for (const name of this.files.keys()) if (!now.has(name)) deletes.push(name);
    if (puts.length || deletes.length) {
      try {
        await Store.write(puts, deletes, () => now);
      } catch (e) {
        this.dirty = true;  // not stored: the next sync tries again
        throw e;
      }
    }
    this.files.clear();
    for (const [name, file] of now) this.files.set(name, file);
    if (Store.working) rememberFirst(this.files);
  }

  // The player's files as the program has them now (none of the other
  // edition's, which it never had).
  current() {
    const FS = this.FS;
    const now = new Map();
    for (const name of FS.readdir(kDir)) {
      if (name === '.' || name === '..' || kProgramFiles.has(name) || Edition.isOthers(name)) continue;
      const stat = FS.stat(kDir + name);
      if (FS.isFile(stat.mode)) now.set(name, {data: FS.readFile(kDir + name), mode: stat.mode});
    }
    return now;
  }

  diskFull(error) { return isFull(error); }

  // flock(fd, LOCK_EX): resolves true once this tab has the lock and the
  // file holds what is stored (another tab may have added to it), false
  // when another tab keeps the lock too long.
  async lockFile(fd) {
    if (this.release) return true;
    const path = this.FS.getStream(fd).path;
    if (navigator.locks) {
      const granted = await new Promise((resolve) => {
        const abort = new AbortController();
        const timer = setTimeout(() => abort.abort(), kLockWaitMs);
        navigator.locks.request(kLock, {signal: abort.signal}, () => {
          clearTimeout(timer);
          resolve(true);
          return new Promise((release) => { this.release = release; });
        }).catch(() => resolve(false));
      });
      if (!granted) return false;
    }
    Store.locked = true;
    if (!this.release) this.release = () => {};
    await this.reload(path);
    return true;
  }

  // What the program's coming key waits take, for the touch buttons.
  offer(kind, keys) {
    if (page.run === this && !this.ended) Touch.offer(kind, keys ? keys.split('\n') : []);
  }

  unlockFile() {
    const release = this.release;
    this.release = null;
    Store.locked = false;
    if (release) release();
  }

  // The stored copy of the file at path replaces the one in memory.
  async reload(path) {
    if (!Store.working || !path.startsWith(kDir)) return;
    const name = path.slice(kDir.length);
    let stored;
    try {
      stored = await Store.read(name);
    } catch (e) {
      return;  // the sync that follows finds out what became of storage
    }
    if (!stored) return;
    const old = this.files.get(name);
    if (!old || !sameBytes(old.data, stored.data)) this.FS.writeFile(path, stored.data);
    this.files.set(name, stored);
  }

  // ---- Called by the program (console/browser/library.js) ----

  // The picture's pixels stay where they are in the program's memory until
  // it is scaled anew or the memory grows.
  draw(heap, pixels, width, height, x, y, w, h) {
    if (this.ended && page.run !== this) return;
    if (canvas.width !== width || canvas.height !== height) return;  // a size left
    const image = this.image;
    if (!image || image.data.buffer !== heap.buffer || this.imageAt !== pixels ||
        image.width !== width || image.height !== height) {
      this.image = new ImageData(new Uint8ClampedArray(heap.buffer, pixels, width * height * 4), width, height);
      this.imageAt = pixels;
    }
    context.putImageData(this.image, 0, 0, x, y, w, h);
  }

  pictureSize() { return {width: canvas.width, height: canvas.height}; }

  // The canvas has a new size: the program scales its picture to it.
  resized() {
    if (this.module && this.module._snk_resize) this.module._snk_resize(canvas.width, canvas.height);
  }

  // A row's text; a lit bar in it is the chosen item, for readers.
  row(row, text, barStart, barLength) {
    if (this.ended && page.run !== this) return;
    const element = rows.children[row];
    element.textContent = text.replace(/\s+$/, '');
    const bar = barLength ? Array.from(text).slice(barStart, barStart + barLength).join('').trim() : '';
    if (bar) element.setAttribute('aria-current', 'true');
    else element.removeAttribute('aria-current');
    News.changed(row, element.textContent, bar);
  }

  cursor(x, y, first, last, rgb) {
    if (this.ended && page.run !== this) return;
    Cursor.place(x, y, first, last, rgb);
  }

  wait(ms, byKey, exact, wakeUp, endless = false) {
    if (this.ended) return;  // an ended program stays asleep for good
    this.waitsForPlayer = byKey && (ms < 0 || endless);
    if (this.waitsForPlayer) News.tell();
    const saved = this.dirty ? this.store() : null;
    let done = false;
    let timer = 0;
    const finish = () => {
      if (done) return;
      done = true;
      this.waitsForPlayer = false;
      clearTimeout(timer);
      this.waker = null;
      if (this.ended) return;
      if (saved) saved.then(() => wakeUp(), () => wakeUp());
      else wakeUp();
    };
    if (byKey) this.waker = finish;
    // Timers wake up to a millisecond late: an exact wait wakes one early
    // and the program finishes it in immediate turns.
    if (ms >= 2) {
      timer = setTimeout(finish, exact ? Math.floor(ms) - 1 : Math.ceil(ms));
    } else if (ms >= 0) {
      immediateWaiters.push(finish);
      immediate.port2.postMessage(0);
    }
  }

  tone(divisor) { Speaker.set(divisor); }

  exit(code, runtimeError, text) {
    if (this.ended) return;
    this.stop();
    this.store().catch(() => {}).then(() => {
      this.unlockFile();
      this.onEnd(code, runtimeError, text);
    });
  }

  // Nothing of this program runs any more; its lock goes once its files
  // are stored.
  stop() {
    this.ended = true;
    Cursor.stop();
    this.waker = null;
    Speaker.set(0);
    if (this.release) this.saving.catch(() => {}).then(() => this.unlockFile());
  }

  // ---- Called by the page ----

  input(bytes) {
    const at = this.module._snk_input();
    this.module.HEAPU8.fill(0, at, at + 256);
    this.module.HEAPU8.set(bytes.subarray(0, 255), at);
  }

  wake() { if (this.waker) this.waker(); }

  key(code, key, mods) {
    if (this.ended || !this.module || !this.module._snk_key) return false;
    const encoder = new TextEncoder();
    const c = encoder.encode(code);
    const k = encoder.encode(key);
    const bytes = new Uint8Array(c.length + 1 + k.length);
    bytes.set(c);
    bytes.set(k, c.length + 1);
    this.input(bytes);
    const taken = this.module._snk_key(mods) !== 0;
    if (taken) this.wake();
    return taken;
  }

  // A held key let go, or every key ('') once the page lost the keyboard.
  letGo(code) {
    if (this.ended || !this.module || !this.module._snk_release) return;
    this.input(new TextEncoder().encode(code));
    if (this.module._snk_release()) this.wake();
  }

  text(text) {
    if (this.ended || !this.module || !this.module._snk_text) return;
    this.input(new TextEncoder().encode(text));
    this.module._snk_text();
    this.wake();
  }

  // Pasted text is no typing: all of it reaches the program, in pieces
  // that fit the input buffer, each line end as Enter.
  paste(text) {
    if (this.ended || !this.module || !this.module._snk_paste) return;
    const encoder = new TextEncoder();
    let piece = [];
    let size = 0;
    const send = () => {
      this.input(new Uint8Array(piece.flat()));
      this.module._snk_paste();
      piece = [];
      size = 0;
    };
    for (const c of text.replace(/\r\n?/g, '\n')) {
      const bytes = Array.from(encoder.encode(c));
      if (size + bytes.length > 255) send();
      piece.push(bytes);
      size += bytes.length;
    }
    if (size) send();
    this.wake();
  }
}

// ---- The cursor ----------------------------------------------------------

// The cursor is a canvas of one pixel over its cell, scaled to it, drawn
// by a timer at each phase's end: 8 frames at 70 Hz of the cursor's
// colour, then as long of nothing, as the VGA and the window blink it. A
// waiting program neither wakes nor redraws for it. Each phase only swaps
// the cell's own layer, not the page's: a desynchronized canvas sends its
// frames straight to the display, with fewer messages back than a canvas
// handed to an OffscreenCanvas, which is what a browser without it gets.
// The timer stops while the cursor is hidden or the page is not seen.
const reducedMotion = window.matchMedia ? matchMedia('(prefers-reduced-motion: reduce)') : {matches: false};

const Cursor = {
  kPhaseMs: 8000 / 70,
  element: $('cursor'),
  context: null,
  rgb: 0,
  at: {x: 0, y: 0},
  lit: false,
  timer: 0,

  open() {
    const context = this.element.getContext('2d', {desynchronized: true});
    this.desynchronized = !!context.getContextAttributes?.().desynchronized;
    if (this.desynchronized) return context;
    // A canvas with a context can no longer be handed over: a fresh one.
    const fresh = this.element.cloneNode(false);
    this.element.replaceWith(fresh);
    this.element = fresh;
    return (fresh.transferControlToOffscreen ? fresh.transferControlToOffscreen() : fresh).getContext('2d');
  },

  draw() {
    if (!this.context) this.context = this.open();
    const c = this.context;
    c.clearRect(0, 0, 1, 1);
    if (!this.lit) return;
    c.fillStyle = '#' + this.rgb.toString(16).padStart(6, '0');
    c.fillRect(0, 0, 1, 1);
  },

  // Blinks while the cursor shows on a page that is seen; a player who
  // asked for less motion gets it lit without blinking.
  run() {
    const steady = !this.element.hidden && reducedMotion.matches;
    const blinking = !this.element.hidden && !document.hidden && !steady;
    if (steady && !this.lit) {
      this.lit = true;
      this.draw();
    }
    if (blinking === (this.timer !== 0)) return;
    if (!blinking) {
      clearInterval(this.timer);
      this.timer = 0;
      return;
    }
    this.lit = true;
    this.draw();
    this.timer = setInterval(() => {
      this.lit = !this.lit;
      this.draw();
    }, this.kPhaseMs);
  },

  place(x, y, first, last, rgb) {
    this.at = {x, y};
    const element = this.element;
    element.hidden = first > last;
    if (!element.hidden) {
      const style = element.style;
      style.left = x * 9 / 720 * 100 + '%';
      style.top = (y * 16 + first) / 400 * 100 + '%';
      style.width = 9 / 720 * 100 + '%';
      style.height = (last - first + 1) / 400 * 100 + '%';
      if (rgb !== this.rgb) {
        this.rgb = rgb;
        if (this.timer) this.draw();
      }
    }
    this.run();
  },

  stop() {
    this.element.hidden = true;
    this.run();
  },
};

document.addEventListener('visibilitychange', () => Cursor.run());
// Blinking text too stays lit for a player who asked for less motion.
function steadiness(run) {
  if (run.module && run.module._snk_steady) run.module._snk_steady(reducedMotion.matches ? 1 : 0);
}
reducedMotion.addEventListener?.('change', () => {
  Cursor.lit = false;
  Cursor.run();
  if (page.run && !page.run.ended) steadiness(page.run);
});

// ---- What readers hear ---------------------------------------------------

// New text is announced politely once the screen settles: the rows that
// changed, or the chosen item where a lit bar moved. Frame lines and
// blocks are left out.
const wordsOf = (text) => text.replace(/[\u2500-\u259f]/g, ' ').replace(/\s+/g, ' ').trim();

const News = {
  region: $('news'),
  said: Array.from({length: 25}, () => ({text: '', bar: ''})),
  shown: Array.from({length: 25}, () => ({text: '', bar: ''})),
  timer: 0,

  changed(row, text, bar) {
    this.shown[row] = {text, bar};
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.tell(), 500);
  },

  tell() {
    clearTimeout(this.timer);
    const lines = [];
    for (let row = 0; row < 25; ++row) {
      const now = this.shown[row];
      const before = this.said[row];
      this.said[row] = now;
      if (now.bar) {
        if (now.bar !== before.bar || now.text !== before.text) lines.push(now.bar);
      } else if (now.text !== before.text) {  // not a bar that only left
        const words = wordsOf(now.text);
        if (words) lines.push(words);
      }
    }
    if (lines.length) this.region.textContent = lines.join('\n');
  },
};

// ---- The page ----------------------------------------------------------

const page = {files: null, run: null, program: null, ended: null};

// Each run starts from what is stored: another tab may have added a joke.
// Without a name: setup while no settings are stored, else the game.
async function start(name) {
  Cursor.stop();
  $('ended').hidden = true;
  $('error').hidden = true;
  Touch.clear();
  page.ended = null;
  page.program = name;
  const run = page.run = new Run(name, null, (code, runtimeError, text) => ended(run.name, code, runtimeError, text));
  takeKeys();
  try {
    ({files: page.files, later: run.later} = await loadFiles(name));
    if (page.run !== run) return;
    if (Store.working) {
      status('');
      rememberFirst(page.files);
    }
    if (!name) run.name = page.program = findName(page.files, 'snorkade.ini') ? 'snorkade' : 'setup';
    run.exePath = kDir + run.name;
    run.files = page.files;
    await run.start();
  } catch (e) {
    if (page.run === run && !run.ended) {
      run.stop();
      ended(run.name, 1, true, e.message);
    }
  }
}

function ended(name, code, runtimeError, text) {
  page.ended = {name, code, runtimeError, text};
  News.tell();
  Touch.clear();
  if (runtimeError) {
    $('error').textContent = text;
    $('error').hidden = false;
  }
  // As ./play does: the game follows a setup that ended normally.
  if (name === 'setup' && code === 0 && !runtimeError) {
    start('snorkade');
    return;
  }
  $('ended').hidden = false;
  // The screen makes room for the text and the buttons, which the focus
  // brings into view.
  fit();
  $('again').focus();
  ($('error').hidden ? $('ended') : $('error')).scrollIntoView({block: 'nearest'});
  $('ended').scrollIntoView({block: 'nearest'});
}

// A fault of the page itself ends the program as a runtime error does:
// the text, and the buttons to start again.
function pageFault(error) {
  const text = words.pageFault + (error && error.message ? error.message : String(error));
  const run = page.run;
  if (run && run.ended && page.ended && page.ended.runtimeError) return;  // the first fault stands
  if (run) run.stop();
  ended(page.program || 'snorkade', 1, true, text);
}
// Only what was thrown: the browser also reports notices without an
// error here (a ResizeObserver that needed another turn).
window.addEventListener('error', (e) => {
  if (e.error !== undefined && e.error !== null) pageFault(e.error);
});
window.addEventListener('unhandledrejection', (e) => pageFault(e.reason));

// Asked once the player takes part, so that a browser that asks the
// player does so after a key or a tap, not unprompted.
let persistAsked = false;
function keepStorage() {
  if (persistAsked) return;
  persistAsked = true;
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
}

function modifiers(e) {
  const altGr = e.getModifierState && e.getModifierState('AltGraph');
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey && !altGr ? 2 : 0) |
    (e.altKey && !altGr ? 4 : 0) |
    (e.getModifierState && e.getModifierState('NumLock') ? 8 : 0);
}

// The keys go to a hidden text area. A selected text there instead of a
// blinking caret keeps the page still while the game waits.
function takeKeys() {
  keys.value = '  ';
  keys.focus();
  keys.select();
}

// The browser's own paste keys: the text comes as a paste event.
const isPasteKey = (e) => (e.ctrlKey && !e.altKey && e.code === 'KeyV') ||
  (e.shiftKey && e.code === 'Insert');

// The browser's keys, which the game reads none of: Tab and Shift+Tab to
// the page's buttons and links, the function keys (reload, developer
// tools), Ctrl with anything but the line editing's letters and Ctrl+C
// (zoom, reload, address bar, tabs), Ctrl+Shift, and Alt with what is
// no letter or digit (back, forward). Alt with a letter or digit is a key
// the game may take, as on a PC.
const kGameCtrlKeys = new Set(['KeyA', 'KeyC', 'KeyD', 'KeyF', 'KeyS']);
function isBrowsersKey(e) {
  if (e.code === 'Tab' || /^F([1-9]|1[0-9]|2[0-4])$/.test(e.code)) return true;
  if (e.ctrlKey && !e.altKey) return e.shiftKey || !kGameCtrlKeys.has(e.code);
  if (e.altKey && !e.ctrlKey) return !/^(Key[A-Z]|Digit[0-9])$/.test(e.code);
  return false;
}

function onKey(e) {
  if (!page.run || e.isComposing || e.metaKey || isPasteKey(e) || isBrowsersKey(e)) return;
  if (page.run.key(e.code, e.key, modifiers(e) | heldBits(e))) e.preventDefault();
}
keys.addEventListener('keydown', onKey);

// Held keys repeat in the program at the PC's rate, which is slower than
// the browser's: its own repeats are marked as such, and the releases told.
const kRepeat = 16, kReleaseTold = 32;
const heldBits = (e) => kReleaseTold | (e.repeat ? kRepeat : 0);
window.addEventListener('keyup', (e) => { if (page.run) page.run.letGo(e.code); });
window.addEventListener('blur', () => { if (page.run) page.run.letGo(''); });
document.addEventListener('visibilitychange', () => {
  if (document.hidden && page.run) page.run.letGo('');
});
// Virtual keyboards type through input events rather than key codes.
keys.addEventListener('beforeinput', (e) => {
  if (!page.run || e.isComposing) return;
  if (e.inputType === 'insertText' && e.data) page.run.text(e.data);
  else if (e.inputType === 'insertLineBreak') page.run.key('Enter', 'Enter', 0);
  else if (e.inputType === 'deleteContentBackward') page.run.key('Backspace', 'Backspace', 0);
  else return;
  e.preventDefault();
});
keys.addEventListener('paste', (e) => {
  e.preventDefault();
  const text = e.clipboardData && e.clipboardData.getData('text/plain');
  if (page.run && text) page.run.paste(text);
});
keys.addEventListener('compositionend', (e) => {
  if (page.run && e.data) page.run.text(e.data);
  takeKeys();
});
keys.addEventListener('focus', () => keys.select());
// Sound may start with any key or tap; a touch counts as the player's only
// once the finger is lifted, so the speaker is woken then as well.
for (const type of ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown']) {
  window.addEventListener(type, () => {
    Speaker.start();
    keepStorage();
  }, {capture: true, passive: true});
}

// A click anywhere, or a key that reached nothing, gives the keys back to
// the program while it runs; a tap on the screen brings up the touch
// screen's keyboard. Once it has ended the buttons keep theirs.
const running = () => page.run && !page.run.ended;
window.addEventListener('click', (e) => {
  if (running() && !e.target.closest('a, #touch')) takeKeys();
});
window.addEventListener('keydown', (e) => {
  if (!running() || isBrowsersKey(e) || e.target === keys || e.target.tagName === 'BUTTON' ||
      e.target.tagName === 'A') return;
  takeKeys();
  onKey(e);
});

$('again').addEventListener('click', () => start('snorkade'));
$('setup').addEventListener('click', () => start('setup'));

// The picture's size in a space of width x height device pixels, as the
// window has it (raster::FitPicture): a whole factor of 720 x 400 when the
// space is exactly that, else 4:3 as a VGA monitor showed it, as tall as
// the space and as wide as that allows, never narrower than 720.
function fitPicture(width, height) {
  const k = Math.max(1, Math.min(Math.floor(width / 720), Math.floor(height / 400)));
  let w = 720 * k;
  let h = 400 * k;
  if (width >= w && height >= h && (width > w || height > h)) {
    h = height;
    w = Math.max(720, Math.floor((8 * height + 3) / 6));
    if (w > width) {
      w = width;
      h = Math.floor((6 * width + 4) / 8);
    }
  }
  return {w, h};
}

// The height the page may fill. While the phone's keyboard is up it takes
// half of it: the screen keeps the size it had without, and the page
// scrolls to the prompt.
const tallest = {width: 0, height: 0};
function roomyHeight(width) {
  if (width !== tallest.width) {
    tallest.width = width;
    tallest.height = 0;
  }
  tallest.height = Math.max(tallest.height, window.innerHeight);
  return keys.inputMode === 'text' ? tallest.height : window.innerHeight;
}

// The canvas holds the picture at the size it is shown, in device pixels,
// so that nothing scales it again; a space smaller than 720 x 400 device
// pixels gets it as wide as it goes in its own shape. Zoom enlarges it,
// as it counts in device pixels too.
function fit() {
  const ratio = window.devicePixelRatio || 1;
  // The space is what the rest of the page leaves, the text and buttons
  // at a program's end included, measured without the canvas (at its old
  // size it may have pushed out a scroll bar).
  canvas.style.display = 'none';
  const width = document.documentElement.clientWidth;
  const height = roomyHeight(width) - document.querySelector('main').offsetHeight;
  canvas.style.display = '';
  const space = Math.floor(width * ratio);
  const spaceHeight = Math.floor(height * ratio);
  let w;
  let h;
  if (space < 720 || spaceHeight < 400) {
    w = Math.round(Math.max(160 * ratio, Math.min(space, spaceHeight * 720 / 400)));
    h = Math.round(w * 400 / 720);
  } else {
    ({w, h} = fitPicture(space, spaceHeight));
    // Centred on whole pixels: an odd margin would put it between two.
    if ((space - w) % 2) w -= 1;
  }
  canvas.style.width = w / ratio + 'px';
  canvas.style.height = h / ratio + 'px';
  if (keys.inputMode === 'text' && window.visualViewport &&
      visualViewport.height < window.innerHeight * 0.8) {
    Cursor.element.scrollIntoView({block: 'center'});
  }
  if (canvas.width === w && canvas.height === h) return;
  canvas.width = w;
  canvas.height = h;
  if (page.run) page.run.resized();
}
if (window.visualViewport) visualViewport.addEventListener('resize', fit);
window.addEventListener('resize', fit);
// A scroll bar that comes or goes changes the width without a resize.
if (window.ResizeObserver) new ResizeObserver(fit).observe(document.documentElement);

// Full screen through the page's button (F11 is the browser's own). There
// Esc goes to the game; holding it leaves.
const full = $('full');
if (!document.fullscreenEnabled) full.hidden = true;
full.addEventListener('click', () => {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else {
    document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
  }
  takeKeys();
});
document.addEventListener('fullscreenchange', () => {
  const on = !!document.fullscreenElement;
  full.textContent = on ? words.window : words.fullScreen;
  if (navigator.keyboard && navigator.keyboard.lock) {
    if (on) navigator.keyboard.lock(['Escape']).catch(() => {});
    else navigator.keyboard.unlock();
  }
  fit();
});

Edition.apply();
for (let i = 0; i < 25; ++i) rows.appendChild(document.createElement('div'));
fit();
status(words.loading);

// For tests and the curious: what the page shows and what it has done.
window.snorkade = {
  page,
  speaker: Speaker,
  rows: () => Array.from(rows.children, (row) => row.textContent),
  waitsForPlayer: () => !!(page.run && page.run.waitsForPlayer),
  // What this engine gave the page, and where it fell back.
  features: () => ({
    audioWorklet: !!Speaker.node, plainSound: !!Speaker.plain, locks: !!navigator.locks,
    desynchronized: !!Cursor.desynchronized, serviceWorker: !!navigator.serviceWorker,
  }),
};

// Keeps the page's files for play without the network (sw.js): once the
// game (or a program other than setup) runs, or a while after the page
// loaded.
let keeping = false;
function keepForOffline() {
  if (keeping || !navigator.serviceWorker || location.protocol === 'file:') return;
  keeping = true;
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
window.addEventListener('load', () => setTimeout(keepForOffline, 10000));

if (location.protocol === 'file:') {
  // The programs and the player's storage need an address to come from.
  screen.hidden = true;
  status(words.notAFile);
} else {
  // Once the page's other scripts (touch.js) are there too.
  document.addEventListener('DOMContentLoaded', () => {
    start(wantedProgram && /^[a-z0-9_]+$/.test(wantedProgram) ? wantedProgram : null);
  });
}
