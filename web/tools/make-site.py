#!/usr/bin/env python3
"""Lays out the servable site of the browser build in OUT_DIR.

The files of one build go into a folder named after a hash of their contents,
app-<hash>/, so that a new build never shares a name with an old one; the
page (index.html), the service worker (sw.js), the web app manifest, the icons
and the favicon stay at the top, with the build's folder and version written
into the page and the worker's precache list. The page also gets the sizes of
the files it downloads before the game can start, so that its loading bar
moves by their bytes whatever the server says (or does not say) of them.
Folders of earlier builds are removed.

Usage: make-site.py OUT_DIR WEB_DIR ICON_DIR BUILD_FILE...
"""
import hashlib
import json
import os
import shutil
import struct
import sys

# What the page names at the top of the site, from ICON_DIR.
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "favicon-32.png"]
TOP = ["index.html", "manifest.webmanifest"]
# The page's own script, style, picture worker and audio worklet go with the build's files.
PAGE_FILES = ["page.js", "page.css", "pictures-worker.js", "sound-worklet.js"]
# What the page downloads before the game starts; its loading bar counts their bytes.
LOADED_AT_START = ["pictures.bin", "inlay.wasm", "inlay.js"]


def ico_from_png(png):
    """A .ico file holding one PNG picture (as browsers and Windows read it)."""
    width, height = struct.unpack(">II", png[16:24])
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    return header + entry + png


def write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    out, web, icons, build_files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    build_files += [os.path.join(web, f) for f in PAGE_FILES]
    read = lambda p: open(p, "rb").read()
    digest = hashlib.sha256()
    for path in build_files + [os.path.join(web, t) for t in TOP + ["sw.js"]]:
        digest.update(os.path.basename(path).encode() + b"\0" + read(path))
    version = digest.hexdigest()[:12]
    app = "app-" + version

    os.makedirs(out, exist_ok=True)
    for entry in os.listdir(out):
        if entry.startswith("app-") and entry != app:
            shutil.rmtree(os.path.join(out, entry))
    os.makedirs(os.path.join(out, app), exist_ok=True)
    for path in build_files:
        shutil.copyfile(path, os.path.join(out, app, os.path.basename(path)))
    for icon in ICONS:
        shutil.copyfile(os.path.join(icons, icon), os.path.join(out, icon))
    write(os.path.join(out, "favicon.ico"), ico_from_png(read(os.path.join(icons, "favicon-32.png"))))

    by_name = {os.path.basename(p): p for p in build_files}
    sizes = {name: os.path.getsize(by_name[name]) for name in LOADED_AT_START}
    fill = lambda text: (text.replace("%APP%", app).replace("%VERSION%", version)
                         .replace("%SIZES%", json.dumps(sizes, separators=(",", ":"))))
    for name in TOP:
        write(os.path.join(out, name), fill(read(os.path.join(web, name)).decode()).encode())
    precache = ["index.html", "manifest.webmanifest", "favicon.ico", *ICONS]
    precache += [f"{app}/{os.path.basename(p)}" for p in build_files]
    sw = fill(read(os.path.join(web, "sw.js")).decode()).replace("%PRECACHE%", json.dumps(precache))
    write(os.path.join(out, "sw.js"), sw.encode())
    print(f"Site {version} in {out}")


if __name__ == "__main__":
    main()
