// The processes of one headless Chromium, for the page's measurements.
'use strict';
const fs = require('fs');

// Wakes (context switches) of all of a process's threads so far. A
// resting page's cost is mostly in how often its threads wake, which,
// unlike its CPU time, does not depend on the machine.
function wakes(pid) {
  let n = 0;
  try {
    for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
      const status = fs.readFileSync(`/proc/${pid}/task/${tid}/status`, 'latin1');
      for (const m of status.matchAll(/ctxt_switches:\s*(\d+)/g)) n += Number(m[1]);
    }
  } catch (e) {
    // a thread ended meanwhile: counted as far as read
  }
  return n;
}

// The browser's process and all below it: pid to kind, CPU seconds and
// wakes.
function processes(root) {
  const parent = new Map();
  const info = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(pid, fields[1]);
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      info.set(pid, {cmd, cpu: (Number(fields[11]) + Number(fields[12])) / 100});
    } catch (e) {
      // gone meanwhile
    }
  }
  const found = new Map();
  for (const [pid, {cmd, cpu}] of info) {
    let p = pid;
    while (p && p !== String(root) && p !== '1' && p !== '0') p = parent.get(p);
    if (p !== String(root)) continue;
    let kind = /--type=([a-z-]+)/.exec(cmd)?.[1] || 'browser';
    if (cmd.includes('AudioService')) kind = 'audio';
    if (kind === 'zygote' || kind === 'crashpad-handler') continue;
    found.set(pid, {kind, cpu, wakes: wakes(pid)});
  }
  return found;
}

// The renderer that ran the most since before: the page's, if it loaded
// the game meanwhile.
function busiestRenderer(root, before) {
  let best = null;
  for (const [pid, {kind, cpu}] of processes(root)) {
    const ran = cpu - (before.get(pid)?.cpu || 0);
    if (kind === 'renderer' && (!best || ran > best.ran)) best = {pid, ran};
  }
  return best?.pid;
}

module.exports = {processes, busiestRenderer};
