// Decodes a share of the game's pictures with the browser's own decoder, away
// from the page's thread; the page runs several of these side by side. Posts
// every picture as {file, width, height, pixels: RGBA rows, top row first};
// {error: text} when one cannot be decoded.
"use strict";

// Pixels fully transparent take the colour of a visible neighbour: the
// canvas gives them no colour, the WebP encoder whatever compresses best, and
// the game's smooth texture sampling would otherwise darken the edges of
// every picture.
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

// The browser's image decoder proper (WebCodecs), where there is one: a few
// times faster than an ImageBitmap drawn on a canvas, which also costs a round
// trip per picture, and exact where a picture is partly transparent (the
// canvas keeps colours multiplied by their alpha). Its RGB rows are taken as
// they are: a VideoFrame's conversion to RGBA loses the same precision. A
// picture the decoder gives as YUV (the opaque lossy ones) goes through the
// canvas, whose colour conversion is the reference.
const hasDecoder = typeof ImageDecoder === "function";

async function decodeWithDecoder(bytes) {
  const decoder = new ImageDecoder({ data: bytes, type: "image/webp", premultiplyAlpha: "none", colorSpaceConversion: "none" });
  try {
    const { image } = await decoder.decode();
    try {
      const order = { RGBA: false, RGBX: false, BGRA: true, BGRX: true }[image.format];
      if (order === undefined) return decodeWithCanvas(bytes);
      const width = image.displayWidth, height = image.displayHeight;
      const rgba = new Uint8ClampedArray(width * height * 4);
      await image.copyTo(rgba);
      if (order) swapRedBlue(rgba);
      if (image.format.endsWith("X")) for (let i = 3; i < rgba.length; i += 4) rgba[i] = 255;
      return { width, height, rgba };
    } finally {
      image.close();
    }
  } finally {
    decoder.close();
  }
}

function swapRedBlue(rgba) {
  for (let i = 0; i < rgba.length; i += 4) {
    const b = rgba[i];
    rgba[i] = rgba[i + 2];
    rgba[i + 2] = b;
  }
}

async function decodeWithCanvas(bytes) {
  const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/webp" }), {
    premultiplyAlpha: "none",
    colorSpaceConversion: "none",
  });
  const { width, height } = bitmap;
  const context = new OffscreenCanvas(width, height).getContext("2d", { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  return { width, height, rgba: context.getImageData(0, 0, width, height).data };
}

function post(entry, { width, height, rgba }) {
  bleedEdges(rgba, width, height);
  postMessage({ file: entry.file, width, height, pixels: rgba.buffer }, [rgba.buffer]);
}

// One picture after the other with the decoder (it keeps a core busy by
// itself); all at once through the canvas, whose cost is mostly waiting.
async function decodeAll(pictures, bytes) {
  const picture = (p) => bytes.subarray(p.offset, p.offset + p.size);
  if (hasDecoder) {
    for (const p of pictures) post(p, await decodeWithDecoder(picture(p)));
  } else {
    await Promise.all(pictures.map(async (p) => post(p, await decodeWithCanvas(picture(p)))));
  }
}

// A share of the pictures: {round, pictures: [{file, offset, size}], bytes}
// with the offsets into bytes; shares are decoded in the order they came, and
// each ends with {done: round}.
let queue = Promise.resolve();
self.onmessage = (e) => {
  const { round, pictures, bytes } = e.data;
  queue = queue.then(async () => {
    try {
      await decodeAll(pictures, new Uint8Array(bytes));
      postMessage({ done: round });
    } catch (error) {
      postMessage({ error: String(error && error.message ? error.message : error) });
    }
  });
};
