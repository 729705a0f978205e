#!/usr/bin/env python3
"""Writes the starting seeds of every fuzz target into fuzz/corpus/<target>/: real files of the
packaged data folder (premade records as slots, their codes, a small bank, art pictures) and the
bad forms every reader must survive. Run by hand; tools/fuzz --merge then keeps what counts.

usage: fuzz/make_seeds.py DATA_FOLDER
"""
import base64
import gzip
import hashlib
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "data")


def put(target, payload):
    if isinstance(payload, str):
        payload = payload.encode("utf-8", "surrogateescape")
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    name = "seed-" + hashlib.sha1(payload).hexdigest()[:16]
    with open(os.path.join(folder, name), "wb") as out:
        out.write(payload)


def compact(value):
    return json.dumps(value, separators=(",", ":"), sort_keys=True, ensure_ascii=False)


with open(os.path.join(DATA, "data", "premade_characters.json"), encoding="utf-8") as f:
    premades = json.load(f)
records = [r for r in premades.values() if isinstance(r, dict)][:4]

BAD_JSON = [
    b"", b" ", b"{", b"[", b"{}", b"[]", b"null", b"5", b"\"x\"", b"[1,]", b"{\"a\":1,}",
    b"{\"a\":1} x", b"{\"a\":1,\"a\":2}", b"// c\n{}", b"[" * 129 + b"]" * 129,
    b"[" * 128 + b"]" * 128, b"{\"a\":" * 130 + b"1" + b"}" * 130, b"\"\\ud800\"",
    b"\"\xff\"", b"\"\xc0\x80\"", b"\"\xed\xa0\x80\"", b"[1e400,-1e400,1e-400]",
    b"[18446744073709551616,-9223372036854775809,-0,0.1]", b"\xef\xbb\xbf{}",
]

# JSON
for bad in BAD_JSON:
    put("json", bad)
put("json", compact(records[0]))
put("json", json.dumps(records[1], indent="\t", sort_keys=True))
put("json", "{\"s\":\"caf\u00e9 \U0001F600 \\u00e9\\ud83d\\ude00\\n\"}")

# UTF-8
for text in [b"plain", "caf\u00e9 \u65e5\u672c \U0001F600".encode(), b"\xc3", b"\xc3\x28",
             b"\xe2\x82", b"\xe2\x82\xac", b"\xf0\x9f\x98", b"\xf4\x90\x80\x80", b"\xf5\x80\x80\x80",
             b"\xc0\xaf", b"\xe0\x80\xaf", b"\xed\xa0\x80", b"\xed\x9f\xbf", b"\xef\xbf\xbd",
             b"\x80\x80", b"\xfe\xff", b"a\xc3\xff\xa9b"]:
    put("utf8", text)

