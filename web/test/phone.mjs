// What the browser test and the benchmark share: a small static server for a
// built page (gzip like a real host, bytes counted, its folder switchable),
// Debian's Chromium, and phone-shaped browser contexts.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { existsSync } from "node:fs";
import { gzipSync } from "node:zlib";
import path from "node:path";
import { chromium } from "playwright-core";

const types = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".ico": "image/x-icon",
};
const compressible = new Set([".html", ".css", ".js", ".mjs", ".wasm", ".data", ".json", ".webmanifest"]);

// Serves `dir` on 127.0.0.1. `server.dir` may be changed to serve another
// build at the same address; `server.sent` counts the bytes of response bodies
// as they went over the wire; with `server.withoutLengths` set, no response
// says how long it is (chunked, as many servers and proxies send).
export function startServer(dir) {
  const gzipped = new Map(); // file -> { mtimeMs, body }
  const server = createServer(async (req, res) => {
    const root = server.dir;
    const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const file = path.join(root, name.endsWith("/") ? `${name}index.html` : name);
    if (!file.startsWith(root)) return res.writeHead(403).end();
    try {
      const ext = path.extname(file);
      const info = await stat(file);
      let body = await readFile(file);
      const headers = { "Content-Type": types[ext] || "application/octet-stream", "Last-Modified": info.mtime.toUTCString() };
      if (compressible.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        const cached = gzipped.get(file);
        if (!cached || cached.mtimeMs !== info.mtimeMs) gzipped.set(file, { mtimeMs: info.mtimeMs, body: gzipSync(body, { level: 9 }) });
        body = gzipped.get(file).body;
        headers["Content-Encoding"] = "gzip";
      }
      server.sent += body.length;
      server.requests.push(name);
      res.writeHead(200, headers);
      if (server.withoutLengths) {
        for (let at = 0; at < body.length; at += 65536) res.write(body.subarray(at, at + 65536));
        res.end();
      } else {
        res.end(body);
      }
    } catch {
      server.requests.push(`404 ${name}`);
      res.writeHead(404).end();
    }
  });
  server.dir = path.resolve(dir);
  server.sent = 0;
  server.requests = [];
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

export function chromiumOnPath() {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (apt-get install chromium)");
}

const launchOptions = () => ({
  executablePath: chromiumOnPath(),
  // WebGL without a GPU: SwiftShader.
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});

export const launchChromium = () => chromium.launch(launchOptions());

const phoneContext = (phone) => ({
  viewport: { width: phone.width, height: phone.height },
  deviceScaleFactor: phone.deviceScaleFactor,
  isMobile: true,
  hasTouch: true,
});

// A phone browser with a profile of its own in `profileDir` (not incognito,
// as the browser contexts of launchChromium are): what an installed app needs.
export const launchPhoneProfile = (profileDir, phone = PHONE) =>
  chromium.launchPersistentContext(profileDir, { ...launchOptions(), ...phoneContext(phone) });

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3 };

// A phone: touch, the given device pixel ratio (and the browser's language,
// when given); every console line is kept, in `lines` and with its kind
// ("log", "info", "warning", "error") in `kinds`,
// and every Content-Security-Policy violation becomes a console line too.
export async function openPhone(browser, { landscape = false, initScript, phone = PHONE, locale } = {}) {
  const shape = landscape ? { ...phone, width: phone.height, height: phone.width } : phone;
  const context = await browser.newContext({ ...phoneContext(shape), ...(locale ? { locale } : {}) });
  await context.addInitScript(() => {
    document.addEventListener("securitypolicyviolation", (e) => {
      console.log(`securitypolicyviolation: ${e.violatedDirective} ${e.blockedURI} ${e.sourceFile}:${e.lineNumber}`);
    });
  });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const lines = [];
  const kinds = [];
  page.on("console", (m) => {
    lines.push(m.text());
    kinds.push([m.type(), m.text()]);
  });
  page.on("pageerror", (e) => lines.push(`pageerror: ${e.message}`));
  return { context, page, lines, kinds };
}

// Null while there is no game to ask, also while the page is loading anew.
export async function query(page, what) {
  try {
    return await page.evaluate((w) => (window.inlay ? window.inlay.query(w) : null), what);
  } catch (e) {
    if (/context was destroyed|navigat/i.test(e.message)) return null;
    throw e;
  }
}

export async function waitFor(what, check, timeout) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await check();
    if (last) return last;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

export const waitForState = (page, what, accept, timeout) =>
  waitFor(what, async () => {
    const s = await query(page, "state");
    return s && accept(s) ? s : null;
  }, timeout);
