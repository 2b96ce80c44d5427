// Inlay in a phone's browser: Debian's Chromium, headless, in a 390x844 touch
// context at device pixel ratio 3, loading the built site (build-web/, or
// INLAY_WEB_DIR) from a small local server. Screenshots go to
// INLAY_SCREENSHOT_DIR (default web/test/screenshots).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir, mkdtemp, cp, readFile, writeFile, rename, readdir, rm } from "node:fs/promises";
import { existsSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startServer, launchChromium, launchPhoneProfile, openPhone as open, PHONE, query, waitFor, waitForState as waitState } from "./phone.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = path.resolve(process.env.INLAY_WEB_DIR || path.join(here, "..", "..", "build-web"));
const shotDir = path.resolve(process.env.INLAY_SCREENSHOT_DIR || path.join(here, "screenshots"));
const STARTUP_MS = 90_000;
// Button types the page's tests tap (src/ui/ButtonType.h).
const BUTTON_PLAY = 27;
const BUTTON_PAUSE = 28;
// The drawing buffer is capped at 1.75 times the CSS size (WebHost.h);
// px() is a CSS length in drawing-buffer pixels, rounded as the host rounds.
const RATIO = Math.min(PHONE.deviceScaleFactor, 1.75);
const px = (css) => Math.round(css * RATIO);

let server, browser, base;

before(async () => {
  assert.ok(existsSync(path.join(siteDir, "index.html")), `no built page in ${siteDir}: run scripts/build-web.sh`);
  await mkdir(shotDir, { recursive: true });
  server = await startServer(siteDir);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const openPhone = (options) => open(browser, options);
const waitForState = (page, what, accept, timeout = STARTUP_MS) => waitState(page, what, accept, timeout);

// No Content-Security-Policy violation: neither an event nor the browser's own report.
function assertNoPolicyViolation(lines) {
  assert.deepEqual(lines.filter((l) => /securitypolicyviolation|Content Security Policy/i.test(l)), []);
}

// Every "inlay." entry of the page's storage.
const storedEntries = (page) =>
  page.evaluate(() => {
    const out = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const k = localStorage.key(i);
      if (k.startsWith("inlay.")) out[k] = localStorage.getItem(k);
    }
    return out;
  });

// The console kinds of the lines that match.
const kindsOf = (kinds, pattern) => kinds.filter(([, text]) => pattern.test(text)).map(([kind]) => kind);

// A copy of the built site, in a new temporary folder or at `dest`, and the
// name of its build's folder.
async function copySite(dir, dest) {
  const copy = dest || path.join(await mkdtemp(path.join(os.tmpdir(), "inlay-web-")), "site");
  await cp(dir, copy, { recursive: true });
  return { copy, app: (await readdir(copy)).find((f) => f.startsWith("app-")) };
}

const waitForLine = (lines, pattern, timeout) =>
  waitFor(`a console line ${pattern}`, async () => lines.find((l) => pattern.test(l)), timeout);

// A real touch (touchstart and touchend) at a point given in CSS pixels of the canvas.
async function tapCanvas(page, point) {
  const box = await page.locator("#canvas").boundingBox();
  await page.touchscreen.tap(box.x + point.x, box.y + point.y);
}

async function tapWhenThere(page, what) {
  const point = await waitFor(what, () => query(page, what), 10_000);
  await tapCanvas(page, point);
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(shotDir, name) });
}

// Until the page has a service worker of its own (not one of a copy in a
// folder above), and it controls the page.
const waitForOfflineCopy = (page) =>
  waitFor("the service worker", () => page.evaluate(async () => {
    const own = new URL("sw.js", location.href).href;
    const registration = await navigator.serviceWorker.ready;
    const controller = navigator.serviceWorker.controller;
    return registration.active.scriptURL === own && controller !== null && controller.scriptURL === own;
  }), 30_000);

// Sets document.hidden as a phone does when the game goes to the background.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("the page fills the phone, reaches the menu and a real tap on Play starts level 1", async () => {
  const { context, page, lines } = await openPhone();
  await page.goto(`${base}?trace=1&seed=7`);
  const menu = await waitForState(page, "the menu", (s) => s.game === "Menu");
  assert.equal(menu.width, px(PHONE.width), "drawing buffer at the capped pixel ratio");
  assert.equal(menu.height, px(PHONE.height));
  assert.equal(menu.ads, "house", "house adverts without a page network");
  assert.equal(menu.audioFrames, 0, "no sound before the first tap");
  assert.ok(menu.drawCalls > 0, "the menu is drawn");
  await page.locator("#loading").waitFor({ state: "hidden", timeout: 5_000 }); // faded away once the game was ready
  assert.ok(lines.some((l) => /event=seed value=7/.test(l)), "trace lines reach the console");
  await waitForState(page, "the menu to settle", (s) => s.frame > menu.frame + 30, 10_000);
  await shot(page, "menu.png");

  await tapWhenThere(page, "control:Play");
  await waitForLine(lines, /event=level_start level=1\b/, 10_000);
  const level = await waitForState(page, "the level in play", (s) => s.table === "Playing", 30_000);
  assert.equal(level.game, "Level");
  await waitForState(page, "sound after the first tap", (s) => s.audioFrames > 0, 10_000);
  await waitForState(page, "a sound heard, not only silence mixed", (s) => s.audioHeard > 0, 10_000);
  await waitFor("the audio thread playing what the game mixed",
    () => page.evaluate(() => window.Module.inlayAudio && window.Module.inlayAudio.played > 0), 10_000);
  await shot(page, "level1.png");

  // Going to the background pauses the level and mutes it; coming back unmutes.
  await setHidden(page, true);
  const hidden = await waitForState(page, "the pause", (s) => s.table === "Pause", 5_000);
  assert.equal(hidden.audioPaused, true);
  await setHidden(page, false);
  await waitForState(page, "sound again", (s) => !s.audioPaused, 5_000);
  await shot(page, "paused.png");
  assert.deepEqual(lines.filter((l) => /pageerror|event=error/.test(l)), []);
  assert.deepEqual(lines.filter((l) => /Sound could not start|ScriptProcessor|deprecat/i.test(l)), []);
  assertNoPolicyViolation(lines);
  await context.close();
});

