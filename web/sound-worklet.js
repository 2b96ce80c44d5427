// The game's sound on the browser's audio thread. The game mixes on the page
// (WebHost.cpp) and posts blocks of interleaved stereo samples a little ahead;
// this plays them in order and tells the page how many frames it has played,
// and how many times it ran dry, so that the page keeps it fed and keeps
// further ahead after a gap. In a gap the sound fades to silence instead of
// stopping dead, and fades back in when blocks come again.
"use strict";

const REPORT_EVERY = 4;  // render quanta (128 frames each) between two reports
const FADE_FRAMES = 64;  // a gap's fade out and back in, about 1.5 ms

class InlaySound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.offset = 0;  // frames of blocks[0] already played
    this.played = 0;  // frames of the page's blocks played
    this.gaps = 0;  // times it ran dry while playing
    this.quanta = 0;
    this.last = [0, 0];  // the last frame played, which a gap fades out from
    this.fade = 1;  // 1 playing, 0 silent after a gap
    this.port.onmessage = (e) => this.blocks.push(e.data);
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const left = out[0], right = out[1] || out[0];
    for (let i = 0; i < left.length; ++i) {
      const block = this.blocks[0];
      if (block) {
        this.fade = Math.min(1, this.fade + 1 / FADE_FRAMES);
        this.last[0] = block[2 * this.offset];
        this.last[1] = block[2 * this.offset + 1];
        left[i] = this.last[0] * this.fade;
        right[i] = this.last[1] * this.fade;
        ++this.played;
        if (++this.offset * 2 >= block.length) {
          this.blocks.shift();
          this.offset = 0;
        }
      } else {
        if (this.fade === 1 && this.played > 0) ++this.gaps;
        this.fade = Math.max(0, this.fade - 1 / FADE_FRAMES);
        left[i] = this.last[0] * this.fade;
        right[i] = this.last[1] * this.fade;
      }
    }
    if (++this.quanta % REPORT_EVERY === 0) this.port.postMessage({ played: this.played, gaps: this.gaps });
    return true;
  }
}

registerProcessor("inlay-sound", InlaySound);
