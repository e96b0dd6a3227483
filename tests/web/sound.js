// Measuring captured speaker samples (floats at 48 kHz): stretches of
// sound and the tones inside them.
'use strict';

const kRate = 48000;
const ms = (sample) => sample * 1000 / kRate;

// Stretches of sound, separated by at least 1 ms below threshold.
function soundingRuns(s, threshold) {
  const gap = kRate / 1000;
  const runs = [];
  let quiet = gap;
  let last = 0;
  for (let i = 0; i < s.length; ++i) {
    if (Math.abs(s[i]) > threshold) {
      if (quiet >= gap) {
        if (runs.length) runs[runs.length - 1].endMs = ms(last + 1);
        runs.push({startMs: ms(i), endMs: 0});
      }
      last = i;
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  if (runs.length) runs[runs.length - 1].endMs = ms(last + 1);
  return runs;
}

// Splits one run into tones by the period between rising zero crossings,
// each period given to the nearest candidate frequency.
function splitTones(s, run, candidates) {
  const from = Math.floor(run.startMs * kRate / 1000);
  const to = Math.floor(run.endMs * kRate / 1000);
  const rises = [];
  for (let i = from + 1; i < to && i < s.length; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) rises.push(i - 1 + -s[i - 1] / (s[i] - s[i - 1]));
  }
  const nearest = [];
  for (let j = 0; j + 1 < rises.length; ++j) {
    const hz = kRate / (rises[j + 1] - rises[j]);
    let best = 0;
    for (let c = 1; c < candidates.length; ++c) {
      if (Math.abs(Math.log(hz / candidates[c])) < Math.abs(Math.log(hz / candidates[best]))) best = c;
    }
    nearest.push(best);
  }
  // A lone period that straddles a change belongs to the tone after it.
  for (let j = 1; j + 1 < nearest.length; ++j) {
    if (nearest[j] !== nearest[j - 1] && nearest[j] !== nearest[j + 1]) nearest[j] = nearest[j + 1];
  }
  const tones = [];
  const firstRise = [];
  for (let j = 0; j < nearest.length; ++j) {
    if (j === 0 || nearest[j] !== nearest[j - 1]) {
      tones.push({startMs: tones.length ? ms(rises[j]) : run.startMs, endMs: 0, hz: 0});
      firstRise.push(j);
    }
  }
  for (let k = 0; k < tones.length; ++k) {
    let a = firstRise[k];
    let b = k + 1 < tones.length ? firstRise[k + 1] : rises.length - 1;
    tones[k].endMs = k + 1 < tones.length ? tones[k + 1].startMs : run.endMs;
    if (k > 0) ++a;
    if (k + 1 < tones.length && b > a + 1) --b;
    tones[k].hz = b > a ? (b - a) * kRate / (rises[b] - rises[a]) : 0;
  }
  return tones;
}

module.exports = {soundingRuns, splitTones, kRate};