// Statistics of screencast frames (PNG, base64), worked out by the browser
// itself in a page of its own: the share of near-black pixels, the colour at
// the top-left corner.
async function frameStats(frames) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (all) => {
      const out = [];
      for (const data of all) {
        const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = canvas.getContext("2d");
        g.drawImage(bitmap, 0, 0);
        const px = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
        let black = 0;
        for (let i = 0; i < px.length; i += 4) black += px[i] + px[i + 1] + px[i + 2] < 40 ? 1 : 0;
        out.push({ black: black / (px.length / 4), corner: [px[0], px[1], px[2]] });
      }
      return out;
    }, frames);
  } finally {
    await page.close();
  }
}

// Over a slow link from a server that says nothing of the lengths of what it
// sends, the page's start screen is the one picture until the game is ready:
// its bar moves with the bytes of the build's files, the game starts under it
// in the same colour, and the menu comes through as it fades. No frame is black.
test("the page's start is one picture from the first byte to the menu, its bar moving by the bytes", async () => {
  const { context, page, lines } = await openPhone();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 20, downloadThroughput: 600 * 1024, uploadThroughput: 600 * 1024,
  });
  const frames = [];
  cdp.on("Page.screencastFrame", (f) => {
    frames.push(f.data);
    cdp.send("Page.screencastFrameAck", { sessionId: f.sessionId }).catch(() => {});
  });
  await cdp.send("Page.startScreencast", { format: "png", maxWidth: 130, maxHeight: 282, everyNthFrame: 1 });
  const samples = [];
  server.withoutLengths = true;
  try {
    await page.goto(base);
    await waitFor("the menu", async () => {
      const sample = await page.evaluate(() => ({
        progress: window.InlayPage ? window.InlayPage.progress() : 0,
        caption: document.getElementById("caption").textContent,
        covering: getComputedStyle(document.getElementById("loading")).backgroundColor !== "rgba(0, 0, 0, 0)",
        state: window.inlay ? window.inlay.query("state") : null,
      })).catch(() => null);
      if (sample) samples.push(sample);
      return sample && sample.state && sample.state.game === "Menu" ? sample : null;
    }, STARTUP_MS);
    await new Promise((r) => setTimeout(r, 1500)); // the menu comes through
  } finally {
    server.withoutLengths = false;
  }
  await cdp.send("Page.stopScreencast");

  const downloading = samples.filter((s) => s.caption === "Loading").map((s) => s.progress);
  assert.ok(new Set(downloading.filter((p) => p > 0 && p <= 0.7)).size >= 4, `the bar moved by bytes: ${downloading}`);
  const all = samples.map((s) => s.progress);
  assert.deepEqual(all, [...all].sort((a, b) => a - b), "the bar only moves forward");
  assert.ok(samples.some((s) => s.covering && s.state && s.state.started && s.state.game === "Starting"),
    "the game starts under the start screen");
  assert.ok(samples.every((s) => s.covering || (s.state && s.state.game !== "Starting")),
    "the start screen covers the game until its start-up is over");

  const stats = await frameStats(frames);
  assert.ok(stats.length >= 10, `${stats.length} frames`);
  const [r, g, b] = await page.evaluate(() => window.InlayPage.startColour);
  const start = stats.findIndex((f) => Math.abs(f.corner[0] - r) + Math.abs(f.corner[1] - g) + Math.abs(f.corner[2] - b) <= 6);
  assert.ok(start >= 0, "the start screen's colour");
  for (const [i, f] of stats.entries()) assert.ok(f.black < 0.5, `frame ${i} of ${stats.length} is black`);
  assert.deepEqual(lines.filter((l) => /pageerror|event=error/.test(l)), []);
  await context.close();
});

// The house banner's button does what it shows: on the menu PLAY starts an
// endless game; where the browser offers to install the game the banner says
// so, and INSTALL opens the browser's dialog.
test("the house banner's button starts the endless game, or asks the browser to install it", async () => {
  const { context, page } = await openPhone({
    initScript: () => {
      // This test makes its own offers.
      window.addEventListener("beforeinstallprompt", (e) => { if (!e.byTest) e.stopImmediatePropagation(); });
    },
  });
  await page.goto(`${base}?trace=1`);
  await waitForState(page, "the menu", (s) => s.game === "Menu");
  const endless = await waitFor("the endless banner's button", async () => {
    const a = await query(page, "advert");
    return a && a.banner === "ad_banner" && a.button ? a : null;
  }, 10_000);
  await tapCanvas(page, endless.button);
  await waitForState(page, "the endless game", (s) => s.game === "Level" && s.level === 0, 10_000);
  const inGame = await waitFor("the banner in the game", async () => {
    const a = await query(page, "advert");
    return a && a.button === null ? a : null;
  }, 5_000);
  assert.equal(inGame.banner, "ad_banner", "the best score and no button in the game");
  await waitForState(page, "the endless game in play", (s) => s.table === "Playing", 30_000);

  await page.evaluate(() => {
    const offer = new Event("beforeinstallprompt", { cancelable: true });
    offer.byTest = true;
    offer.prompt = () => {
      window.installAsked = (window.installAsked || 0) + 1;
      return Promise.resolve();
    };
    window.dispatchEvent(offer);
  });
  const install = await waitFor("the install banner", async () => {
    const a = await query(page, "advert");
    return a && a.look.startsWith("install/") && a.button ? a : null;
  }, 5_000);
  await tapCanvas(page, install.button);
  await waitFor("the browser's dialog", () => page.evaluate(() => window.installAsked === 1), 5_000);
  await waitFor("the endless banner again", async () => (await query(page, "advert"))?.look.startsWith("install/") === false, 5_000);
  assert.equal((await query(page, "state")).table, "Playing", "the tap went to the banner alone");
  await shot(page, "banner-endless-best.png");
  await context.close();
});

