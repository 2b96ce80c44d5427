#!/usr/bin/env python3
"""The page's picture bundle stores chunks that pictures share once, and every
picture comes back byte for byte from its parts."""
import importlib.util
import os
import struct
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("pack_pictures",
                                              os.path.join(HERE, "..", "web", "tools", "pack-pictures.py"))
pack_pictures = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pack_pictures)


def chunk(tag, payload):
    return tag + struct.pack("<I", len(payload)) + payload + (b"\0" if len(payload) % 2 else b"")


def webp(*chunks):
    body = b"WEBP" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def rebuilt(data, parts):
    return b"".join(data[parts[k]:parts[k] + parts[k + 1]] for k in range(0, len(parts), 2))


class SharedChunksTest(unittest.TestCase):
    def test_pictures_come_back_exactly_and_shared_chunks_are_stored_once(self):
        canvas, outline = chunk(b"VP8X", bytes(10)), chunk(b"ALPH", bytes(range(200)))
        first = webp(canvas, outline, chunk(b"VP8 ", b"first colours"))
        second = webp(canvas, outline, chunk(b"VP8 ", b"second, odd"))
        lone = webp(chunk(b"VP8L", b"a letter"))
        files = [first, second, lone, lone]
        data, parts = pack_pictures.share_chunks(files)
        for file, file_parts in zip(files, parts):
            self.assertEqual(rebuilt(data, file_parts), file)
        self.assertEqual(data.count(outline), 1)
        self.assertEqual(parts[2], parts[3])  # the same file twice costs nothing
        self.assertEqual(len(parts[2]), 2)  # a file of its own is one range
        self.assertEqual(len(data), len(first) + len(second) + len(lone) - len(canvas) - len(outline))

    def test_odd_chunks_keep_their_padding(self):
        file = webp(chunk(b"VP8L", b"odd"), chunk(b"EXIF", b"xy"))
        self.assertEqual(pack_pictures.riff_pieces(file), [file[:12], file[12:24], file[24:]])


if __name__ == "__main__":
    unittest.main()
