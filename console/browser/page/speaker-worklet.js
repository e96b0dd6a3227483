// The audio thread's side of the speaker: the game's timestamped tone
// changes in, the shared speaker wave (speaker.wasm) rendered out.
class SpeakerProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const module = new WebAssembly.Module(options.processorOptions.wasm);
    this.wasm = new WebAssembly.Instance(module, {}).exports;
    if (this.wasm._initialize) this.wasm._initialize();
    this.capturing = false;
    this.port.onmessage = (e) => {
      const m = e.data;
      if (m.capture !== undefined) this.capturing = m.capture;
      else this.wasm.speaker_change(m.at, m.divisor);
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    this.wasm.speaker_render(currentFrame, out.length);
    const samples = new Float32Array(this.wasm.memory.buffer,
      this.wasm.speaker_buffer(), out.length);
    out.set(samples);
    for (let c = 1; c < outputs[0].length; ++c) outputs[0][c].set(samples);
    if (this.capturing) this.port.postMessage({at: currentFrame, samples: out.slice()});
    return true;
  }
}

registerProcessor('speaker', SpeakerProcessor);