test("the phone's back gesture pauses a level, resumes it, and leaves the page only from the menu", async () => {
  const { context, page, lines } = await openPhone();
  await page.goto(`${base}manifest.webmanifest`); // a page the player came from
  await page.goto(`${base}?trace=1&seed=5`);
  await waitForState(page, "the menu", (s) => s.game === "Menu");
  await tapWhenThere(page, "control:Play");
  await waitForState(page, "the level in play", (s) => s.table === "Playing", 30_000);
  await page.goBack();
  await waitForState(page, "the pause", (s) => s.table === "Pause", 5_000);
  assert.equal(new URL(page.url()).origin + new URL(page.url()).pathname, new URL(base).origin + new URL(base).pathname);
  await page.goBack();
  await waitForState(page, "play again", (s) => s.table === "Playing", 5_000);
  await tapWhenThere(page, "button:28"); // the pause button
  await waitForState(page, "the pause", (s) => s.table === "Pause", 5_000);
  await tapWhenThere(page, "button:29"); // the pause screen's menu button
  await waitForState(page, "the menu again", (s) => s.game === "Menu", 10_000);
  await new Promise((r) => setTimeout(r, 500)); // the page drops its history entry
  assert.equal(await page.evaluate(() => window.InlayHistory.guarded), false);
  assert.deepEqual(lines.filter((l) => /pageerror|event=error/.test(l)), []);
  // A page cannot quit: its menu offers no Exit, and the back key there goes
  // back as the browser's own back does, to the page the player came from.
  assert.equal(await query(page, "control:Exit"), null);
  assert.ok(await query(page, "control:Help"), "the other controls are there");
  await page.keyboard.press("Escape");
  await page.waitForURL(/manifest\.webmanifest$/, { timeout: 10_000 });
  assert.equal(lines.filter((l) => / event=quit/.test(l)).length, 0, "the game did not quit");
  await context.close();
});

test("the screen stays awake while a level is played, may sleep at pause, and less motion reaches the game", async () => {
  const { context, page, lines } = await openPhone();
  await page.goto(`${base}?seed=4`);
  await waitForState(page, "the menu", (s) => s.game === "Menu");
  const awake = () => page.evaluate(() => window.InlayPage.screenAwake());
  assert.equal(await awake(), false, "the menu lets the screen sleep");

  await tapWhenThere(page, "control:Play");
  await waitForState(page, "the level in play", (s) => s.table === "Playing", 30_000);
  await waitFor("the wake lock", awake, 5_000);
  await tapWhenThere(page, `button:${BUTTON_PAUSE}`);
  await waitForState(page, "the pause", (s) => s.table === "Pause", 5_000);
  await waitFor("the wake lock to go", async () => !(await awake()), 5_000);
  await tapWhenThere(page, `button:${BUTTON_PLAY}`);
  await waitForState(page, "the level again", (s) => s.table === "Playing", 5_000);
  await waitFor("the wake lock again", awake, 5_000);

  assert.equal((await query(page, "state")).reduceMotion, false);
  await page.emulateMedia({ reducedMotion: "reduce" });
  await waitForState(page, "less motion", (s) => s.reduceMotion === true, 5_000);
  assertNoPolicyViolation(lines);
  await context.close();
});

test("the built-in player completes level 1 with ?autoplay=0.25", async () => {
  const { context, page, lines } = await openPhone();
  await page.goto(`${base}?autoplay=0.25&trace=1&seed=3`);
  const end = await waitForLine(lines, /event=level_end level=1 /, 240_000);
  await shot(page, "level1-completed.png");
  assert.match(end, /result=Completed/);
  assert.deepEqual(lines.filter((l) => /pageerror/.test(l)), []);
  assertNoPolicyViolation(lines);
  await context.close();
});

test("a changed setting is kept across a reload", async () => {
  const { context, page, lines } = await openPhone();
  await page.goto(base);
  const menu = await waitForState(page, "the menu", (s) => s.game === "Menu");
  assert.equal(menu.music, true);
  await tapWhenThere(page, "control:Settings");
  await waitForState(page, "the settings screen", (s) => s.game === "Settings", 10_000);
  await tapWhenThere(page, "button:6"); // the music switch
  await waitForState(page, "music off", (s) => s.music === false, 5_000);
  assert.equal(await page.evaluate(() => localStorage.getItem("inlay.music")), "0");
  await shot(page, "settings.png");

  await page.reload();
  const again = await waitForState(page, "the menu after the reload", (s) => s.game === "Menu");
  assert.equal(again.music, false);
  assert.equal(await query(page, "pref:music"), 0);

  // Escape and Backspace are the back key; a mouse click is a tap.
  for (const key of ["Escape", "Backspace"]) {
    const settings = await waitFor("the Settings control", () => query(page, "control:Settings"), 10_000);
    const box = await page.locator("#canvas").boundingBox();
    await page.mouse.click(box.x + settings.x, box.y + settings.y);
    await waitForState(page, "the settings screen", (s) => s.game === "Settings", 10_000);
    await page.keyboard.press(key);
    await waitForState(page, `the menu after ${key}`, (s) => s.game === "Menu", 10_000);
  }

  assertNoPolicyViolation(lines);
  await context.close();
});

