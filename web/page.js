// The page around the game (index.html): the loading screen, the downloads,
// the picture and sound workers, the service worker, the install prompt,
// messages, and what the game and tests call on the page. Loaded before
// inlay.js.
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

  // The loading screen is the one start-up display, from the first byte to
  // the menu: the game starts under it, its own start-up drawn in the same
  // colour, and only once that is over does the screen fade away over the
  // game's clearing cover. The bar only moves forward: the build's files by
  // their bytes, then the pictures as they are decoded (the game's start-up
  // runs meanwhile), then full when the game is ready.
  var DOWNLOADED = 0.7, START_UP_DECODED = 0.75, ALL_DECODED = 0.95;
  function progress(fraction, key) {
    shown = Math.max(shown, Math.min(1, fraction));
    fill.style.width = (shown * 100).toFixed(1) + "%";
    if (key !== undefined) {
      captionWord = key;
      caption.textContent = word(key);
    }
  }

  // The sizes of the files downloaded before the game can start, written in
  // when the build is made (web/tools/make-site.py): the bar counts their
  // bytes as they come, whether or not the server sends a length.
  var sizes = {};
  try { sizes = JSON.parse(document.currentScript.dataset.sizes); } catch (e) {}
  var got = {};
  function downloaded(file, bytes) {
    got[file] = bytes;
    var total = 0, have = 0;
    Object.keys(sizes).forEach(function (f) {
      total += sizes[f];
      have += Math.min(sizes[f], got[f] || 0);
    });
    if (total > 0) progress(DOWNLOADED * have / total);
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
  // start-up go first: once they are in, the game builds its scene and starts
  // under the loading screen, while the workers go on with the rest.
  waitFor("noPictures");
  var decoders = [];
  var decoderCount = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 4) - 1));
  for (var d = 0; d < decoderCount; ++d) decoders.push(startWorker("pictures-worker.js", "noPictures", pictureMessage));
  function workers() { return soundWorker ? decoders.concat([soundWorker]) : decoders; }
  var START_UP = 0, REST = 1;
  var roundsDone = [0, 0], startUpWanted = 0, restWanted = 1, picturesHad = 0;
  function pictureMessage(e) {
    var m = e.data;
    keepWaiting();
    if (m.file) {
      pack.pictures.push(m);
      if (++picturesHad <= startUpWanted) {
        progress(DOWNLOADED + (START_UP_DECODED - DOWNLOADED) * picturesHad / startUpWanted);
      } else {
        progress(START_UP_DECODED + (ALL_DECODED - START_UP_DECODED) * (picturesHad - startUpWanted) / restWanted);
      }
    } else if (m.done !== undefined) {
      if (++roundsDone[m.done] < decoders.length) return;
      if (m.done === START_UP) {
        progress(START_UP_DECODED, "starting");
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

  // A file of the build as it streams in, its bytes counted on the bar.
  function fetchCounted(file) {
    var url = APP + "/" + file;
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ": " + response.status);
      var reader = response.body.getReader(), received = 0;
      return new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (r) {
            if (r.done) return controller.close();
            received += r.value.length;
            keepWaiting();
            downloaded(file, received);
            controller.enqueue(r.value);
          });
        }
      });
    });
  }
  function download(file) {
    return fetchCounted(file).then(function (stream) { return new Response(stream).arrayBuffer(); })
      .then(function (buffer) { return new Uint8Array(buffer); });
  }

  // Hands each worker its shares, the start-up pictures' first: the largest
  // pictures first, each to the worker with the fewest pixels so far.
  function sharePictures(bytes) {
    var headLength = new DataView(bytes.buffer).getUint32(0, true);
    var head = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + headLength)));
    var index = head.pictures.map(function (p, i) {
      return { file: p[0], width: p[1], height: p[2], parts: p[3], startUp: i < head.startUp };
    });
    var data = 4 + headLength;
    var startUp = index.filter(function (p) { return p.startUp; });
    startUpWanted = startUp.length;
    restWanted = Math.max(1, index.length - startUp.length);
    progress(DOWNLOADED, "unpacking");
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
    // A picture's file is its parts put end to end (see pack-pictures.py).
    var sizeOf = function (p) {
      var size = 0;
      for (var k = 1; k < p.parts.length; k += 2) size += p.parts[k];
      return size;
    };
    shares.forEach(function (share, i) {
      var size = share.pictures.reduce(function (sum, p) { return sum + sizeOf(p); }, 0);
      var own = new Uint8Array(size), at = 0;
      var pictures = share.pictures.map(function (p) {
        var start = at;
        for (var k = 0; k < p.parts.length; k += 2) {
          own.set(bytes.subarray(data + p.parts[k], data + p.parts[k] + p.parts[k + 1]), at);
          at += p.parts[k + 1];
        }
        return { file: p.file, offset: start, size: at - start };
      });
      decoders[i].postMessage({ round: round, pictures: pictures, bytes: own.buffer }, [own.buffer]);
    });
  }
  function why(e) { return String(e && e.message ? e.message : e); }
  download("pictures.bin").then(sharePictures).catch(function (e) { loadFailed("noPictures", why(e)); });
  // The game's program comes alongside, compiled as it streams in; the game
  // (inlay.js) takes it from here instead of fetching it itself.
  var program = fetchCounted("inlay.wasm").then(function (stream) {
    var response = new Response(stream, { headers: { "Content-Type": "application/wasm" } });
    if (typeof WebAssembly.compileStreaming === "function") return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  program.catch(function (e) { loadFailed("noGame", why(e)); });
  // The game's own script (index.html loads it after this one).
  function isGameScript(t) { return t && t.tagName === "SCRIPT" && /\/inlay\.js$/.test(t.src); }
  window.addEventListener("error", function (e) {
    if (isGameScript(e.target)) loadFailed("noGame", APP + "/inlay.js " + word("notLoaded"));
  }, true);
  window.addEventListener("load", function (e) {
    if (isGameScript(e.target)) downloaded("inlay.js", sizes["inlay.js"] || 0);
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

  // The browser's offer to install the game on the home screen, kept for the
  // game's house advert, which shows it where the browser makes it. Asking
  // uses the offer up; the browser may make a new one later.
  var installOffer = null;
  window.addEventListener("beforeinstallprompt", function (e) {
    e.preventDefault();
    installOffer = e;
  });
  window.addEventListener("appinstalled", function () { installOffer = null; });
  function install() {
    var offer = installOffer;
    installOffer = null;
    if (!offer) return;
    Promise.resolve().then(function () { return offer.prompt(); }).catch(function (e) {
      console.warn("The browser did not show its install dialog: " + why(e));
    });
  }

  // The game's cover, in the start screen's colour, begins to clear: the
  // start screen's background gives way to it and its words and bar fade
  // out (page.css), and then it goes.
  function handOver() {
    progress(1);
    loading.classList.add("handed-over");
    setTimeout(function () { loading.style.display = "none"; }, 400);
  }
  var background = getComputedStyle(loading).backgroundColor.match(/\d+/g) || [0, 0, 0];

  // A phone held sideways is too small to play on: under 540 CSS pixels tall
  // the board at the page's full height, its labels beside it, would have
  // cells smaller than a fingertip (44 pixels) and texts too small to read.
  // The page asks for the phone to be turned upright, and the game keeps a
  // level in play paused while it asks. Tablets and desktop browsers, held
  // any way, are not asked: in landscape the game lays itself out for the width.
  var sideways = window.matchMedia ? window.matchMedia("(orientation: landscape) and (pointer: coarse) and (max-height: 539px)") : null;
  var rotate = document.getElementById("rotate");
  function followOrientation() { rotate.classList.toggle("shown", sideways !== null && sideways.matches); }
  followOrientation();
  if (sideways) sideways.addEventListener("change", followOrientation);

  // Called by the game.
  window.InlayPage = {
    progress: function () { return shown; },
    // The start screen's colour, which the game's start-up cover takes.
    startColour: background.slice(0, 3).map(Number),
    canInstall: function () { return installOffer !== null; },
    install: install,
    keepAwake: keepAwake,
    screenAwake: function () { return wakeLock !== null && !wakeLock.released; },
    vibrate: function (milliseconds) {
      if (typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
    },
    reducedMotion: lessMotion ? lessMotion.matches : false,
    // Whether the turn-upright overlay hides the game.
    covered: function () { return rotate.classList.contains("shown"); },
    gameEvent: function (kind, text) {
      if (kind === "ready") {
        handOver();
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
    instantiateWasm: function (imports, receive) {
      program.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (e) { loadFailed("noGame", why(e)); });
      return {};
    },
    onAbort: function (what) { showMessage(function () { return word("stopped") + ": " + what; }, "reload"); }
  };
  if (typeof WebAssembly !== "object") showMessage(function () { return word("noWasm"); }, null);
})();
