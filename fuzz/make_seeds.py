#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora into tests/fixtures/fuzz/: small valid and
nearly valid preference files, PNG pictures of every colour type, WAV sounds
and manifest excerpts. Run again after changing a format; the outputs are
committed, a few KB in all."""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "fuzz")


def write(kind, name, data):
    folder = os.path.join(ROOT, kind)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


# ---- preference files
PREFS = "inlay-preferences 1\n"
write("prefs", "full.txt", PREFS + "bestscore=1234\ncamp1openlevel=7\ngames=3\nlanguage=1\nmusic=1\n"
      "music_volume=80\nsound_volume=-5\nsounds=0\n")
write("prefs", "empty_store.txt", PREFS)
write("prefs", "blank_lines.txt", PREFS + "\n\ngames=2147483647\n\nbestscore=-2147483648\n")
write("prefs", "cut_short.txt", PREFS + "games=4\nbestscore=12")
write("prefs", "bad_value.txt", PREFS + "games=4x\n")
write("prefs", "bad_header.txt", "inlay-preferences 2\ngames=1\n")
write("prefs", "windows.txt", "\ufeff" + PREFS.replace("\n", "\r\n") + "camp1openlevel=12\r\nbestscore=900")
write("prefs", "spaced.txt", PREFS + "  bestscore = 5 \n\tgames\t=\t3\n")
write("prefs", "too_wide.txt", PREFS + "bestscore=99999999999\ncamp1openlevel=4\n")
write("prefs", "no_valid_line.txt", PREFS + "bestscore=lots\n")


# ---- PNG pictures
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, extra=b"", interlace=0):
    """rows: raw scanlines (without filter bytes) or, interlaced, the passes' scanlines."""
    raw = b"".join(b"\x00" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw, 9)) + \
        chunk(b"IEND", b"")


def pixel(x, y, channels):
    return bytes(((x * 40 + y * 17 + c * 60) & 0xFF) for c in range(channels))


def rows(w, h, channels, depth=8):
    out = []
    for y in range(h):
        line = b"".join(pixel(x, y, channels) for x in range(w))
        if depth == 16:
            line = b"".join(bytes([b, b ^ 0x5A]) for b in line)
        out.append(line)
    return out


write("png", "rgba8.png", png(4, 3, 8, 6, rows(4, 3, 4)))
write("png", "rgb8.png", png(3, 3, 8, 2, rows(3, 3, 3)))
write("png", "gray8.png", png(5, 2, 8, 0, rows(5, 2, 1)))
write("png", "gray_alpha8.png", png(2, 2, 8, 4, rows(2, 2, 2)))
write("png", "rgba16.png", png(2, 2, 16, 6, rows(2, 2, 4, 16)))
write("png", "gray1.png", png(8, 2, 1, 0, [b"\xA5", b"\x3C"]))
palette = chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255]))
alpha = chunk(b"tRNS", bytes([255, 128, 0, 255]))
write("png", "palette4_trns.png", png(4, 2, 4, 3, [b"\x01\x23", b"\x32\x10"], palette + alpha))
# Adam7 passes of a 3x3 RGBA picture: (0,0); (none); (none); (2,0); (0,2),(2,2); (1,0),(1,2); (0,1),(1,1),(2,1)
passes = [pixel(0, 0, 4), pixel(2, 0, 4), pixel(0, 2, 4) + pixel(2, 2, 4), pixel(1, 0, 4), pixel(1, 2, 4),
          pixel(0, 1, 4) + pixel(1, 1, 4) + pixel(2, 1, 4)]
write("png", "interlaced_rgba8.png", png(3, 3, 8, 6, passes, interlace=1))
# An empty data chunk before the real one (valid PNG, once a fault of the decoder).
empty_idat = png(2, 2, 8, 6, rows(2, 2, 4))
write("png", "empty_idat.png", empty_idat[:33] + chunk(b"IDAT", b"") + empty_idat[33:])
# A data chunk that claims far more bytes than the file has (once a 2 GB allocation).
write("png", "chunk_past_end.png", empty_idat[:33] + struct.pack(">I", 0x7FFFFFF0) + b"IDAT" + b"\x78\xda\x01")
# A picture that claims a size far beyond what the game reads.
write("png", "huge_header.png", png(100000, 1, 8, 0, [b"\x00" * 16]))


# ---- WAV sounds
def wav(channels, rate, bits, samples, fmt=1, extra=b""):
    data = b"".join(struct.pack("<h", s) for s in samples) if bits == 16 else bytes(samples)
    fmt_body = struct.pack("<HHIIHH", fmt, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt_body + extra + b"data" + struct.pack("<I", len(data)) + data
    if len(data) & 1:
        body += b"\x00"
    return b"RIFF" + struct.pack("<I", len(body)) + body


tone = [int(12000 * ((i % 16) - 8) / 8) for i in range(64)]
write("wav", "mono16.wav", wav(1, 8000, 16, tone))
write("wav", "stereo16.wav", wav(2, 44100, 16, tone[:40] + [-32768, 32767]))
listing = b"LIST" + struct.pack("<I", 5) + b"INFOa\x00"  # an odd-sized chunk and its pad byte
write("wav", "with_list_chunk.wav", wav(1, 22050, 16, tone[:20], extra=listing))
write("wav", "pcm8.wav", wav(1, 8000, 8, list(range(0, 256, 8))))
write("wav", "float.wav", wav(1, 8000, 16, tone[:8], fmt=3))

# ---- manifests
write("manifest", "pack.txt", "inlay-pack 1\n"
      "sprite back_teal back_teal.png 360 640 64 0.5 0.5\n"
      "sprite border_0_0 border_0_0.png 128 128 100 0.5 0.5\n"
      "sprite glyph_65 glyph_65.png 24 40 100 0 0\n"
      "clip snd_click snd_click.wav 44100 1 2205 0\n"
      "clip mus_menu mus_menu.wav 44100 2 88200 1\n")
write("manifest", "blank_lines.txt", "inlay-pack 1\n\nsprite a a.png 1 1 1e2 -0.5 1.5\n\n")
write("manifest", "bad_entry.txt", "inlay-pack 1\nsprite ../x x.png 1 1 100 0.5 0.5\nsound s s.wav\n")
write("manifest", "windows.txt", "inlay-pack 1\r\nsprite a a.png 4 4 100 0.5 0.5\r\nclip c c.wav 44100 1 10 0\r\n")
write("manifest", "one_bad_line.txt", "inlay-pack 1\nsprite a a.png 8192 8192 100 0.5 0.5\nsprite b b.png 4 4 100 0.5 0.5\n")
write("manifest", "bad_numbers.txt", "inlay-pack 1\nsprite a a.png 9000 1 nan 0.5 0.5\nclip c c.wav 4000 3 -1 2\n")