test("a volume changed on the settings screen just before the tab closes is kept", async () => {
  const { context, page } = await openPhone();
  await page.goto(base);
  await waitForState(page, "the menu", (s) => s.game === "Menu");
  await tapWhenThere(page, "control:Settings");
  await waitForState(page, "the settings screen", (s) => s.game === "Settings", 10_000);
  // The second slider is the music's (the first the effects'): dragged from its middle to a quarter.
  const [, music] = await waitFor("the sliders", () => query(page, "sliders"), 5_000);
  const box = await page.locator("#canvas").boundingBox();
  const along = (f) => ({ id: 1, x: box.x + music.left.x + (music.right.x - music.left.x) * f, y: box.y + music.left.y });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [along(0.5)] });
  await waitFor("the drag", async () => (await query(page, "sliders"))[1].value === 0.5, 5_000);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [along(0.25)] });
  await waitFor("the knob at a quarter", async () => (await query(page, "sliders"))[1].value < 0.3, 5_000);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });

  await page.close({ runBeforeUnload: true });
  const later = await context.newPage();
  await later.goto(`${base}manifest.webmanifest`);
  const stored = await storedEntries(later);
  assert.ok(Number(stored["inlay.music_volume"]) >= 20 && Number(stored["inlay.music_volume"]) < 30, JSON.stringify(stored));
  assert.equal(stored["inlay.sound_volume"], undefined, "the sound slider was not moved, so nothing is stored for it");
  await context.close();
});

test("unreadable stored values and URL parameters fall back to defaults with one message each", async () => {
  const { context, page, lines, kinds } = await openPhone({
    initScript: () => {
      if (!sessionStorage.getItem("seeded")) {
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem("inlay.music", "loud");
        localStorage.setItem("inlay.sounds", "0");
        localStorage.setItem("other.site", "kept");
      }
    },
  });
  await page.goto(`${base}?seed=abc&start=level:99`);
  const menu = await waitForState(page, "the menu", (s) => s.game === "Menu");
  assert.equal(menu.music, true, "a bad value gives the default");
  assert.equal(menu.sounds, false, "good values next to it are kept");
  const cases = [
    [/Browser storage holds unreadable preferences \(music\); using their defaults\./, 1],
    [/URL parameter ignored: --seed takes a whole number/, 1],
    [/URL parameter ignored: --start takes menu, endless, daily, daily:YYYY-MM-DD or level:N/, 1],
  ];
  for (const [pattern, count] of cases) {
    assert.equal(lines.filter((l) => pattern.test(l)).length, count, String(pattern));
  }
  // Each line reaches the console as what it is.
  assert.deepEqual(kindsOf(kinds, /unreadable preferences/), ["error"]);
  assert.deepEqual(kindsOf(kinds, /URL parameter ignored/), ["warning", "warning"]);
  assert.equal(await page.evaluate(() => localStorage.getItem("other.site")), "kept");
  assertNoPolicyViolation(lines);
  await context.close();
});

test("an unreadable stored value is kept aside, never over an earlier copy, before the game writes over it", async () => {
  const { context, page, lines } = await openPhone({
    initScript: () => {
      if (!sessionStorage.getItem("seeded")) {
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem("inlay.camp1openlevel", "12.5");
        localStorage.setItem("inlay.music", "on");
        localStorage.setItem("inlay.music.corrupt", "loud");
      }
    },
  });
  await page.goto(base);
  await waitForState(page, "the menu", (s) => s.game === "Menu");
  assert.equal(lines.filter((l) => /unreadable preferences \(camp1openlevel, music\); using their defaults/.test(l)).length, 1);
  await tapWhenThere(page, "control:Settings");
  await waitForState(page, "the settings screen", (s) => s.game === "Settings", 10_000);
  await tapWhenThere(page, "button:6"); // the music switch
  await waitForState(page, "music off", (s) => s.music === false, 5_000);
  const kept = {
    "inlay.camp1openlevel": "12.5", // not written over, so not copied
    "inlay.music": "0",
    "inlay.music.corrupt": "loud",
    "inlay.music.corrupt.1": "on",
  };
  assert.deepEqual(await storedEntries(page), kept);
  assert.ok(lines.some((l) => /unreadable preference music is kept in browser storage as inlay\.music\.corrupt\.1\./.test(l)));

  // The copies are made once: a new start and another write copy nothing more.
  await page.reload();
  await waitForState(page, "the menu after the reload", (s) => s.game === "Menu");
  await tapWhenThere(page, "control:Settings");
  await waitForState(page, "the settings screen", (s) => s.game === "Settings", 10_000);
  await tapWhenThere(page, "button:6");
  await waitForState(page, "music on", (s) => s.music === true, 5_000);
  // Volumes are stored only when a slider moves, so none is written here.
  assert.deepEqual(await storedEntries(page), { ...kept, "inlay.music": "1" });
  await context.close();
});

test("an ad network on the page gets the banner and, from the fifth game on, the interstitial", async () => {
  const { context, page, lines } = await openPhone({
    initScript: () => {
      localStorage.setItem("inlay.games", "4");
      const calls = (window.adCalls = []);
      const make = (kind, request, events) => ({
        load() {
          calls.push(`${kind}.load`);
          setTimeout(() => events.loaded(), 10);
        },
        isLoaded: () => true,
        show() { calls.push(`${kind}.show`); },
        destroy() { calls.push(`${kind}.destroy`); },
        request,
      });
      window.InlayAds = {
        initialize(done) {
          calls.push("initialize");
          setTimeout(done, 10);
        },
        createBanner(request, events) {
          calls.push(`banner ${request.unitId} ${request.width}x${request.height} ${request.position}`);
          return make("banner", request, events);
        },
        createInterstitial(request, events) {
          calls.push(`interstitial ${request.unitId}`);
          return make("interstitial", request, events);
        },
      };
    },
  });
  await page.goto(base);
  const menu = await waitForState(page, "the menu", (s) => s.game === "Menu");
  assert.equal(menu.ads, "page");
  const calls = await waitFor("the banner load", async () => {
    const c = await page.evaluate(() => window.adCalls);
    return c.includes("banner.load") ? c : null;
  }, 10_000);
  assert.equal(calls[0], "initialize");
  const banner = calls.find((c) => c.startsWith("banner "));
  // In CSS pixels: the full width, a sixth of it high (60 to 90), whatever the pixel density.
  assert.match(banner, new RegExp(`^banner \\S+ ${PHONE.width}x${Math.round(PHONE.width / 6)} bottom$`));

  await tapWhenThere(page, "control:Play");
  const later = await waitFor("the interstitial load", async () => {
    const c = await page.evaluate(() => window.adCalls);
    return c.includes("interstitial.load") ? c : null;
  }, 10_000);
  assert.ok(later.some((c) => /^interstitial \S+$/.test(c)));
  assert.equal(await query(page, "pref:games"), 5);
  assertNoPolicyViolation(lines);
  await context.close();
});

