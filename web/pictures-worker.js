// Fetches the game's pictures (one file, see web/tools/pack-pictures.py) and
// decodes them with the browser's own decoder, away from the page's thread.
// Posts {progress: fraction of the download} as the bytes come, then every
// picture as {file, width, height, pixels: RGBA rows, top row first}, then
// {done: true}; {error: text} when the file cannot be had.
"use strict";

// Pixels fully transparent take the colour of a visible neighbour: the
// canvas gives them no colour, and the game's smooth texture sampling would
// otherwise darken the edges of every picture.
function bleedEdges(rgba, width, height) {
  const alpha = new Uint8Array(width * height);
  for (let i = 0; i < alpha.length; ++i) alpha[i] = rgba[i * 4 + 3];
  const take = (i, j) => {
    rgba[i * 4] = rgba[j * 4];
    rgba[i * 4 + 1] = rgba[j * 4 + 1];
    rgba[i * 4 + 2] = rgba[j * 4 + 2];
  };
  // Right, left, below, above, as far as a neighbour was visible before the fill.
  for (let y = 0; y < height; ++y) {
    const row = y * width;
    for (let x = 0; x < width; ++x) {
      const i = row + x;
      if (alpha[i] !== 0) continue;
      if (x + 1 < width && alpha[i + 1] !== 0) take(i, i + 1);
      else if (x > 0 && alpha[i - 1] !== 0) take(i, i - 1);
      else if (y + 1 < height && alpha[i + width] !== 0) take(i, i + width);
      else if (y > 0 && alpha[i - width] !== 0) take(i, i - width);
    }
  }
}

async function decode(entry, bytes) {
  const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/webp" }), {
    premultiplyAlpha: "none",
    colorSpaceConversion: "none",
  });
  const { width, height } = bitmap;
  const context = new OffscreenCanvas(width, height).getContext("2d", { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  const rgba = context.getImageData(0, 0, width, height).data;
  bleedEdges(rgba, width, height);
  postMessage({ file: entry.file, width, height, pixels: rgba.buffer }, [rgba.buffer]);
}

// Reads the whole file as it streams in, reporting progress.
async function download(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  const total = Number(response.headers.get("Content-Length")) || 0;
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    received += value.length;
    // Compressed on the way, the length is not the byte count seen here.
    if (total > 0 && !response.headers.get("Content-Encoding")) postMessage({ progress: Math.min(1, received / total) });
  }
  const all = new Uint8Array(received);
  let at = 0;
  for (const c of chunks) {
    all.set(c, at);
    at += c.length;
  }
  return all;
}

(async () => {
  try {
    const bytes = await download("pictures.bin");
    const headLength = new DataView(bytes.buffer).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + headLength)));
    const data = 4 + headLength;
    postMessage({ count: index.length });
    await Promise.all(index.map((e) => decode(e, bytes.subarray(data + e.offset, data + e.offset + e.size))));
    postMessage({ done: true });
  } catch (e) {
    postMessage({ error: String(e && e.message ? e.message : e) });
  }
})();
