#!/usr/bin/env python3
"""The game's texts and their translations, kept as gettext catalogues in po/.

The English texts are po/english.txt (its head says how it is written); the desktop entry's and
the AppStream file's words are dist/inlay.desktop.in and dist/inlay.metainfo.xml.in. Every
other language is a catalogue po/<lang>.po, listed in po/LINGUAS in the order of the numbers the
game stores for them under "language" (English, 0, comes first and has no catalogue: the
English texts are the source).

For translators and whoever adds a text (needs gettext, and appstream for its ITS rules):
  texts.py template        writes po/inlay.pot from the English texts and the dist/ files
  texts.py merge           template, then merges it into every catalogue (msgmerge; a new
                           language in LINGUAS gets its catalogue from msginit), then lists
                           what each catalogue lacks, as status does
  texts.py status          what each catalogue lacks: untranslated and fuzzy messages by context,
                           with their English
  texts.py check           fails unless the template is up to date and every catalogue is
                           complete (msgfmt --check --statistics on each)
For the build (Python alone):
  texts.py table OUT.h     the game's text table, by TextID, for every language
  texts.py page OUT.js     the page's own words for every language, as the script words.js
"""
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PO = os.path.join(ROOT, "po")
ENGLISH = os.path.join(PO, "english.txt")
TEMPLATE = os.path.join(PO, "inlay.pot")
LINGUAS = os.path.join(PO, "LINGUAS")
TEXT_IDS = os.path.join(ROOT, "src", "ui", "TextID.h")
DESKTOP = os.path.join(ROOT, "dist", "inlay.desktop.in")
METAINFO = os.path.join(ROOT, "dist", "inlay.metainfo.xml.in")
METAINFO_ITS = "/usr/share/gettext/its/metainfo.its"  # Debian's appstream
PAGE_PREFIX = "page."
CAPITALS_NOTE = "shown in capital letters: write it in ordinary case"


def fail(message):
    sys.exit("texts.py: " + message)


class Text:
    def __init__(self, key, english, capitals, note, line):
        self.key, self.english, self.capitals, self.note, self.line = key, english, capitals, note, line

    def is_page_word(self):
        return self.key.startswith(PAGE_PREFIX)


def read_english(path=ENGLISH):
    """The texts of po/english.txt, in its order."""
    texts, note, seen = [], [], set()
    entry = re.compile(r"^(page\.[A-Za-z]+|[A-Za-z][A-Za-z0-9_]*)( \[caps\])?: (.+)$")
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if line.startswith("#."):
                note.append(line[2:].strip())
                continue
            if not line.strip() or line.startswith("#"):
                note = []
                continue
            m = entry.match(line)
            if not m:
                fail(f"{path}:{number}: a text is 'Id: text' or 'Id [caps]: text': {line!r}")
            key = m.group(1)
            if key in seen:
                fail(f"{path}:{number}: {key} has a text already")
            seen.add(key)
            texts.append(Text(key, m.group(3).strip(), bool(m.group(2)), " ".join(note), number))
            note = []
    return texts


def read_text_ids(path=TEXT_IDS):
    """{name: number} of the TextID enumeration."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    ids = {name: int(number) for name, number in re.findall(r"^\s*([A-Za-z][A-Za-z0-9_]*) = (\d+),", source, re.M)}
    if not ids:
        fail(f"{path}: no TextID values found")
    return ids


def read_linguas(path=LINGUAS):
    with open(path, encoding="utf-8") as f:
        return [w for line in f if not line.startswith("#") for w in line.split()]


# --- Reading and writing catalogues -----------------------------------------------------------

ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}


def unquote(s):
    s = s.strip()
    if len(s) < 2 or s[0] != '"' or s[-1] != '"':
        raise ValueError("not a quoted string: " + s)
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(1)), s[1:-1])


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


class Message:
    def __init__(self):
        self.context, self.msgid, self.msgstr = None, None, None
        self.notes, self.flags, self.refs = [], set(), []
        self.obsolete = False


def read_po(path):
    """The messages of a catalogue or template (the header is the one with an empty msgid)."""
    messages, current, field = [], Message(), None

    def finish():
        nonlocal current, field
        if current.msgid is not None:
            messages.append(current)
        current, field = Message(), None

    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            try:
                if not line.strip():
                    finish()
                elif line.startswith("#~"):
                    current.obsolete = True
                elif line.startswith("#."):
                    if current.msgid is not None:
                        finish()
                    current.notes.append(line[2:].strip())
                elif line.startswith("#,"):
                    current.flags |= {flag.strip() for flag in line[2:].split(",")}
                elif line.startswith("#:"):
                    current.refs += line[2:].split()
                elif line.startswith("#"):
                    pass
                elif line.startswith('"'):
                    if field is None:
                        raise ValueError("a string that continues nothing")
                    setattr(current, field, getattr(current, field) + unquote(line))
                else:
                    keyword, _, rest = line.partition(" ")
                    if keyword == "msgctxt":
                        if current.msgid is not None:
                            finish()
                        field = "context"
                    elif keyword in ("msgid", "msgstr"):
                        field = keyword
                    else:
                        raise ValueError("unknown keyword " + keyword)
                    setattr(current, field, unquote(rest))
            except ValueError as e:
                fail(f"{path}:{number}: {e}")
    finish()
    return [m for m in messages if not m.obsolete]


def translations(path):
    """{context or msgid: translation} of a catalogue's finished messages (not fuzzy, not empty);
    none for a catalogue that is not there yet."""
    out = {}
    if not os.path.exists(path):
        return out
    for m in read_po(path):
        if not m.msgid or not m.msgstr or "fuzzy" in m.flags:
            continue
        out[m.context if m.context is not None else m.msgid] = m.msgstr
    return out


def catalogue_path(lang):
    return os.path.join(PO, lang + ".po")


# --- template, merge, status, check ------------------------------------------------------------

TEMPLATE_HEAD = """# The template of Inlay's catalogues, made by scripts/texts.py from po/english.txt and the
# desktop entry and AppStream file in dist/; do not edit it, edit those and run
# "scripts/texts.py merge".
msgid ""
msgstr ""
"Project-Id-Version: inlay\\n"
"Report-Msgid-Bugs-To: \\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"""


