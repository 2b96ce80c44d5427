#!/usr/bin/env python3
"""Bundles the art pack's pictures for the browser: every picture the pack's
manifest names, as WebP (cwebp, Debian package webp), in one file that the
page fetches at once and decodes with the browser's own image decoder.

The pack's name table (src/artgen/pack_names.txt) says how each picture is
taken: big pictures with soft detail (backgrounds, buttons, adverts, the
result banner, the title, the help picture) are marked lossy and stored lossy
at high quality; the rest, small and sharp (glyphs, gems, tiles, borders,
widgets), losslessly. The pictures the game shows while it starts (its
background, the fade and the start-up meter) are marked start-up and come
first, marked "startUp": the page has the game build its scene as soon as
these are decoded and decodes the rest meanwhile. A picture of the pack that
the table does not name is an error.

Many pictures share whole chunks of their WebP files: the buttons' badges
one outline (their alpha chunk), the Cyrillic letters that look like Latin
ones every byte. Each distinct chunk is stored once, and a picture is the
byte ranges that, put end to end, make its WebP file exactly as cwebp wrote
it, so the browser decodes the very same file.

The file: a 4-byte little-endian length, then that many bytes of JSON
{"startUp": N, "pictures": [[file, width, height, [offset, size, offset,
size, ...]], ...]} (the first N pictures are the start-up ones; offsets from
the end of the JSON; the size in pixels lets the page share the decoding out
evenly), then the stored bytes.

Usage: pack-pictures.py PACK_DIR OUT_FILE
"""
import concurrent.futures
import json
import os
import re
import struct
import subprocess
import sys
import tempfile

NAME_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "artgen",
                          "pack_names.txt")
LOSSY_ARGS = ["-q", "90", "-alpha_q", "100", "-m", "6"]
LOSSLESS_ARGS = ["-lossless", "-z", "6"]


def name_pattern(name):
    """A table name as a regular expression: {} is a number, {:0N} one of at least N digits."""
    number = lambda m: "[0-9]{%s,}" % m.group(1) if m.group(1) else "[0-9]+"
    return re.compile(re.sub(r"\\\{(?::0([1-9]))?\\\}", number, re.escape(name)))


def picture_table(path=NAME_TABLE):
    """(pattern, flags) for every picture line of the name table."""
    table = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields and fields[0] == "picture":
                table.append((name_pattern(fields[2]), set(fields[3:])))
    return table


def flags_of(table, file):
    name = os.path.splitext(file)[0]
    found = [flags for pattern, flags in table if pattern.fullmatch(name)]
    if len(found) != 1:
        sys.exit(f"pack-pictures.py: the picture {name} is {'not' if not found else 'more than once'} "
                 f"in the pack's name table {NAME_TABLE}")
    return found[0]


def picture_files(pack_dir):
    with open(os.path.join(pack_dir, "manifest.txt"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    return [line.split()[2] for line in lines if line.startswith("sprite ")]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def encode(pack_dir, work, file, lossy):
    out = os.path.join(work, os.path.splitext(file)[0] + ".webp")
    args = LOSSY_ARGS if lossy else LOSSLESS_ARGS
    subprocess.run(["cwebp", "-quiet", *args, os.path.join(pack_dir, file), "-o", out], check=True)
    with open(out, "rb") as f:
        return f.read()


def riff_pieces(webp):
    """A WebP file cut into its 12-byte RIFF header and its chunks (each with its 8-byte head)."""
    pieces, at = [webp[:12]], 12
    while at < len(webp):
        length = struct.unpack("<I", webp[at + 4:at + 8])[0]
        end = min(len(webp), at + 8 + length + (length & 1))
        pieces.append(webp[at:end])
        at = end
    return pieces


def share_chunks(files):
    """(data, parts): every distinct piece of the files stored once in data, and
    for each file the flat list [offset, size, ...] of ranges that make it again,
    neighbouring ranges joined."""
    data, stored = bytearray(), {}
    all_parts = []
    for webp in files:
        parts = []
        for piece in riff_pieces(webp):
            offset = stored.get(piece)
            if offset is None:
                offset = stored[piece] = len(data)
                data += piece
            if parts and parts[-2] + parts[-1] == offset:
                parts[-1] += len(piece)
            else:
                parts += [offset, len(piece)]
        all_parts.append(parts)
    return bytes(data), all_parts


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pack_dir, out_file = sys.argv[1], sys.argv[2]
    files = picture_files(pack_dir)
    table = picture_table()
    flags = {f: flags_of(table, f) for f in files}
    start_up = lambda f: "start-up" in flags[f]
    files.sort(key=lambda f: not start_up(f))  # stable: the manifest's order otherwise
    jobs = min(8, os.cpu_count() or 1)
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        pictures = list(pool.map(lambda f: encode(pack_dir, work, f, "lossy" in flags[f]), files))
    data, parts = share_chunks(pictures)
    pictures_index = [[file, *png_size(os.path.join(pack_dir, file)), picture_parts]
                      for file, picture_parts in zip(files, parts)]
    index = {"startUp": sum(map(start_up, files)), "pictures": pictures_index}
    head = json.dumps(index, separators=(",", ":")).encode("utf-8")
    tmp = out_file + ".tmp"
    with open(tmp, "wb") as f:
        f.write(struct.pack("<I", len(head)))
        f.write(head)
        f.write(data)
    os.replace(tmp, out_file)
    print(f"{len(files)} pictures ({sum(map(len, pictures))} bytes of WebP), {len(data) + len(head) + 4} bytes "
          f"in {out_file}")


if __name__ == "__main__":
    main()
