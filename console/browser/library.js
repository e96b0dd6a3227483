// The page's side of console/browser/library.h. Module.page is the page's
// program host (page/program.js); these functions only pass things on.
mergeInto(LibraryManager.library, {
  snk_draw: function (pixels, width, height, x, y, w, h) {
    Module.page.draw(HEAPU8, pixels, width, height, x, y, w, h);
  },
  snk_picture_size: function (out) {
    var size = Module.page.pictureSize();
    HEAP32[out >> 2] = size.width;
    HEAP32[(out >> 2) + 1] = size.height;
  },
  snk_row: function (row, text, length, barStart, barLength) {
    Module.page.row(row, UTF8ToString(text, length), barStart, barLength);
  },
  snk_cursor: function (x, y, first, last, rgb) {
    Module.page.cursor(x, y, first, last, rgb);
  },
  snk_now_ms: function () {
    return performance.now();
  },
  snk_wait: function (ms, how) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.wait(ms, true, !!(how & 1), wakeUp, !!(how & 2));
    });
  },
  snk_sleep: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.wait(ms, false, true, wakeUp);
    });
  },
  snk_tone: function (divisor) {
    Module.page.tone(divisor);
  },
  snk_local_time: function (out) {
    var d = new Date();
    HEAP32[out >> 2] = d.getHours();
    HEAP32[(out >> 2) + 1] = d.getMinutes();
    HEAP32[(out >> 2) + 2] = d.getSeconds();
    HEAP32[(out >> 2) + 3] = Math.floor(d.getMilliseconds() / 10);
  },
  snk_exe_path: function (buffer, size) {
    stringToUTF8(Module.page.exePath, buffer, size);
  },
  snk_exit: function (code, runtimeError, message) {
    var text = UTF8ToString(message);
    return Asyncify.handleSleep(function () {
      Module.page.exit(code, !!runtimeError, text);
    });
  },
  snk_lock_file: function (fd) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.lockFile(fd).then(
        function (held) { wakeUp(held ? 1 : 0); },
        function () { wakeUp(0); });
    });
  },
  snk_offer: function (kind, keys) {
    Module.page.offer(kind, UTF8ToString(keys));
  },
  snk_unlock_file: function () {
    Module.page.unlockFile();
  },
  fd_sync__sig: 'ii',
  // fsync: returns once the player's files are in the browser's storage.
  fd_sync: function (fd) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.store().then(
        function () { wakeUp(0); },
        function (e) {
          // WASI's ENOSPC for a full quota (the disk-full error), else EIO.
          wakeUp(Module.page.diskFull(e) ? 51 : 29);
        });
    });
  },
});
