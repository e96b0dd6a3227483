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
  context: null,
  node: null,
  divisor: 0,
  offset: null,  // stream position minus page clock, in samples
  slack: 0,  // samples the stream runs late since it woke
  parked: false,
  waking: null,  // the changes made while the stream wakes: [wall, divisor]
  parkTimer: 0,
  captured: null,

  // Makes the audio context at the first key or tap, and resumes it while
  // the browser holds it back: a touch counts only once it is lifted.
  start() {
    if (this.context) {
      if (this.context.state === 'suspended' && !this.parked && !this.waking) {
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
    this.context.resume();
    if (!this.context.audioWorklet) return;  // not a secure context: silent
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
      if (this.divisor) this.send(this.divisor);
      else this.parkSoon();
    }).catch(() => { this.node = null; });
  },

  wall() { return performance.now() / 1000 * this.context.sampleRate; },

  // The stream position for a change made at page time wall. The audio
  // clock moves in steps of one render callback; its lead over the page's
  // clock is largest right after a step, so the largest lead seen is the
  // true one. Only a stream fallen behind by more than kLead (a stall, or
  // drift over hours) starts afresh: tones keep their lengths exactly.
  position(wall) {
    const rate = this.context.sampleRate;
    const seen = this.context.currentTime * rate - this.wall();
    const behind = this.offset - this.kLead * rate - this.slack;
    if (this.offset === null || seen > this.offset || seen < behind) {
      this.offset = seen;
      this.slack = 0;
    }
    return wall + this.offset + this.kLead * rate;
  },

  send(divisor) {
    if (!this.node) return;
    const wall = this.wall();
    if (this.waking) {
      if (this.waking.length < this.kMaxHeld) this.waking.push([wall, divisor]);
    } else {
      this.node.port.postMessage({at: this.position(wall), divisor});
    }
  },

  set(divisor) {
    if (divisor === this.divisor) return;
    this.divisor = divisor;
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
    if (this.divisor || this.parked || this.waking || !this.node) return;
    if (this.context.state !== 'running') return;
    this.parked = true;
    this.context.suspend();
  },

  // The stream goes on from where it stopped. Once its clock runs again
  // (its lead over the page's clock is only known then), the changes made
  // meanwhile start kLead ahead of it, each as far from the first as it
  // was made; later changes keep that lateness.
  wake() {
    this.parked = false;
    this.waking = [];
    this.context.resume().then(() => this.settle(this.context.currentTime, 0, -Infinity, 0));
  },

  settle(startTime, moves, lead, tries) {
    const rate = this.context.sampleRate;
    const time = this.context.currentTime;
    lead = Math.max(lead, time * rate - this.wall());
    if (time !== startTime) {
      ++moves;
      startTime = time;
    }
    if (moves < 2 && tries < 100) {
      setTimeout(() => this.settle(startTime, moves, lead, tries + 1), 3);
      return;
    }
    const held = this.waking;
    this.waking = null;
    if (held.length) {
      this.slack = this.wall() - held[0][0];
      this.offset = lead + this.slack;
      for (const [wall, divisor] of held) {
        this.node.port.postMessage({at: wall + this.offset + this.kLead * rate, divisor});
      }
    }
    if (!this.divisor) this.parkSoon();
  },

  // For tests: everything rendered from now on.
  capture() {
    this.captured = [];
    if (this.node) this.node.port.postMessage({capture: true});
  },

  keep(block) {
    if (this.captured) this.captured.push(block);
  },
};