test("fingers take touch indices from 0 and land on the game's screen pixels", async () => {
  const { context, page, lines } = await openPhone();
  await page.goto(base);
  await waitForState(page, "the menu", (s) => s.game === "Menu");
  const box = await page.locator("#canvas").boundingBox();
  const cdp = await context.newCDPSession(page);
  // Starts list every finger down after them, ends the fingers that lift; page CSS pixels.
  const touch = (type, points) =>
    cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: points.map(([id, x, y]) => ({ id, x: box.x + x, y: box.y + y })),
    });
  const seen = (want) =>
    waitFor(`touches ${JSON.stringify(want)}`, async () => {
      const t = await query(page, "touches");
      const got = t.map((p) => [p.finger, Math.round(p.x), Math.round(p.y)]);
      return JSON.stringify(got) === JSON.stringify(want) ? t : null;
    }, 5_000);
  const H = px(PHONE.height);
  await touch("touchStart", [[7, 100, 740]]);
  await seen([[0, px(100), H - px(740)]]);
  await touch("touchStart", [[7, 100, 740], [9, 300, 700]]);
  await seen([[0, px(100), H - px(740)], [1, px(300), H - px(700)]]);
  await touch("touchEnd", [[7, 100, 740]]); // the first finger lifts
  await seen([[1, px(300), H - px(700)]]);
  await touch("touchStart", [[9, 300, 700], [11, 50, 720]]); // a new finger takes the free index 0
  const both = await seen([[1, px(300), H - px(700)], [0, px(50), H - px(720)]]);
  // It began this frame or has settled since: the query may land a frame later on a busy machine.
  assert.ok(["Began", "Stationary"].includes(both.find((t) => t.finger === 0).phase));
  await touch("touchEnd", [[9, 300, 700], [11, 50, 720]]);
  await seen([]);
  assert.equal((await query(page, "state")).game, "Menu", "taps on empty space open nothing");
  assertNoPolicyViolation(lines);
  await context.close();
});

test("a phone turned sideways mid-level is asked to turn upright and the level pauses until the player goes on", async () => {
  const { context, page, lines } = await openPhone();
  await page.goto(`${base}?start=level:7&seed=2`);
  await waitForState(page, "level 7 in play", (s) => s.table === "Playing");
  await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  const paused = await waitForState(page, "the pause", (s) => s.table === "Pause", 5_000);
  assert.equal(await page.locator("#rotate").isVisible(), true);
  assert.match(await page.locator("#rotate").innerText(), /Turn your phone upright/);
  await shot(page, "landscape.png");
  // However long it is held so, the game runs on and the level waits.
  await new Promise((r) => setTimeout(r, 3000));
  const later = await query(page, "state");
  assert.ok(later.frame > paused.frame + 30, "the game runs under the overlay");
  assert.equal(later.table, "Pause");

  // Turned upright, the overlay goes, the game takes the new size and the
  // pause screen waits for the player's tap.
  await page.setViewportSize(PHONE);
  await waitForState(page, "the portrait size", (s) => s.width === px(PHONE.width) && s.height === px(PHONE.height), 5_000);
  assert.equal(await page.locator("#rotate").isVisible(), false);
  assert.equal((await query(page, "state")).table, "Pause");
  await tapWhenThere(page, `button:${BUTTON_PLAY}`);
  await waitForState(page, "the level again", (s) => s.table === "Playing", 5_000);
  assert.deepEqual(lines.filter((l) => /pageerror|event=error/.test(l)), []);
  assertNoPolicyViolation(lines);
  await context.close();
});

test("a level that comes into play while the phone is held sideways pauses at once", async () => {
  const { context, page } = await openPhone({ landscape: true });
  await page.goto(`${base}?start=level:1&seed=2`);
  await waitForState(page, "level 1 paused as it comes into play", (s) => s.table === "Pause");
  assert.equal(await page.locator("#rotate").isVisible(), true);
  await context.close();
});

test("the page speaks the game's language: the browser's first that the game speaks, then the player's choice at once", async () => {
  const { context, page } = await openPhone({
    locale: "pl-PL",
    initScript: () => Object.defineProperty(navigator, "languages", { get: () => ["ja-JP", "pl-PL", "en-US"] }),
  });
  await page.goto(base);
  const rotateWords = () => page.evaluate(() => document.querySelector("#rotate p").textContent);
  assert.equal(await page.evaluate(() => document.documentElement.lang), "pl");
  assert.ok(["Wczytywanie", "Rozpakowywanie", "Uruchamianie"].includes(await page.evaluate(() => document.getElementById("caption").textContent)));
  await waitForState(page, "the game to start", (s) => s.started);
  assert.equal(await rotateWords(), "Obróć telefon pionowo");
  assert.equal(await query(page, "pref:language"), null, "nothing is stored until the player chooses");
  // The player picks English in the game's settings; the page follows in the same moment.
  await tapWhenThere(page, "control:Settings");
  await tapWhenThere(page, "language:7"); // the language row, naming Polish, opens the list
  await tapWhenThere(page, "language:0"); // English in the list
  await waitFor("English words", async () => (await rotateWords()) === "Turn your phone upright" || null, 5_000);
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  assert.equal(await query(page, "pref:language"), 0);
  await context.close();
});

