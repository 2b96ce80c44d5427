// The page around the game (index.html): the loading bar, messages, and what
// the game and tests call on the page. Loaded before inlay.js.
(function () {
  "use strict";
  var fill = document.getElementById("fill");
  var caption = document.getElementById("caption");
  var loading = document.getElementById("loading");
  var shown = 0;
  var ready = false;

  // The bar only moves forward: the download takes it to 80%, start-up the rest.
  function progress(fraction, text) {
    shown = Math.max(shown, Math.min(1, fraction));
    fill.style.width = (shown * 100).toFixed(1) + "%";
    if (text !== undefined) caption.textContent = text;
  }

  function showMessage(text, withButton) {
    document.getElementById("message-text").textContent = text;
    document.getElementById("message-button").style.display = withButton ? "" : "none";
    document.getElementById("message").style.display = "flex";
  }
  document.getElementById("message-button").addEventListener("click", function () { location.reload(); });
  // A long press or right click on the game opens no menu.
  document.getElementById("canvas").addEventListener("contextmenu", function (e) { e.preventDefault(); });

  // Called by the game.
  window.InlayPage = {
    gameEvent: function (kind, text) {
      if (kind === "stage") {
        progress(shown, text);
      } else if (kind === "progress") {
        progress(0.85 + 0.14 * Number(text));
      } else if (kind === "started") {
        // The game's own meter takes over from here.
        progress(1, "");
        loading.classList.add("done");
        setTimeout(function () { loading.style.display = "none"; }, 450);
      } else if (kind === "error") {
        showMessage("Inlay cannot run in this browser: " + text + ".", false);
      } else if (kind === "quit") {
        showMessage("Thanks for playing Inlay.", true);
      }
    }
  };

  // What the page, and tests, may ask of the running game (see WebMain.cpp).
  window.inlay = {
    query: function (what) {
      if (!ready) return null;
      return JSON.parse(Module.ccall("inlay_query", "string", ["string"], [what]));
    }
  };

  window.Module = {
    canvas: document.getElementById("canvas"),
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) progress(0.8 * Number(m[1]) / Number(m[2]), "Loading");
    },
    monitorRunDependencies: function (left) { if (left === 0) progress(0.85, "Starting"); },
    onRuntimeInitialized: function () { ready = true; },
    onAbort: function (what) { showMessage("Inlay stopped: " + what, true); }
  };
  if (typeof WebAssembly !== "object") showMessage("Inlay needs a browser with WebAssembly.", false);
})();
