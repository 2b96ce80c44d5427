// The page around the game (index.html): the loading bar, the picture and
// sound workers, the service worker, messages, and what the game and tests
// call on the page. Loaded before inlay.js.
(function () {
  "use strict";
  // index.html names this build's folder and version.
  var APP = document.currentScript.dataset.app;
  // The audio thread's script (WebHost.cpp loads it once sound may start).
  window.inlaySoundWorklet = APP + "/sound-worklet.js";
  window.inlayVersion = document.currentScript.dataset.version;
  var canvas = document.getElementById("canvas");
  var fill = document.getElementById("fill");
  var caption = document.getElementById("caption");
  var loading = document.getElementById("loading");
  var shown = 0;
  var ready = false;

  // The bar only moves forward. It reaches HANDOVER when the pictures of the
  // game's start-up are decoded; the game's own start-up meter goes on from there.
  var HANDOVER = 0.8;
  function progress(fraction, key) {
    shown = Math.max(shown, Math.min(HANDOVER, fraction));
    fill.style.width = (shown * 100).toFixed(1) + "%";
    if (key !== undefined) {
      captionWord = key;
      caption.textContent = word(key);
    }
  }

  // The page's own words in every language (words.js, made from the game's
  // catalogues), by the number the game stores for the language.
  var LANGUAGES = window.inlayWords;
  function primary(tag) { return String(tag || "").split(/[-_.@]/)[0].toLowerCase(); }
  function speaking(tag) {
    for (var i = 0; i < LANGUAGES.length; ++i) if (primary(LANGUAGES[i].code) === primary(tag)) return LANGUAGES[i];
    return null;
  }
  // The game's language: as the game tells it once it runs (and at every
  // switch); before that the player's stored choice (the game's "language"
  // preference), else the first of the browser's languages the game speaks,
  // else English.
  var told = null;
  function language() {
    if (told) return told;
    var stored = null;
    try { stored = window.localStorage.getItem("inlay.language"); } catch (e) {}
    if (/^[0-9]+$/.test(stored || "") && LANGUAGES[Number(stored)]) return LANGUAGES[Number(stored)];
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (var i = 0; i < wanted.length; ++i) {
      var found = speaking(wanted[i]);
      if (found) return found;
    }
    return LANGUAGES[0];
  }
  function word(key) { return language().words[key]; }
  // The words on the page now, shown again whenever the language changes: the
  // caption's, the message's (a function of the words) and its button's.
  var captionWord = "loading", messageWords = null, buttonWord = "again";
  function showWords() {
    document.documentElement.lang = language().tag;
    document.querySelector("#rotate p").textContent = word("upright");
    caption.textContent = word(captionWord);
    document.getElementById("message-button").textContent = word(buttonWord);
    if (messageWords) document.getElementById("message-text").textContent = messageWords();
  }
  showWords();
  progress(0.02);

  // A message ends the loading: nothing is waited for after it, and a later
  // failure does not replace it. `button` is the word of its button, which
  // loads the page again, or none.
  var ended = false;
  function showMessage(words, button) {
    ended = true;
    stopWaiting();
    buttonWord = button || "again";
    messageWords = words;
    showWords();
    document.getElementById("message-button").style.display = button ? "" : "none";
    document.getElementById("message").style.display = "flex";
  }
  // The loading failed: `what` is the word for what is missing, `why` the detail.
  function loadFailed(what, why) {
    if (ended) return;
    workers().forEach(function (w) { w.terminate(); });
    showMessage(function () { return word(what) + " (" + why + ")."; }, "reload");
  }
  document.getElementById("message-button").addEventListener("click", function () { location.reload(); });
  // A long press or right click on the game opens no menu.
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  // The drawing context is made now, so that the browser readies its GPU
  // side while the files come; the game takes the same context.
  try {
    canvas.getContext("webgl", { alpha: false, depth: false, stencil: false, antialias: false });
  } catch (e) {}

  // What the game takes from the page (WebMain.cpp): decoded pictures, made
  // sounds, and whether the start-up pictures and every picture are in.
  var pack = (window.inlayPack = { pictures: [], sounds: [], startUpPicturesComplete: false, picturesComplete: false });

  // What the page waits for (the pictures' file, the pictures, then the
  // sounds) must keep coming: when nothing new has come for a minute while
  // the page is in view, the loading has failed. A hidden page's timers and
  // workers may be held back by the browser, so the minute starts again when
  // the page is back in view.
  var STALL_MS = 60000;
  var awaited = null, stallTimer = 0;
  function keepWaiting() {
    clearTimeout(stallTimer);
    if (!awaited || ended || document.visibilityState !== "visible") return;
    stallTimer = setTimeout(function () { loadFailed(awaited, word("stalled")); }, STALL_MS);
  }
  function waitFor(what) {
    awaited = what;
    keepWaiting();
  }
  function stopWaiting() {
    awaited = null;
    clearTimeout(stallTimer);
  }
  document.addEventListener("visibilitychange", keepWaiting);

  // A worker whose script cannot be loaded (or that fails outside its own
  // error handling) fails the loading of what it makes.
  function startWorker(file, what, onMessage) {
    var worker = new Worker(APP + "/" + file);
    worker.onmessage = onMessage;
    worker.onerror = function (e) {
      loadFailed(what, e.message || APP + "/" + file + " " + word("notLoaded"));
    };
    return worker;
  }

  var soundWorker = null;
  function startSounds() {
    waitFor("noSounds");
    soundWorker = startWorker("inlay-sounds.js", "noSounds", function (e) {
      if (e.data.error) return loadFailed("noSounds", e.data.error);
      keepWaiting();
      if (e.data.file) {
        pack.sounds.push(e.data);
      } else if (e.data.done) {
        stopWaiting();
        soundWorker.terminate();  // its heap, grown for the music, goes with it
      }
    });
  }

  // The pictures: one file (see web/tools/pack-pictures.py), fetched at once
  // and decoded by several workers side by side, each given an even share of
  // the pixels (more than four gain nothing, measured on a 15-core machine).
  // The workers start while the file comes. The pictures of the game's own
  // start-up go first: once they are in, the game builds its scene and the
  // bar hands over to its meter, while the workers go on with the rest.
  waitFor("noPictures");
  var decoders = [];
  var decoderCount = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 4) - 1));
  for (var d = 0; d < decoderCount; ++d) decoders.push(startWorker("pictures-worker.js", "noPictures", pictureMessage));
  function workers() { return soundWorker ? decoders.concat([soundWorker]) : decoders; }
  var START_UP = 0, REST = 1;
  var roundsDone = [0, 0], startUpWanted = 0, startUpHad = 0;
  function pictureMessage(e) {
    var m = e.data;
    keepWaiting();
    if (m.file) {
      pack.pictures.push(m);
      if (++startUpHad <= startUpWanted) progress(0.5 + (HANDOVER - 0.5) * startUpHad / startUpWanted);
    } else if (m.done !== undefined) {
      if (++roundsDone[m.done] < decoders.length) return;
      if (m.done === START_UP) {
        progress(HANDOVER, "starting");
        pack.startUpPicturesComplete = true;
      } else {
        pack.picturesComplete = true;
        decoders.forEach(function (w) { w.terminate(); });
        startSounds();
      }
    } else if (m.error) {
      loadFailed("noPictures", m.error);
    }
  }

  // Reads the whole file as it streams in, reporting progress.
  function download(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ": " + response.status);
      var total = Number(response.headers.get("Content-Length")) || 0;
      // Compressed on the way, the length is not the byte count seen here.
      if (response.headers.get("Content-Encoding")) total = 0;
      var reader = response.body.getReader(), chunks = [], received = 0;
      function next() {
        return reader.read().then(function (r) {
          if (r.done) return;
          chunks.push(r.value);
          received += r.value.length;
          keepWaiting();
          if (total > 0) progress(0.05 + 0.45 * Math.min(1, received / total));
          return next();
        });
      }
      return next().then(function () {
        var all = new Uint8Array(received), at = 0;
        chunks.forEach(function (c) { all.set(c, at); at += c.length; });
        return all;
      });
    });
  }

  // Hands each worker its shares, the start-up pictures' first: the largest
  // pictures first, each to the worker with the fewest pixels so far.
  function sharePictures(bytes) {
    var headLength = new DataView(bytes.buffer).getUint32(0, true);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + headLength)));
    var data = 4 + headLength;
    var startUp = index.filter(function (p) { return p.startUp; });
    startUpWanted = startUp.length;
    progress(0.5, "unpacking");
    shareOut(START_UP, startUp, bytes, data);
    shareOut(REST, index.filter(function (p) { return !p.startUp; }), bytes, data);
  }
  function shareOut(round, index, bytes, data) {
    var shares = decoders.map(function () { return { pixels: 0, pictures: [] }; });
    index.slice().sort(function (a, b) { return b.width * b.height - a.width * a.height; }).forEach(function (p) {
      var least = shares.reduce(function (a, b) { return b.pixels < a.pixels ? b : a; });
      least.pixels += p.width * p.height;
      least.pictures.push(p);
    });
    shares.forEach(function (share, i) {
      var size = share.pictures.reduce(function (sum, p) { return sum + p.size; }, 0);
      var own = new Uint8Array(size), at = 0;
      var pictures = share.pictures.map(function (p) {
        own.set(bytes.subarray(data + p.offset, data + p.offset + p.size), at);
        at += p.size;
        return { file: p.file, offset: at - p.size, size: p.size };
      });
      decoders[i].postMessage({ round: round, pictures: pictures, bytes: own.buffer }, [own.buffer]);
    });
  }
  download(APP + "/pictures.bin").then(sharePictures).catch(function (e) {
    loadFailed("noPictures", String(e && e.message ? e.message : e));
  });
  // The game's own script (index.html loads it after this one).
  window.addEventListener("error", function (e) {
    var t = e.target;
    if (t && t.tagName === "SCRIPT" && /\/inlay\.js$/.test(t.src)) loadFailed("noGame", APP + "/inlay.js " + word("notLoaded"));
  }, true);

  // A newer build waiting in the service worker takes over now, before the
  // game has started: a reload brings it in. Only at a start, never later.
  var offline = "serviceWorker" in navigator && window.isSecureContext;
  if (offline) {
    navigator.serviceWorker.getRegistration().then(function (reg) {
      if (!reg || !reg.waiting || !navigator.serviceWorker.controller) return;
      navigator.serviceWorker.addEventListener("controllerchange", function () { location.reload(); });
      reg.waiting.postMessage("take-over");
    });
  }
  // Once the menu is up, the service worker keeps this build for playing offline.
  function keepForOffline() {
    if (offline) navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("No offline copy: " + e); });
  }

  // The screen kept awake while the game wants it (a level in play). The
  // browser lets go of the lock when the page is hidden; back in view, it is
  // taken again if the game still wants it.
  var awakeWanted = false, wakeLock = null, wakeLockAsked = false;
  function holdWakeLock() {
    if (!awakeWanted || wakeLock || wakeLockAsked || document.visibilityState !== "visible") return;
    if (!("wakeLock" in navigator)) return;
    wakeLockAsked = true;
    navigator.wakeLock.request("screen").then(function (lock) {
      wakeLockAsked = false;
      if (!awakeWanted) return lock.release();
      wakeLock = lock;
      lock.addEventListener("release", function () { if (wakeLock === lock) wakeLock = null; });
    }, function (e) {
      wakeLockAsked = false;
      console.warn("The screen may dim: " + e.message);
    });
  }
  function keepAwake(on) {
    awakeWanted = on;
    if (on) return holdWakeLock();
    if (wakeLock) wakeLock.release();
    wakeLock = null;
  }
  document.addEventListener("visibilitychange", holdWakeLock);

  var lessMotion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;

  // Called by the game.
  window.InlayPage = {
    progress: function () { return shown; },
    keepAwake: keepAwake,
    screenAwake: function () { return wakeLock !== null && !wakeLock.released; },
    vibrate: function (milliseconds) {
      if (typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
    },
    reducedMotion: lessMotion ? lessMotion.matches : false,
    gameEvent: function (kind, text) {
      if (kind === "started") {
        // The game's own meter, drawn at the bar's value, takes over.
        loading.style.display = "none";
        keepForOffline();
      } else if (kind === "error") {
        showMessage(function () { return word("noBrowser") + ": " + text + "."; }, null);
      } else if (kind === "quit") {
        showMessage(function () { return word("thanks"); }, "again");
      } else if (kind === "language") {
        // The player switched, or the game started: the page's words follow at once.
        told = speaking(text) || told;
        showWords();
      }
    }
  };

  if (lessMotion) lessMotion.addEventListener("change", function (e) { window.InlayPage.reducedMotion = e.matches; });

  // What the page, and tests, may ask of the running game (see WebMain.cpp).
  window.inlay = {
    query: function (what) {
      if (!ready) return null;
      return JSON.parse(Module.ccall("inlay_query", "string", ["string"], [what]));
    }
  };

  // The game's own lines on its error channel go to the console by their
  // kind: information as information, errors as errors; anything else (a
  // refused URL parameter, the runtime's own words) as a warning.
  function consoleLine(line) {
    if (line.indexOf("info: ") === 0) console.info(line);
    else if (line.indexOf("error: ") === 0) console.error(line);
    else console.warn(line);
  }

  window.Module = {
    canvas: canvas,
    print: function (line) { console.log(line); },
    printErr: consoleLine,
    onRuntimeInitialized: function () { ready = true; },
    onAbort: function (what) { showMessage(function () { return word("stopped") + ": " + what; }, "reload"); }
  };
  if (typeof WebAssembly !== "object") showMessage(function () { return word("noWasm"); }, null);
})();
