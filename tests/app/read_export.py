#!/usr/bin/env python3
"""Opens what an export mailed, the way the recipient's programs would.

  read_export.py attachment MAIL OUT   writes the mail's first attachment to OUT
  read_export.py zip ZIP OUTDIR        tests the zip, prints "entry<TAB>name" per entry in
                                       order and writes entry i to OUTDIR/i (never by its name)"""

import email
import email.policy
import os
import sys
import zipfile


def attachment(mail, out):
    msg = email.message_from_bytes(open(mail, "rb").read(), policy=email.policy.default)
    for part in msg.iter_parts():
        if part.get_content_disposition() == "attachment":
            open(out, "wb").write(part.get_payload(decode=True))
            print("saved\tyes")
            return
    print("saved\tno")


def unzip(path, outdir):
    with zipfile.ZipFile(path) as archive:
        bad = archive.testzip()
        print("testzip\t" + ("ok" if bad is None else bad))
        for i, info in enumerate(archive.infolist()):
            print("entry\t" + info.filename)
            print("utf8\t" + ("yes" if info.flag_bits & 0x800 else "no"))
            with open(os.path.join(outdir, str(i)), "wb") as f:
                f.write(archive.read(info))


if sys.argv[1] == "attachment":
    attachment(sys.argv[2], sys.argv[3])
else:
    unzip(sys.argv[2], sys.argv[3])
