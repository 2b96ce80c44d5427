// The phone page's start-up and frame cost, in Debian's Chromium on a
// 390x844 touch phone at device pixel ratio 3 (SwiftShader stands in for the
// GPU). Not a test: it prints figures, medians of RUNS runs (default 5).
//
//   node web/test/bench.mjs [DIR ...]      (default build-web)
//
// Several folders (say the build before a change and after it) are measured
// in turns within each run, so that a machine busy with other work weighs on
// both alike. Per run and folder, each in a fresh browser context (nothing
// cached, no service worker yet):
// - the time from navigation to the menu, and with the CPU slowed 4x through
//   the DevTools protocol; the first paint of the page;
// - the bytes the server sent, gzip-compressed as a static host would: until
//   the menu, and in all once the page has been quiet for 2 s (the service
//   worker's precache included);
// - 5 s of level 22 played by the built-in player: the GPU process's CPU time
//   per animation frame of the page, and the frame rate.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { existsSync } from "node:fs";
import { startServer, launchChromium, openPhone, waitFor, waitForState } from "./phone.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const RUNS = Number(process.env.RUNS || 5);
const LEVEL_SECONDS = 5;
const dirs = (process.argv.length > 2 ? process.argv.slice(2) : [path.join(here, "..", "..", "build-web")]).map((d) =>
  path.resolve(d));

// Counts the page's animation frames and notes when the game first reports
// its menu, from the page's own clock (0 is the navigation).
function watchFrames() {
  const bench = (window.__bench = { frames: 0, menuAt: null });
  const tick = () => {
    bench.frames++;
    if (bench.menuAt === null && window.inlay) {
      const s = window.inlay.query("state");
      if (s && s.game === "Menu") bench.menuAt = performance.now();
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

const bench = (page) => page.evaluate(() => window.__bench);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function quietServer(server, ms) {
  let last = -1;
  while (server.requests.length !== last) {
    last = server.requests.length;
    await sleep(ms);
  }
}

async function startUp(browser, server, throttle) {
  const { context, page } = await openPhone(browser, { initScript: watchFrames });
  if (throttle > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  }
  const sentBefore = server.sent;
  server.requests = [];
  await page.goto(`${server.url}?seed=1`);
  const { menuAt } = await waitFor("the menu", async () => ((await bench(page)).menuAt !== null ? bench(page) : null), 120_000);
  const toMenu = server.sent - sentBefore;
  const firstPaint = await page.evaluate(() => {
    const p = performance.getEntriesByName("first-contentful-paint")[0] || performance.getEntriesByName("first-paint")[0];
    return p ? p.startTime : NaN;
  });
  await quietServer(server, 2000);
  const all = server.sent - sentBefore;
  await context.close();
  return { menuAt, firstPaint, toMenu, all };
}

async function gpuCpuSeconds(cdp) {
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  return processInfo.filter((p) => p.type.toLowerCase() === "gpu").reduce((sum, p) => sum + p.cpuTime, 0);
}

async function level22(browser, server) {
  const { context, page } = await openPhone(browser, { initScript: watchFrames });
  const cdp = await browser.newBrowserCDPSession();
  await page.goto(`${server.url}?start=level:22&autoplay=0.25&seed=1`);
  await waitForState(page, "level 22 in play", (s) => s.table === "Playing", 120_000);
  await sleep(1000); // the curtains are open; the springs run
  const cpu0 = await gpuCpuSeconds(cdp);
  const frames0 = (await bench(page)).frames;
  await sleep(LEVEL_SECONDS * 1000);
  const cpu1 = await gpuCpuSeconds(cdp);
  const frames1 = (await bench(page)).frames;
  await cdp.detach();
  await context.close();
  const frames = frames1 - frames0;
  return { gpuMsPerFrame: ((cpu1 - cpu0) * 1000) / frames, fps: frames / LEVEL_SECONDS, gpuCores: (cpu1 - cpu0) / LEVEL_SECONDS };
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const rows = [
  ["menu after navigation (ms)", (r) => r.plain.menuAt, 0],
  ["menu, CPU 4x slower (ms)", (r) => r.slow.menuAt, 0],
  ["first paint (ms)", (r) => r.plain.firstPaint, 0],
  ["first paint, CPU 4x slower (ms)", (r) => r.slow.firstPaint, 0],
  ["transfer until the menu (gzip kB)", (r) => r.plain.toMenu / 1024, 0],
  ["transfer in all (gzip kB)", (r) => r.plain.all / 1024, 0],
  ["level 22: GPU process CPU per frame (ms)", (r) => r.level.gpuMsPerFrame, 2],
  ["level 22: GPU process CPU (cores)", (r) => r.level.gpuCores, 2],
  ["level 22: frames per second", (r) => r.level.fps, 1],
];

async function main() {
  for (const dir of dirs) {
    if (!existsSync(path.join(dir, "index.html"))) throw new Error(`no built page in ${dir}`);
  }
  const servers = await Promise.all(dirs.map((d) => startServer(d)));
  for (const s of servers) s.url = `http://127.0.0.1:${s.address().port}/`;
  const browser = await launchChromium();
  const results = dirs.map(() => []);
  try {
    for (let run = 1; run <= RUNS; ++run) {
      for (let i = 0; i < dirs.length; ++i) {
        const plain = await startUp(browser, servers[i], 1);
        const slow = await startUp(browser, servers[i], 4);
        const level = await level22(browser, servers[i]);
        results[i].push({ plain, slow, level });
        console.error(`run ${run} ${path.basename(dirs[i])}: menu ${plain.menuAt.toFixed(0)} ms, 4x ${slow.menuAt.toFixed(0)} ms, ` +
          `${(plain.all / 1024).toFixed(0)} kB, GPU ${level.gpuMsPerFrame.toFixed(2)} ms/frame at ${level.fps.toFixed(1)} frames/s`);
      }
    }
  } finally {
    await browser.close();
    for (const s of servers) s.close();
  }
  const width = Math.max(...rows.map(([name]) => name.length));
  console.log(`Medians of ${RUNS} runs, 390x844 at device pixel ratio 3, touch`);
  console.log(["".padEnd(width), ...dirs.map((d) => path.basename(d).padStart(16))].join("  "));
  for (const [name, get, digits] of rows) {
    console.log([name.padEnd(width), ...results.map((rs) => median(rs.map(get)).toFixed(digits).padStart(16))].join("  "));
  }
}

await main();