def run(args, **kw):
    return subprocess.run(args, check=True, **kw)


def entry(notes, context, msgid):
    lines = ["#. " + n for n in notes if n]
    if context is not None:
        lines.append("msgctxt " + quote(context))
    lines += ["msgid " + quote(msgid), 'msgstr ""']
    return "\n".join(lines) + "\n"


def extracted_dist_messages(work):
    """The desktop entry's and AppStream file's messages, as xgettext finds them."""
    if not os.path.exists(METAINFO_ITS):
        fail(f"{METAINFO_ITS} is missing: install Debian's appstream")
    desktop_pot, metainfo_pot = os.path.join(work, "desktop.pot"), os.path.join(work, "metainfo.pot")
    run(["xgettext", "--add-comments=TRANSLATORS:", "--language=Desktop", "-k", "-kGenericName", "-kComment",
         "-kKeywords", "--from-code=UTF-8", "-o", desktop_pot, os.path.relpath(DESKTOP, ROOT)], cwd=ROOT)
    run(["xgettext", "--add-comments=TRANSLATORS:", "--its=" + METAINFO_ITS, "--from-code=UTF-8", "-o",
         metainfo_pot, os.path.relpath(METAINFO, ROOT)], cwd=ROOT)
    return [m for path in (desktop_pot, metainfo_pot) for m in read_po(path) if m.msgid]