test("a link that plays by itself leaves the visitor's stored progress as it was", async () => {
  const { context, page, lines, kinds } = await openPhone({
    initScript: () => {
      if (!sessionStorage.getItem("seeded")) {
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem("inlay.camp1openlevel", "1");
        localStorage.setItem("inlay.bestscore", "77");
        localStorage.setItem("inlay.music", "0");
      }
    },
  });
  await page.goto(`${base}?autoplay=0.25&start=level:1&trace=1&seed=3`);
  const before = { "inlay.camp1openlevel": "1", "inlay.bestscore": "77", "inlay.music": "0" };
  const end = await waitForLine(lines, /event=level_end level=1 /, 240_000);
  assert.match(end, /result=Completed/);
  // The next level starts once the completed one is stored: in this run's own store.
  await waitForLine(lines, /event=level_start level=2\b/, 60_000);
  assert.equal(await query(page, "pref:camp1openlevel"), 2);
  assert.equal((await query(page, "state")).music, true, "the throw-away store starts from the defaults");
  assert.deepEqual(await storedEntries(page), before);
  assert.ok(lines.some((l) => /preferences are kept for this run only/.test(l)));
  assertNoPolicyViolation(lines);
  await context.close();
});

test("a write in another tab reaches the game's values, and the game's writes keep it", async () => {
  const { context, page, lines } = await openPhone();
  await page.goto(base);
  await waitForState(page, "the menu", (s) => s.game === "Menu");
  assert.equal(await query(page, "pref:camp1openlevel"), null);

  // Another tab of the same site (any page of it) writes progress.
  const other = await context.newPage();
  await other.goto(`${base}manifest.webmanifest`);
  await other.evaluate(() => {
    localStorage.setItem("inlay.camp1openlevel", "15");
    localStorage.setItem("inlay.bestscore", "1067");
  });
  await waitFor("the storage event", async () => (await query(page, "pref:camp1openlevel")) === 15, 5_000);
  assert.equal(await query(page, "pref:bestscore"), 1067);

  // The game's own write (the music switch) leaves the other tab's values.
  await tapWhenThere(page, "control:Settings");
  await waitForState(page, "the settings screen", (s) => s.game === "Settings", 10_000);
  await tapWhenThere(page, "button:6");
  await waitForState(page, "music off", (s) => s.music === false, 5_000);
  const stored = await storedEntries(page);
  assert.equal(stored["inlay.music"], "0");
  assert.equal(stored["inlay.camp1openlevel"], "15");
  assert.equal(stored["inlay.bestscore"], "1067");
  assertNoPolicyViolation(lines);
  await context.close();
});

// ----- Screen shapes: nothing cut off, nothing drawn or tapped outside its board. -----
// The page's "layout" query is the game's layout report of the current frame,
// in CSS pixels: the board areas, texts and buttons, and what the layout check
// finds (tiles inside their areas, borders, texts and controls 0.1 inside the
// portrait view, boards clear of the banner, no tile reachable just outside an area).
const settled = () => new Promise((r) => setTimeout(r, 2500)); // the start-up fade, the banner's load

// Level 22 in play at a shape, its layout once its three areas and the banner are up.
async function level22Layout(page) {
  await page.goto(`${base}?start=level:22&autoplay=0.25&seed=1`);
  await waitForState(page, "level 22 in play", (s) => s.game === "Level" && s.table === "Playing");
  await settled();
  return waitFor("the level's layout", async () => {
    const l = await query(page, "layout");
    return l && l.areas.length === 3 && l.banner ? l : null;
  }, 10_000);
}

// A landscape view's level: its areas span 80 % of the height, the labels and the banner beside them.
function assertFillsTheHeight(layout) {
  const top = Math.min(...layout.areas.map((a) => a.y)), bottom = Math.max(...layout.areas.map((a) => a.y + a.h));
  assert.ok(bottom - top >= 0.8 * layout.view.h, `the areas span ${bottom - top} of ${layout.view.h} CSS pixels`);
  assert.ok(layout.banner.x >= layout.board.x + layout.board.w, "the banner stands beside the board");
}

// Cells and controls a finger can hit, in CSS pixels.
function assertFingerSized(layout, minCell) {
  for (const a of layout.areas) assert.ok(a.cell >= minCell, `a cell of ${a.cell} CSS pixels`);
  for (const b of layout.buttons) assert.ok(Math.min(b.w, b.h) >= 44, `a ${b.kind} of ${b.w} x ${b.h} CSS pixels`);
}

for (const phone of [{ width: 360, height: 800 }, { width: 390, height: 844 }]) {
  test(`at ${phone.width}x${phone.height} the menu and level 22 fit the screen and keep their tiles inside their areas`, async () => {
    const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const page = await context.newPage();

    await page.goto(base);
    await waitForState(page, "the menu", (s) => s.game === "Menu");
    await settled();
    const menu = await query(page, "layout");
    assert.deepEqual(menu.faults, [], "the menu fits");
    assert.ok(menu.checked.kept > 0);
    assert.deepEqual(menu.view, { w: phone.width, h: phone.height });
    assertFingerSized(menu, 44);

    const level = await level22Layout(page);
    assert.deepEqual(level.faults, [], "level 22 fits");
    assert.ok(level.checked.tiles > 0 && level.checked.probes > 0);
    assert.ok(level.board.w >= 0.8 * level.screen.w, "the board takes the phone's width");
    assertFingerSized(level, 44);
    await shot(page, `level22_${phone.width}x${phone.height}.png`);
    await context.close();
  });
}

