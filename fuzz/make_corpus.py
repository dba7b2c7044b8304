#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus: every SQL statement written as a string
literal in the module's sources and in the server's tests, one file each.
   fuzz/make_corpus.py [OUT_DIR]     (default fuzz/corpus)"""
import hashlib, pathlib, re, sys

root = pathlib.Path(__file__).resolve().parent.parent
out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "fuzz" / "corpus"
sources = ["module", "reports", "session", "errors", "lookup", "framework", "platform/db",
           "tests/server", "tests/session", "tests/datasets", "tests/traceability"]
literal = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"')
joined = re.compile(r'(?:(?:u8)?"(?:[^"\\\n]|\\.)*"\s*)+')
first_word = re.compile(r"\s*\(?\s*(select|insert|update|delete|begin|create|drop|truncate|set\s+role|alter\s+session)\b", re.I)

def unescape(s):
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), s)

statements = set()
for area in sources:
    for path in sorted((root / area).rglob("*.cpp")) + sorted((root / area).rglob("*.h")):
        text = path.read_text(encoding="utf-8", errors="replace")
        for m in joined.finditer(text):
            sql = "".join(unescape(x) for x in literal.findall(m.group(0)))
            if first_word.match(sql) and len(sql) < 20000:
                statements.add(sql.strip())

out.mkdir(parents=True, exist_ok=True)
for sql in sorted(statements):
    data = sql.encode("utf-8")
    (out / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)
print(f"{len(statements)} statements in {out}")
