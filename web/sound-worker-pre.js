// Runs in the sound worker before its program: once the program is ready,
// every sound is made in turn and posted to the page as {file, wav}, then
// {done: true}; {error: text} when the program cannot be loaded or stops.
var Module = {
  // The program's .wasm, fetched here so that a missing one is named as such.
  instantiateWasm: function (imports, ready) {
    var file = "inlay-sounds.wasm";
    fetch(new URL(file, self.location.href))
      .then(function (response) {
        if (!response.ok) throw new Error(file + ": " + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
      .then(function (made) { ready(made.instance, made.module); })
      .catch(function (e) { postMessage({ error: String(e && e.message ? e.message : e) }); });
    return {};
  },
  onAbort: function (what) {
    postMessage({ error: String(what) });
  },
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
