// The page's services for a program module: each call goes to the host
// object the page gave the module when it started it (Module.quilloryHost,
// see page/scripts/runner.js), so that a program that has ended reaches nothing.
mergeInto(LibraryManager.library, {
  web_wait: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['quilloryHost'].sleep(ms, wakeUp);
    });
  },
  web_wait_forever: function () {
    return Asyncify.handleSleep(function () {});
  },
  web_wake: function () {
    Module['quilloryHost'].wake();
  },
  web_now: function () {
    return performance.now();
  },
  web_present: function (pixels, x, y, width, height) {
    Module['quilloryHost'].present(HEAPU8.subarray(pixels, pixels + 320 * 200 * 4), x, y, width, height);
  },
  web_speaker: function (hz, harmonics, count, volume, rampSeconds) {
    Module['quilloryHost'].speaker(hz, {
      harmonics: HEAPF32.subarray(harmonics >> 2, (harmonics >> 2) + count),
      volume: volume,
      rampSeconds: rampSeconds,
    });
  },
  web_end: function (code) {
    Module['quilloryHost'].end(code);
  },
  web_hand_off: function (choice) {
    Module['quilloryHost'].handOff(choice);
  },
  web_runtime_error: function (code, fileName) {
    Module['quilloryHost'].runtimeError(code, UTF8ToString(fileName));
  },
  // The disk's names, made C strings once for the module's life.
  web_disk_name__deps: ['malloc'],
  web_disk_name: function (index) {
    if (!Module['quilloryDiskNames']) {
      Module['quilloryDiskNames'] = Module['quilloryHost'].diskNames().map(function (name) {
        var size = lengthBytesUTF8(name) + 1;
        var pointer = _malloc(size);
        stringToUTF8(name, pointer, size);
        return pointer;
      });
    }
    var names = Module['quilloryDiskNames'];
    return index >= 0 && index < names.length ? names[index] : 0;
  },
  // Where a file of the disk is: 1 here, 2 it will never come, 0 on its
  // way (the program then waits in web_file_wait until it is one or the
  // other).
  web_file_state: function (name) {
    return Module['quilloryHost'].fileState(UTF8ToString(name));
  },
  web_file_wait: function (name) {
    var fileName = UTF8ToString(name);
    return Asyncify.handleSleep(function (wakeUp) {
      Module['quilloryHost'].whenFileSettled(fileName, wakeUp);
    });
  },
  web_file_read: function (name, offset, buffer, bytes) {
    var data = Module['quilloryHost'].file(UTF8ToString(name));
    if (!data || offset >= data.length) return 0;
    var count = Math.min(bytes, data.length - offset);
    HEAPU8.set(data.subarray(offset, offset + count), buffer);
    return count;
  },
  web_speak: function (text) {
    Module['quilloryHost'].speak(UTF8ToString(text));
  },
  web_hush: function () {
    Module['quilloryHost'].hush();
  },
  web_screen_text: function (text) {
    Module['quilloryHost'].screenText(UTF8ToString(text));
  },
  web_screen_cleared: function () {
    Module['quilloryHost'].screenCleared();
  },
  web_key_kept_by_page: function () {
    return Module['quilloryHost'].keptByPage() ? 1 : 0;
  },
  web_read_bookmark: function (buffer, size) {
    var text = Module['quilloryHost'].bookmark();
    if (!text || size <= 0) return 0;
    return stringToUTF8(text, buffer, size);
  },
  web_write_bookmark: function (text) {
    Module['quilloryHost'].keepBookmark(UTF8ToString(text));
  },
  web_text_entry: function (on, letterRow) {
    Module['quilloryHost'].textEntry(on !== 0, letterRow ? HEAPU8.slice(letterRow, letterRow + 320 * 12 * 4) : null);
  },
});
