// The PC speaker through Web Audio. The game's tone changes are stamped
// with the page's clock and placed on the audio stream a little ahead of
// now; the audio worklet renders them with the desktop's wave. Browsers
// let sound start only after the player's first key or tap: start() is
// called from those.
'use strict';

const Speaker = {
  kRate: 48000,
  kLead: 0.03,  // seconds between a change and its place in the stream
  context: null,
  node: null,
  divisor: 0,
  offset: null,  // stream position minus page clock, in samples
  captured: null,

  start() {
    if (this.context) return;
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
    }).catch(() => { this.node = null; });
  },

  // The stream position for a change made now. The audio clock moves in
  // steps of one render callback; its lead over the page's clock is
  // largest right after a step, so the largest lead seen is the true one.
  // Only a stream fallen behind by more than kLead (a stall, or drift over
  // hours) starts afresh: tones keep their lengths exactly.
  position() {
    const rate = this.context.sampleRate;
    const wall = performance.now() / 1000 * rate;
    const seen = this.context.currentTime * rate - wall;
    if (this.offset === null || seen > this.offset || seen < this.offset - this.kLead * rate) {
      this.offset = seen;
    }
    return wall + this.offset + this.kLead * rate;
  },

  send(divisor) {
    if (this.node) this.node.port.postMessage({at: this.position(), divisor});
  },

  set(divisor) {
    if (divisor === this.divisor) return;
    this.divisor = divisor;
    this.send(divisor);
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