test("a tablet's board fills its screen held upright, and held sideways its full height", async () => {
  const tablet = { width: 768, height: 1024 };
  const context = await browser.newContext({ viewport: tablet, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const level = await level22Layout(page);
  assert.deepEqual(level.faults, [], "level 22 fits");
  assert.deepEqual(level.view, { w: tablet.width, h: tablet.height });
  assert.ok(level.board.h >= 0.7 * level.screen.h, `the board takes ${level.board.h} of ${level.screen.h} CSS pixels`);
  assertFingerSized(level, 56);
  await shot(page, "level22_768x1024.png");

  await page.setViewportSize({ width: tablet.height, height: tablet.width });
  await waitForState(page, "the landscape size", (s) => s.height === Math.round(tablet.width * Math.min(2, 1.75)), 5_000);
  assert.equal(await page.locator("#rotate").isVisible(), false);
  assert.notEqual((await query(page, "state")).table, "Pause");
  await page.goto(`${base}?start=level:22&autoplay=0.25&seed=1`);  // the level laid out for the width from its start
  const sideways = await level22Layout(page);
  assert.deepEqual(sideways.faults, [], "level 22 fits sideways");
  assert.deepEqual(sideways.screen, { x: 0, y: 0, w: tablet.height, h: tablet.width }, "no portrait strip");
  assertFillsTheHeight(sideways);
  assertFingerSized(sideways, 56);
  await shot(page, "level22_1024x768.png");
  await context.close();
});

test("a desktop browser's landscape window shows the board at its full height", async () => {
  const desktop = { width: 1280, height: 720 };
  const context = await browser.newContext({ viewport: desktop, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const level = await level22Layout(page);
  assert.equal(await page.locator("#rotate").isVisible(), false);
  assert.deepEqual(level.faults, [], "level 22 fits");
  assert.deepEqual(level.view, { w: desktop.width, h: desktop.height });
  assertFillsTheHeight(level);
  assertFingerSized(level, 48);
  await shot(page, "level22_1280x720.png");
  await context.close();
});

// Plays with real taps where the built-in player says it would tap
// (?autoplay&announce-taps), until the level ends; the end's trace line.
async function playByAnnouncedTaps(page, lines, level) {
  const done = new RegExp(`event=level_end level=${level} `);
  const ratio = (await query(page, "state")).width / PHONE.width;
  let seen = 0;
  return waitFor(`the end of level ${level}`, async () => {
    const end = lines.find((l) => done.test(l));
    if (end) return end;
    const taps = lines.filter((l) => /event=autoplay_tap /.test(l));
    for (; seen < taps.length; ++seen) {
      const [, x, y] = /x=(-?\d+) y=(-?\d+)/.exec(taps[seen]);
      await tapCanvas(page, { x: Number(x) / ratio, y: Number(y) / ratio });
    }
    return null;
  }, 240_000);
}

test("once visited, the game starts with the network cut and level 1 plays to the end with real taps", async () => {
  const { context, page, lines, kinds } = await openPhone();
  await page.goto(`${base}?seed=5`);
  await waitForState(page, "the menu", (s) => s.game === "Menu");
  await waitForOfflineCopy(page);

  await context.setOffline(true);
  // A switch takes =1 as a bare one does, before the autoplay it goes with too.
  await page.goto(`${base}?seed=5&trace=1&announce-taps=1&autoplay=0.25`);
  await waitForState(page, "the menu, offline", (s) => s.game === "Menu");
  const end = await playByAnnouncedTaps(page, lines, 1);
  assert.match(end, /result=Completed/);
  assert.ok(lines.some((l) => /event=autoplay_tap /.test(l)), "the built-in player announced its taps");
  assert.deepEqual(lines.filter((l) => /URL parameter ignored/.test(l)), []);
  assert.deepEqual(kindsOf(kinds, /^info: The URL plays by itself/), ["info"]);
  await shot(page, "offline-level1.png");
  assert.deepEqual(lines.filter((l) => /pageerror|event=error/.test(l)), []);
  assertNoPolicyViolation(lines);
  await context.close();
});

test("the page is an installable app: its manifest reads clean, every icon and the favicon are there", async () => {
  const profile = await mkdtemp(path.join(os.tmpdir(), "inlay-profile-"));
  const context = await launchPhoneProfile(profile);
  const page = context.pages()[0] || (await context.newPage());
  server.requests = [];
  await page.goto(base);
  await waitForState(page, "the menu", (s) => s.game === "Menu");
  await waitForOfflineCopy(page);
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send("Page.getAppManifest");
  assert.deepEqual(manifest.errors, []);
  const data = JSON.parse(manifest.data);
  assert.equal(data.display, "standalone");
  assert.equal(data.orientation, "portrait");
  assert.deepEqual(data.icons.map((i) => `${i.sizes} ${i.purpose}`), ["192x192 any", "512x512 any", "512x512 maskable"]);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  for (const icon of [...data.icons.map((i) => i.src), "favicon.ico"]) {
    const status = await page.evaluate(async (u) => (await fetch(u)).status, icon);
    assert.equal(status, 200, icon);
  }
  assert.deepEqual(server.requests.filter((r) => r.startsWith("404")), []);
  await context.close();
  await rm(profile, { recursive: true, force: true });
});

// A copy of the built site as a newer build: a new version in the page and
// the service worker, the build's files under the new version's folder.
// In a new temporary folder, or at `dest`.
async function newerBuild(dir, dest) {
  const { copy, app } = await copySite(dir, dest);
  const old = app.slice(4);
  const version = "0ewer" + old.slice(5);
  for (const file of ["index.html", "sw.js"]) {
    const text = await readFile(path.join(copy, file), "utf8");
    await writeFile(path.join(copy, file), text.split(old).join(version));
  }
  await rename(path.join(copy, `app-${old}`), path.join(copy, `app-${version}`));
  return { copy, version };
}

test("a newer build at the same address is fetched in the background and takes over at the next start", async () => {
  const { context, page } = await openPhone();
  await page.goto(`${base}?start=level:1&seed=2`);
  await waitForOfflineCopy(page);
  const first = await page.evaluate(() => window.inlayVersion);
  await waitForState(page, "level 1 in play", (s) => s.table === "Playing");

  const { copy, version } = await newerBuild(siteDir);
  try {
    server.dir = copy;
    server.requests = [];
    // The browser's own update check, as on any later visit.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await waitFor("the newer build to be ready", () => page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r.waiting !== null;
    }), 30_000);
    assert.ok(server.requests.includes(`/app-${version}/inlay.wasm`), "the newer build's files came in the background");
    const during = await query(page, "state");
    assert.equal(during.table, "Playing", "the level goes on");
    assert.equal(await page.evaluate(() => window.inlayVersion), first);

    await page.reload();
    // The older page sees the newer build waiting and reloads itself into it.
    await waitFor("the newer build's game", async () => {
      const s = await query(page, "state");
      return s && s.started && (await page.evaluate(() => window.inlayVersion).catch(() => null)) === version;
    }, STARTUP_MS);
  } finally {
    server.dir = siteDir;
    await rm(path.dirname(copy), { recursive: true, force: true });
  }
  await context.close();
});

// ----- A build that cannot load: the page says what is missing and offers a reload. -----
// Each case serves the site with one of the build's files missing (no
// `text`) or replaced by `text`. `stall`: the case waits on the page's
// clock, which the test moves on.
const brokenBuilds = [
  {
    what: "the picture workers' script is missing",
    file: "pictures-worker.js",
    message: /^Inlay could not load its pictures \(app-\w+\/pictures-worker\.js did not load\)\.$/,
    button: "Reload",
  },
  {
    what: "the picture workers never answer",
    file: "pictures-worker.js",
    text: "self.onmessage = () => {};",
    stall: true,
    locale: "ru-RU",
    message: /^Inlay не смог загрузить картинки \(за минуту ничего не пришло\)\.$/,
    button: "Перезагрузить",
  },
  {
    what: "the game's script is missing",
    file: "inlay.js",
    message: /^Inlay could not load the game \(app-\w+\/inlay\.js did not load\)\.$/,
    button: "Reload",
  },
  {
    what: "the sound worker's script is missing",
    file: "inlay-sounds.js",
    message: /^Inlay could not make its sounds \(app-\w+\/inlay-sounds\.js did not load\)\.$/,
    button: "Reload",
  },
  {
    what: "the sound worker's program is missing",
    file: "inlay-sounds.wasm",
    message: /^Inlay could not make its sounds \(inlay-sounds\.wasm: 404\)\.$/,
    button: "Reload",
  },
];
for (const broken of brokenBuilds) {
  test(`when ${broken.what}, the page says so and its button loads the page again`, async () => {
    const { copy, app } = await copySite(siteDir);
    const file = path.join(copy, app, broken.file);
    if (broken.text === undefined) await rm(file);
    else await writeFile(file, broken.text);
    const { context, page } = await openPhone({ locale: broken.locale });
    const message = page.locator("#message");
    try {
      server.dir = copy;
      if (broken.stall) {
        await page.clock.install();
        await page.goto(base);
        await waitFor("the pictures handed out", async () => (await page.locator("#caption").innerText()) === "Распаковка", 30_000);
        await page.clock.fastForward(50_000);
        assert.equal(await message.isVisible(), false, "a slow load is given its time");
        await page.clock.fastForward(11_000);
      } else {
        await page.goto(base);
      }
      await message.waitFor({ state: "visible", timeout: STARTUP_MS });
      assert.match(await page.locator("#message-text").innerText(), broken.message);
      assert.equal(await page.locator("#message-button").innerText(), broken.button);
      await shot(page, `broken-${broken.file}${broken.stall ? "-stalled" : ""}.png`);

      server.dir = siteDir; // mended
      await page.locator("#message-button").click();
      await waitForState(page, "the menu after the reload", (s) => s.game === "Menu");
      assert.equal(await message.isVisible(), false);
    } finally {
      server.dir = siteDir;
      await context.close();
      await rm(path.dirname(copy), { recursive: true, force: true });
    }
  });
}

test("two copies of the game on one origin, one in a folder of the other's, both keep their offline copy", async () => {
  const root = await mkdtemp(path.join(os.tmpdir(), "inlay-web-"));
  const top = path.join(root, "site");
  await copySite(siteDir, top);
  const { version: betaVersion } = await newerBuild(siteDir, path.join(top, "beta"));
  const { context, page } = await openPhone();
  const cacheNames = () => page.evaluate(() => caches.keys());
  try {
    server.dir = top;
    // Caches named as earlier builds named them, without their scope.
    await page.goto(`${base}manifest.webmanifest`);
    await page.evaluate(async (origin) => {
      const put = async (name, urls) => {
        const cache = await caches.open(name);
        for (const url of urls) await cache.put(origin + url, new Response("old"));
      };
      await put("inlay-0ld0top", ["/index.html", "/app-0ld0top/inlay.wasm"]);
      await put("inlay-0ld0beta", ["/beta/index.html", "/beta/app-0ld0beta/inlay.wasm"]);
    }, new URL(base).origin);

    await page.goto(base);
    await waitForState(page, "the top copy's menu", (s) => s.game === "Menu");
    await waitForOfflineCopy(page);
    const topVersion = await page.evaluate(() => window.inlayVersion);
    // Its own earlier cache is gone, the other copy's is not.
    const afterTop = await cacheNames();
    assert.equal(afterTop.length, 2, afterTop.join(" | "));
    assert.ok(afterTop.includes("inlay-0ld0beta"), afterTop.join(" | "));

    // The top copy's worker leaves the page in the folder below to the network.
    await page.goto(`${base}beta/`);
    await waitForState(page, "the folder copy's menu", (s) => s.game === "Menu");
    assert.equal(await page.evaluate(() => window.inlayVersion), betaVersion);
    await waitForOfflineCopy(page);
    const afterBeta = await cacheNames();
    assert.equal(afterBeta.length, 2, afterBeta.join(" | "));
    assert.ok(!afterBeta.includes("inlay-0ld0beta") && afterBeta.some((name) => afterTop.includes(name)), afterBeta.join(" | "));

    await context.setOffline(true);
    for (const [address, version] of [[base, topVersion], [`${base}beta/`, betaVersion]]) {
      await page.goto(`${address}?start=level:1&seed=2`);
      await waitForState(page, `level 1 offline at ${address}`, (s) => s.table === "Playing");
      assert.equal(await page.evaluate(() => window.inlayVersion), version);
    }
  } finally {
    server.dir = siteDir;
    await context.close();
    await rm(root, { recursive: true, force: true });
  }
});
