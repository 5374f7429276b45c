#!/usr/bin/env python3
"""Reads one .eml file the way a mail program would and prints what it finds, one
"key<TAB>value" line each (backslash, tab, CR and LF in values escaped as \\ \t \r \n).

Usage: read_mail.py MAIL [EXPECTED_ATTACHMENT_FILE ...]
Each expected file is compared byte for byte with the attachment at its position."""

import email
import email.policy
import email.utils
import hashlib
import sys


def out(key, value):
    text = str(value)
    text = text.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n")
    print(f"{key}\t{text}")


def main():
    raw = open(sys.argv[1], "rb").read()
    expected = [open(p, "rb").read() for p in sys.argv[2:]]
    lines = raw.split(b"\r\n")
    out("raw.max_line", max(len(l) for l in lines))
    out("raw.bare_lf", sum(1 for l in lines if b"\n" in l))
    out("raw.non_ascii", sum(1 for b in raw if b > 127))

    msg = email.message_from_bytes(raw, policy=email.policy.default)
    out("headers", ",".join(msg.keys()))
    for name in ("Date", "From", "To", "Cc", "Subject", "MIME-Version", "Message-ID"):
        if msg[name] is not None:
            out("header." + name, msg[name])
    out("content_type", msg.get_content_type())
    defects = list(msg.defects)
    parts = [p for p in msg.iter_parts()] if msg.is_multipart() else []
    for p in parts:
        defects += list(p.defects)
    out("defects", len(defects))
    for d in defects:
        out("defect", repr(d))

    attachments = []
    for p in parts:
        if p.get_content_disposition() == "attachment":
            attachments.append(p)
        elif p.get_content_maintype() == "text":
            out("text.type", p.get_content_type())
            out("text.charset", p.get_content_charset())
            out("text.content", p.get_content().replace("\r\n", "\n"))
    out("attachments", len(attachments))
    for i, p in enumerate(attachments):
        data = p.get_payload(decode=True)
        out(f"part.{i}.filename", p.get_filename())
        out(f"part.{i}.type", p.get_content_type())
        out(f"part.{i}.name_param", email.utils.collapse_rfc2231_value(p.get_param("name", header="content-type")))
        out(f"part.{i}.length", len(data))
        out(f"part.{i}.sha256", hashlib.sha256(data).hexdigest())
        if i < len(expected):
            out(f"part.{i}.same", "yes" if data == expected[i] else "no")


main()
