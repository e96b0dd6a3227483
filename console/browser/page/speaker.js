// The PC speaker through Web Audio. The game's tone changes are stamped
// with the page's clock and placed on the audio stream a little ahead of
// now; the audio worklet renders them with the desktop's wave. Browsers
// let sound start only after the player's first key or tap: start() is
// called from those. After half a second of silence the stream is parked
// (suspended), as the desktop's is, and the next tone wakes it.
'use strict';

const Speaker = {
  kRate: 48000,
  kLead: 0.03,  // seconds between a change and its place in the stream
  kParkMs: 500,
  kMaxHeld: 1024,
  kLearnMoves: 2,  // steps of the audio clock watched to learn its lead
  context: null,
  node: null,
  divisor: 0,
  offset: null,  // stream position minus page clock, in samples, once learnt
  slack: 0,  // samples the stream runs late since it woke
  parked: false,
  held: null,  // the changes made while the offset is learnt: [wall, divisor]
  watching: false,
  parkTimer: 0,
  captured: null,
  changes: null,  // the page time of each change while captured

  // Makes the audio context at the first key or tap, and resumes it while
  // the browser holds it back: a touch counts only once it is lifted.
  start() {
    if (this.context) {
      if (this.context.state === 'suspended' && !this.parked && !this.held) {
        this.context.resume().then(() => { if (!this.divisor) this.parkSoon(); });
      }
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      this.context = new Context({sampleRate: this.kRate, latencyHint: 'interactive'});
    } catch (e) {
      return;
    }
    // The page's clock runs on while the stream stands still, however it
    // was held back: its offset is learnt afresh whenever it runs again.
    this.context.addEventListener('statechange', () => {
      if (this.context.state === 'running') this.learn();
      else this.offset = null;
    });
    this.context.resume();
    if (!this.context.audioWorklet) {
      this.startPlain();
      return;
    }
    Promise.all([
      fetch('speaker.wasm').then((r) => r.arrayBuffer()),
      this.context.audioWorklet.addModule('speaker-worklet.js'),
    ]).then(([wasm]) => {
      this.node = new AudioWorkletNode(this.context, 'speaker', {
        numberOfInputs: 0, outputChannelCount: [1],
        processorOptions: {wasm},
      });
      this.node.port.onmessage = (e) => this.keep(e.data);
      this.node.connect(this.context.destination);
      if (this.captured) this.node.port.postMessage({capture: true});
      this.learn();
      if (this.divisor) this.send(this.divisor);
      else this.parkSoon();
    }).catch(() => { this.node = null; });
  },

  // Without an audio worklet (an older engine, or no secure context): a
  // plain square wave at the tone's pitch, switched as the game switches
  // it, without the desktop's wave or its exact timing.
  startPlain() {
    const wave = this.context.createOscillator();
    wave.type = 'square';
    this.plain = this.context.createGain();
    this.plain.gain.value = 0;
    wave.connect(this.plain).connect(this.context.destination);
    wave.start();
    this.plainWave = wave;
    this.plainTones = 0;
    if (this.divisor) this.sendPlain(this.divisor);
  },

  sendPlain(divisor) {
    const at = this.context.currentTime + this.kLead;
    if (divisor) {
      this.plainWave.frequency.setValueAtTime(1193182 / divisor, at);
      ++this.plainTones;
    }
    this.plain.gain.setValueAtTime(divisor ? 0.1 : 0, at);
  },

  wall() { return performance.now() / 1000 * this.context.sampleRate; },

  // The stream position for a change made at page time wall. Tones keep
  // their lengths exactly while the offset stays put, so it is moved only
  // when a change would land less than half of kLead ahead of the stream,
  // or when the stream has fallen behind by more than kLead (a stall).
  position(wall) {
    const rate = this.context.sampleRate;
    const seen = this.context.currentTime * rate - this.wall();
    if (this.offset === null) return wall + seen + this.kLead * rate;  // not running yet
    const close = this.offset + this.kLead * rate / 2;
    const behind = this.offset - this.kLead * rate - this.slack;
    if (seen > close || seen < behind) {
      this.offset = seen;
      this.slack = 0;
    }
    return wall + this.offset + this.kLead * rate;
  },

  send(divisor) {
    if (this.plain) this.sendPlain(divisor);
    if (!this.node) return;
    const wall = this.wall();
    if (this.held) {
      if (this.held.length < this.kMaxHeld) this.held.push([wall, divisor]);
    } else {
      this.node.port.postMessage({at: this.position(wall), divisor});
    }
  },

  set(divisor) {
    if (divisor === this.divisor) return;
    this.divisor = divisor;
    if (this.changes) this.changes.push(performance.now());
    if (divisor && this.parked) this.wake();
    this.send(divisor);
    if (divisor) clearTimeout(this.parkTimer);
    else this.parkSoon();
  },

  parkSoon() {
    clearTimeout(this.parkTimer);
    this.parkTimer = setTimeout(() => this.park(), this.kParkMs);
  },

  park() {
    if (this.divisor || this.parked || this.held || !this.node) return;
    if (this.context.state !== 'running') return;
    this.parked = true;
    this.offset = null;
    this.context.suspend();
  },

  // The stream goes on from where it stopped; its offset is learnt afresh
  // once its clock runs again. The changes made meanwhile are held.
  wake() {
    this.parked = false;
    this.held = [];
    this.context.resume().then(() => this.learn());
  },

  // The audio clock moves in steps of one render callback, so its lead
  // over the page's clock is largest right after a step: the largest lead
  // seen over a few steps is the true one. Changes made meanwhile are held;
  // then they start kLead ahead of the stream, each as far from the first
  // as it was made, and later changes keep that lateness.
  learn() {
    if (this.offset !== null || this.watching || !this.node) return;
    if (this.context.state !== 'running') return;
    if (!this.held) this.held = [];
    this.watching = true;
    this.watch(this.context.currentTime, 0, -Infinity, 0);
  },

  watch(startTime, moves, lead, tries) {
    const rate = this.context.sampleRate;
    const time = this.context.currentTime;
    lead = Math.max(lead, time * rate - this.wall());
    if (time !== startTime) {
      ++moves;
      startTime = time;
    }
    if (moves < this.kLearnMoves && tries < 100) {
      setTimeout(() => this.watch(startTime, moves, lead, tries + 1), 3);
      return;
    }
    const held = this.held;
    this.held = null;
    this.watching = false;
    this.slack = held.length ? this.wall() - held[0][0] : 0;
    this.offset = lead + this.slack;
    for (const [wall, divisor] of held) {
      this.node.port.postMessage({at: wall + this.offset + this.kLead * rate, divisor});
    }
    if (!this.divisor) this.parkSoon();
  },

  // For tests: everything rendered from now on, and when it was changed.
  capture() {
    this.captured = [];
    this.changes = [];
    if (this.node) this.node.port.postMessage({capture: true});
  },

  keep(block) {
    if (this.captured) this.captured.push(block);
  },
};