# Base64 and capped inflate: mode byte, two cap bytes (cap = value * 4), then the input.
def cap_bytes(cap):
    return struct.pack(">H", min(cap // 4, 0xFFFF))

sample = compact(records[0]).encode()
for text in [b"", b"QQ==", b"QQ", b"QR==", b"Q===", b"QUJD", b"QU JD", b"QUJD\n", b"-_-_", b"+/+/",
             base64.b64encode(sample[:300]), base64.urlsafe_b64encode(sample[:200]).rstrip(b"=")]:
    put("base64_inflate", b"\x00" + cap_bytes(0) + text)
streams = [
    (1, zlib.compress(sample, 9), len(sample)),
    (1, zlib.compress(sample, 9), len(sample) - 1),
    (1, zlib.compress(b""), 0),
    (1, zlib.compress(sample)[:-3], 65536),
    (1, zlib.compress(sample) + b"x", 65536),
    (1, zlib.compress(b"\0" * 300000, 9), 262140),
    (2, gzip.compress(sample, mtime=0), 65536),
    (2, gzip.compress(sample, mtime=0)[:-1], 65536),
    (2, gzip.compress(b"a", mtime=0) + gzip.compress(b"b", mtime=0), 65536),
    (1, b"\x78\x9c", 100),
    (2, b"\x1f\x8b\x08\x00", 100),
]
for mode, stream, cap in streams:
    put("base64_inflate", bytes([mode]) + cap_bytes(cap) + stream)

# PathGuard
for text in ["a", "a/b.png", "in/file", "in/up/in/file", "in/up", "out", "out/etc/passwd",
             "in/away", "in/away/x", "..", "../x", "a/../b", "./a", "a/./b", "a//b", "a/", "/a",
             "a\\b", "c:/x", "data:x", "a\x01b", "a\x7fb", " a", "a" * 300, "\u00e9/\u65e5"]:
    put("path_guard", text)

# Slots: premade records as the game writes them, and bad forms.
for record in records:
    slot = dict(record, schema_version=4, rev=3)
    put("slot", json.dumps(slot, indent="\t", sort_keys=True))
with open(os.path.join(HERE, "..", "content", "data", "intern_base.json"), encoding="utf-8") as f:
    put("slot", f.read())
for bad in BAD_JSON + [b"{\"items\":5}", b"{\"items\":[1,\"x\",{\"unique_id\":5},{}]}",
                       b"{\"items\":[{\"unique_id\":\"Head_1\",\"custom_z\":1e300}]}",
                       b"{\"linked_groups\":{},\"clips\":[],\"items\":[]}"]:
    put("slot", bad)

# Codes: mode 0 is the code text, 1 a current payload, 2 a legacy record.
def payload_of(record):
    out = {k: v for k, v in record.items() if k not in ("items", "rev", "schema_version")}
    rows = []
    for item in record.get("items", []):
        row = {k: v for k, v in item.items() if k not in ("unique_id", "base_type")}
        row["u"] = item.get("unique_id", "")
        rows.append(row)
    out["i"] = rows
    return out

for record in records[:3]:
    payload = compact(payload_of(record)).encode()
    legacy = compact(record).encode()
    code = b"PT2." + base64.urlsafe_b64encode(zlib.compress(payload, 9)).rstrip(b"=")
    old = base64.b64encode(gzip.compress(legacy, mtime=0))
    put("code", b"\x00" + code)
    put("code", b"\x00" + old)
    put("code", b"\x01" + payload)
    put("code", b"\x02" + legacy)
put("code", b"\x00  " + code[:40] + b"\n" + code[40:] + b"\r\n")
put("code", b"\x00" + old.replace(b"+", b" "))
for bad in [b"", b"PT2.", b"PT2.!!!!", b"PT2.eJ", code[:-5], old[:-4], b"H4sI"]:
    put("code", b"\x00" + bad)
for bad in [b"{}", b"{\"i\":5}", b"{\"i\":[{\"u\":5},{\"u\":\"\"},{\"u\":\"Head_1\",\"prefix\":\"../x\"}]}",
            b"[" * 200]:
    put("code", b"\x01" + bad)
    put("code", b"\x02" + bad)

# Collections: the kind byte (wardrobe, imported pieces, presets, poses, recent imports).
items = records[0].get("items", [])[:3]
collections = [
    (0, [{"id": "outfit_1700000000_1", "name": "Outfit 1", "part_types": ["Clothing"],
          "items": items, "limb_z": {"Torso": 12}, "owner_slot": 2}]),
    (1, [{"id": "ca_1700000000_5", "name": "Mine", "base_type": "Shirt",
          "prefix": "user:custom_assets/ca_1700000000_5/asset"}]),
    (2, [{"id": "cp_1700000000_7", "name": "Mine", "created": 1700000000, "data": records[1]}]),
    (3, {"Wave": {"frames": [{"Arm Left_1": {"rot": 0.5, "pos_x": 1}}], "speeds": [1.0]},
         "Old": {"Arm Left_1": {"rot": 1.5}}}),
    (4, [{"name": "Ada", "code": code.decode()}]),
]
for kind, value in collections:
    put("collection", bytes([kind]) + json.dumps(value, indent="\t", sort_keys=True).encode())
for kind in range(5):
    for bad in [b"", b"{", b"[]", b"{}", b"[1,\"x\",null]", b"[" * 200]:
        put("collection", bytes([kind]) + bad)

# Art bank: a small real bank of thumbnails and bad forms.
def bank(index, blobs):
    text = compact(index).encode()
    return struct.pack("<Q", len(text)) + text + blobs

with open(os.path.join(DATA, "thumbs.bank"), "rb") as f:
    length = struct.unpack("<Q", f.read(8))[0]
    index = json.loads(f.read(length))
    base = 8 + length
    small = {}
    blobs = b""
    for key, entry in list(index.items())[:3]:
        f.seek(base + entry["o"])
        blob = f.read(entry["l"])
        small[key] = dict(entry, o=len(blobs))
        blobs += blob
    put("art_bank", bank(small, blobs))
put("art_bank", bank({"a.png": {"o": 0, "l": 4, "f": [0, 0, 2, 2], "c": [4, 4]},
                      "data:b.png": {"o": 2, "l": 2}}, b"abcd"))
for bad_index, blobs in [({"a": {"o": 2, "l": 5}}, b"abcd"), ({"a": {"o": -1, "l": 1}}, b"ab"),
                         ({"a": {"o": 1.5, "l": 1e30}}, b"ab"), ({"a": [1, 2]}, b""),
                         ({"a": {"f": [1, 2, 3], "c": "x"}}, b""), ([], b"")]:
    put("art_bank", bank(bad_index, blobs))
put("art_bank", b"\x00" * 7)
put("art_bank", struct.pack("<Q", 1 << 62) + b"{}")
put("art_bank", struct.pack("<Q", 2) + b"{}")

# Pictures: small packaged PNGs, and other formats made from one by ImageMagick.
pngs = []
for root, _, files in os.walk(os.path.join(DATA, "sprites", "patterns")):
    for name in sorted(files):
        if name.endswith(".png"):
            pngs.append(os.path.join(root, name))
pngs.sort(key=os.path.getsize)
for path in pngs[:3]:
    with open(path, "rb") as f:
        data = f.read()
    put("image_png", data)
    put("image_png", data[: len(data) // 2])
put("image_png", b"\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x7f\xff\xff\xff\x7f\xff\xff\xff\x08\x06\x00\x00\x00")
with tempfile.TemporaryDirectory() as tmp:
    source = os.path.join(tmp, "in.png")
    subprocess.run(["convert", "-size", "24x16", "gradient:red-blue", source], check=True)
    outputs = [("image_jpeg", "a.jpg", []), ("image_jpeg", "b.jpg", ["-interlace", "Plane"]),
               ("image_jpeg", "c.jpg", ["-colorspace", "Gray"]),
               ("image_bmp", "a.bmp", []), ("image_bmp", "b.bmp", ["-type", "Palette"]),
               ("image_bmp", "c.bmp", ["-define", "bmp:format=bmp3", "-alpha", "on"]),
               ("image_webp", "a.webp", []), ("image_webp", "b.webp", ["-define", "webp:lossless=true"]),
               ("image_png", "p.png", ["-type", "Palette"]), ("image_png", "i.png", ["-interlace", "PNG"])]
    for target, name, options in outputs:
        out = os.path.join(tmp, name)
        if subprocess.run(["convert", source] + options + [out]).returncode != 0:
            print("could not make", name, file=sys.stderr)
            continue
        with open(out, "rb") as f:
            data = f.read()
        put(target, data)
        put(target, data[: len(data) * 2 // 3])
put("image_bmp", b"BM" + b"\x00" * 52)
put("image_jpeg", b"\xff\xd8\xff\xd9")
put("image_webp", b"RIFF\x04\x00\x00\x00WEBP")