def template_text(work):
    texts = read_english()
    ids = read_text_ids()
    keys = {t.key for t in texts}
    for t in texts:
        if not t.is_page_word() and t.key not in ids:
            fail(f"{ENGLISH}:{t.line}: {t.key} is not a TextID of {TEXT_IDS}")
    missing = [name for name, number in ids.items() if number > 0 and name not in keys]
    if missing:
        fail(f"{ENGLISH}: no English text for TextID " + ", ".join(missing))
    parts = [TEMPLATE_HEAD]
    for t in texts:
        notes = [t.note] + ([CAPITALS_NOTE] if t.capitals else [])
        parts.append(entry(["; ".join(n for n in notes if n)], t.key, t.english))
    # A text both files use is one message, with both files' notes.
    merged = {}
    for m in extracted_dist_messages(work):
        notes, files = merged.setdefault(m.msgid, ([], set()))
        notes += [n.replace("TRANSLATORS:", "").strip() for n in m.notes]
        files |= {r.split(":")[0] for r in m.refs}
    for msgid, (notes, files) in merged.items():
        parts.append(entry(notes + ["from " + ", ".join(sorted(files))], None, msgid))
    raw = os.path.join(work, "raw.pot")
    with open(raw, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    # msgcat writes it as every gettext tool does, so that msgmerge changes nothing of its look.
    tidy = os.path.join(work, "inlay.pot")
    run(["msgcat", "--no-location", "-o", tidy, raw])
    with open(tidy, encoding="utf-8") as f:
        return f.read()


def write_template():
    with tempfile.TemporaryDirectory() as work:
        text = template_text(work)
    with open(TEMPLATE, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote " + os.path.relpath(TEMPLATE, ROOT))


def merge():
    write_template()
    for lang in read_linguas():
        path = catalogue_path(lang)
        if not os.path.exists(path):
            run(["msginit", "--no-translator", "-l", lang + ".UTF-8", "-i", TEMPLATE, "-o", path])
        run(["msgmerge", "--quiet", "--update", "--backup=none", "--previous", "--no-location", path, TEMPLATE])
        print("merged " + os.path.relpath(path, ROOT))
    status()


def unfinished_messages(lang):
    """The messages of the template that a catalogue lacks or keeps fuzzy."""
    done = translations(catalogue_path(lang))
    return [m for m in read_po(TEMPLATE)
            if m.msgid and (m.context if m.context is not None else m.msgid) not in done]


def unfinished(lang):
    """The same, by context or msgid."""
    return [m.context if m.context is not None else m.msgid for m in unfinished_messages(lang)]


def status():
    """Prints what each catalogue lacks; true when every one is complete."""
    complete = True
    for lang in read_linguas():
        todo = unfinished_messages(lang)
        print(f"{lang}: " + ("complete" if not todo else f"{len(todo)} to translate"))
        for m in todo:
            print(f"  {m.context or '(no context)'}: {m.msgid}")
        complete = complete and not todo
    return complete


def check():
    problems = []
    with tempfile.TemporaryDirectory() as work:
        if not os.path.exists(TEMPLATE) or template_text(work) != open(TEMPLATE, encoding="utf-8").read():
            problems.append("po/inlay.pot is not made from the current texts: run scripts/texts.py merge")
    for lang in read_linguas():
        path = catalogue_path(lang)
        if not os.path.exists(path):
            problems.append(f"po/{lang}.po is missing: run scripts/texts.py merge")
            continue
        result = subprocess.run(["msgfmt", "--check", "--statistics", "-o", os.devnull, path],
                                capture_output=True, text=True)
        report = (result.stderr or result.stdout).strip()
        print(f"{lang}: {report}")
        if result.returncode != 0 or "untranslated" in report or "fuzzy" in report:
            problems.append(f"po/{lang}.po: {report}")
        todo = unfinished(lang)
        if todo:
            problems.append(f"po/{lang}.po lacks " + ", ".join(todo))
    if problems:
        fail("\n  ".join(["the catalogues are not complete:"] + problems))
    print("every catalogue is complete")


# --- For the build -----------------------------------------------------------------------------

def cpp_string(s):
    return "nullptr" if s is None else quote(s)


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def languages():
    return ["en"] + read_linguas()


def table(out):
    texts = [t for t in read_english() if not t.is_page_word()]
    ids = read_text_ids()
    keys = {t.key for t in texts}
    missing = [name for name, number in ids.items() if number > 0 and name not in keys]
    unknown = [t.key for t in texts if t.key not in ids]
    if missing or unknown:
        fail(f"{ENGLISH} and {TEXT_IDS} differ: " +
             "; ".join(([f"no English text for {', '.join(missing)}"] if missing else []) +
                       ([f"no TextID {', '.join(unknown)}"] if unknown else [])))
    last = max(ids.values())
    by_number = {ids[t.key]: t for t in texts if t.key in ids}
    names = {number: name for name, number in ids.items()}
    catalogues = [{t.key: t.english for t in texts}] + [translations(catalogue_path(l)) for l in read_linguas()]
    rows = []
    for lang, found in zip(languages(), catalogues):
        cells = ",\n".join("      " + cpp_string(found.get(names[n]) if n in by_number else None)
                           for n in range(last + 1))
        rows.append(f'    {{"{lang}",\n     {{{{\n{cells}}}}}}}')
    capitals = ", ".join("true" if n in by_number and by_number[n].capitals else "false" for n in range(last + 1))
    id_names = ", ".join(quote(names.get(n, "")) for n in range(last + 1))
    write_if_changed(out, f"""// Made by the build from po/ (scripts/texts.py table): edit po/english.txt and the catalogues.
#pragma once

#include <array>

namespace inlay::texttable {{

inline constexpr int kLastId = {last};
inline constexpr int kLanguageCount = {len(catalogues)};

// One language's texts by TextID; null where its catalogue has no finished message.
struct Catalogue {{
    const char* code;
    std::array<const char*, kLastId + 1> texts;
}};

// English first, then po/LINGUAS in order: a language's index is its stored number.
inline constexpr std::array<Catalogue, kLanguageCount> kCatalogues = {{{{
{(","+chr(10)).join(rows)}
}}}};

// The texts shown in capital letters.
inline constexpr std::array<bool, kLastId + 1> kCapitals = {{{capitals}}};

// TextID's names, by number.
inline constexpr std::array<const char*, kLastId + 1> kNames = {{{id_names}}};

}}  // namespace inlay::texttable
""")


def page(out):
    words = [t for t in read_english() if t.is_page_word()]
    catalogues = [{t.key: t.english for t in words}] + [translations(catalogue_path(l)) for l in read_linguas()]
    langs = []
    for lang, found in zip(languages(), catalogues):
        own = {t.key[len(PAGE_PREFIX):]: found.get(t.key, t.english) for t in words}
        langs.append({"code": lang, "tag": lang.replace("_", "-"), "words": own})
    write_if_changed(out, "// Made by the build from po/ (scripts/texts.py page): the page's own words in every\n"
                          "// language, by the number the game stores for it under \"language\".\n"
                          "window.inlayWords = " + json.dumps(langs, ensure_ascii=False, separators=(",", ":")) + ";\n")


def main():
    commands = {"template": write_template, "merge": merge, "status": status, "check": check}
    if len(sys.argv) == 2 and sys.argv[1] in commands:
        commands[sys.argv[1]]()
    elif len(sys.argv) == 3 and sys.argv[1] == "table":
        table(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "page":
        page(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
