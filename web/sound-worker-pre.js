// Runs in the sound worker before its program: once the program is ready,
// every sound is made in turn and posted to the page as {file, wav}, then
// {done: true}.
var Module = {
  onRuntimeInitialized: function () {
    var count = Module._inlay_sound_count();
    for (var i = 0; i < count; ++i) {
      var file = UTF8ToString(Module._inlay_sound_make(i));
      var at = Module._inlay_sound_bytes();
      var wav = HEAPU8.slice(at, at + Module._inlay_sound_size()).buffer;
      postMessage({ file: file, wav: wav }, [wav]);
    }
    postMessage({ done: true });
  },
};
