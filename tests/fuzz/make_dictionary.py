#!/usr/bin/env python3
"""Writes wiremark.dict, the fuzzer's dictionary, from the seed corpus: every key, class name and
archive marker the seeds store, each both as text and as a binary property list stores it (with
its marker byte), plus the archive's own names and the file's magic.

Run it after refreshing the corpus:  tests/fuzz/make_dictionary.py"""
import os
import plistlib

HERE = os.path.dirname(os.path.abspath(__file__))
ARCHIVE_NAMES = ["$archiver", "$version", "$top", "$objects", "$class", "$classname", "$classes", "$null",
                 "NSKeyedArchiver", "WiremarkPrjData", "root", "NS.objects", "NS.keys", "NS.string", "NS.bytes",
                 "NS.data", "UIImageView", "UIImage", "UIBounds", "NSObject"]


def names(value, out):
    if isinstance(value, dict):
        for k, v in value.items():
            out.add(k)
            names(v, out)
    elif isinstance(value, list):
        for v in value:
            names(v, out)
    elif isinstance(value, str) and len(value) < 40 and (value.endswith("Elem") or value.startswith(("NS", "UI"))):
        out.add(value)


def stored(text):
    """The bytes of an ASCII string object in a binary property list."""
    data = text.encode("ascii")
    if len(data) < 15:
        return bytes([0x50 | len(data)]) + data
    return bytes([0x5F, 0x10, len(data)]) + data


def escaped(data):
    return "".join(chr(b) if 0x20 <= b < 0x7F and chr(b) not in '"\\' else "\\x%02X" % b for b in data)


def main():
    found = set(ARCHIVE_NAMES)
    corpus = os.path.join(HERE, "corpus")
    for name in sorted(os.listdir(corpus)):
        try:
            with open(os.path.join(corpus, name), "rb") as f:
                names(plistlib.load(f), found)
        except Exception:  # the corpus holds refused files too
            pass
    lines = ["# Keys, class names and markers of project files; written by make_dictionary.py.",
             '"bplist00"', '"\\x89PNG\\x0D\\x0A\\x1A\\x0A"', '"IHDR"', '"IDAT"', '"IEND"']
    for text in sorted(n for n in found if n.isascii() and 0 < len(n) < 256):
        lines.append('"%s"' % escaped(text.encode("ascii")))
        lines.append('"%s"' % escaped(stored(text)))
    with open(os.path.join(HERE, "wiremark.dict"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
