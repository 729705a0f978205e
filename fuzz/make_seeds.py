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

# Settings: the file as the setters write it, older and odd forms.
settings = {"music_volume": 0.8, "sfx_volume": 0.8, "track_override": -1, "colourblind": False}
put("settings", json.dumps(settings, separators=(",", ":")))
for text in ["{\"volume\":0.3}", "{\"music_volume\":\"0.5\",\"sfx_volume\":true}",
             "{\"track_override\":2.9,\"music_volume\":4,\"colourblind\":\"yes\"}",
             "{\"music_volume\":-1e308,\"sfx_volume\":1e-320,\"track_override\":9999999999}",
             "{\"track_override\":-2147483649,\"sfx_volume\":1.0000000000000002}",
             "{\"music_volume\":0.1,\"sfx"] + BAD_JSON:
    put("settings", text)

# Palettes: a mode byte (even: the colour editor's store, odd: the compact popup's list), the
# popup's list size, then the file as the store writes it, and bad forms.
saved = [None] * 210
saved[0], saved[1], saved[43] = "ff0000", "00Ff7a", "0000ff"
palette_file = {"saved_colours": saved, "recent_colours": ["ff0000", "0000ff", "abcdef"],
                "custom_palettes": {"Mine": ["112233", None, "445566"], "Sky": ["87ceeb"]}}
odd_file = {"saved_colours": ["ff0000", 5, None, "#00ff00", "fff", "1234567", None],
            "recent_colours": ["zzzzzz"] * 20 + ["123456"] * 20, "custom_palettes": [1],
            "other": {"kept": True}}
for mode, size in [(0, 0), (1, 42), (1, 210), (1, 255), (1, 3)]:
    for document in [palette_file, odd_file]:
        put("palettes", bytes([mode, size]) + json.dumps(document, separators=(",", ":")).encode())
for bad in BAD_JSON[:12] + [b"{\"saved_colours\":\"ff0000\"}", b"{\"custom_palettes\":{\"a\":5}}"]:
    put("palettes", b"\x00\x00" + bad)
    put("palettes", b"\x01\xd2" + bad)

# The studio's autosave as the screen writes it: characters of the premade slots with a pose,
# a bubble and a loop of two poses, props, the caption and the memories; and bad forms.
uids = [i.get("unique_id") for i in records[1].get("items", []) if isinstance(i, dict)][:4]
pose = {uid: {"rot": 0.25 * n, "pos_x": 2.0, "pos_y": -1.5, "flip_h": n == 1, "flip_v": False}
        for n, uid in enumerate(uids)}
adjust = {"x": 0.0, "y": 0.0, "rot": 0.0, "scale": 1.0}
chat = {"text": "Hello!", "name_on": True, "text_style": 0, "bubble_style": 1,
        "cols": {"text": "000000ff"}, "font": 0, "adjust": adjust}
caption = {"text": "The end", "name_on": False, "text_style": 1, "opacity": 0,
           "cols": {"text": "ffffffff"}, "font": 1, "adjust": dict(adjust, x=12.0)}

def entry(slot, x, **more):
    return dict({"slot": slot, "x": x, "y": 640.0, "sx": 1.0, "sy": 1.0, "rot": 0.0,
                 "locked": False, "pose": {}, "rev": 0}, **more)

prop = "data:sprites/character/props/prop0002"
props = [{"path": prop + "_c1.png", "x": 400.0, "y": 300.0, "sx": 1.0, "sy": 1.0, "rot": 0.0,
          "locked": False, "tint": "ffffffff"},
         {"path": prop, "x": 900.0, "y": 500.0, "sx": -1.5, "sy": 1.5, "rot": 30.0, "locked": True,
          "layers": [prop + "_c1.png", prop + "_c2.png"], "tints": ["7a5238ff", "5c3c28ff"]}]
chars = [entry(1, 800.0, pose=pose, chat=chat),
         entry(2, 1120.0, sx=-1.0, rot=12.5, locked=True,
               anim={"frames": [pose, {uid: {"rot": -0.5} for uid in uids}], "speeds": [1.0, 2.0]})]
state = {"chars": chars, "props": props, "text": caption,
         "prop_memory": {prop: {"x": 10.0, "y": 20.0}},
         "slot_memory": {"3": entry(3, 480.0), "2": chars[1]}}
put("studio_state", compact(state))
put("studio_state", compact({"chars": [entry(1, 800.0)], "props": []}))
for bad in BAD_JSON + [b"{\"chars\":5,\"props\":{},\"text\":[]}",
                       b"{\"chars\":[1,\"x\",{\"slot\":\"1\"},{\"slot\":1e300},{\"slot\":-1},"
                       b"{\"slot\":2.5},{\"slot\":99},{\"slot\":1,\"x\":\"a\",\"sx\":1e39}]}",
                       b"{\"slot_memory\":{\"1\":5,\"x\":{},\"99999\":{},\"0\":{}},\"prop_memory\":[]}",
                       b"{\"props\":[{\"path\":\"../../x.png\"},{\"path\":\"user:../x.png\"},"
                       b"{\"layers\":[5,\"\"],\"tints\":[null]},{\"path\":\"data:\"}]}",
                       b"{\"chars\":[{\"slot\":1,\"anim\":{\"frames\":[{},{},5],\"speeds\":\"x\"},"
                       b"\"chat\":{\"name_mode\":\"2\",\"adjust\":5},\"pose\":[]}]}"]:
    put("studio_state", bad)

# Stage configurations as the popup writes them, and bad forms.
layers = ["data:data/Backgrounds/bga%d.png" % i for i in (1, 2, 3)]
stage = {"applied": "bga", "fg": "", "tint": "ffd0a0", "tint_amt": 0.30000001192092896,
         "applied_colours": ["ff0000ff", "ffffffff", "00ff0080"], "sx": 1.25, "sy": 1.25,
         "ox": -15.0, "oy": 5.0}
put("stage_config", compact(dict(stage, colours={"bga": stage["applied_colours"]}, layers=layers,
                                  names={"user:stage_imports/bg/si_1700000000_5.png": "Beach"})))
put("stage_config", compact({"applied": "bg4", "fg": "", "tint": "ffffff", "tint_amt": 0.0,
                             "applied_colours": [], "sx": 1.0, "sy": 1.0, "ox": 0.0, "oy": 0.0,
                             "colours": {"bga": ["ffffffff"] * 3}, "layers": [], "names": {}}))
for bad in BAD_JSON + [b"{\"sx\":\"2\",\"sy\":1e300,\"ox\":1e39,\"tint\":\"zz\",\"tint_amt\":-5}",
                       b"{\"colours\":{\"bga\":[1,null,\"12345678\",\"ff0000\",\"fff\",\"x\"],"
                       b"\"bg2\":5}}",
                       b"{\"names\":{\"a\":5,\"\":\"\"},\"applied\":\"bg99\",\"fg\":\"user:x\"}",
                       b"{\"applied\":5,\"fg\":[],\"colours\":[],\"names\":[]}"]:
    put("stage_config", bad)

# Saved scenes as the popup writes them (newest first), entries that are not scenes, bad forms.
scene = dict(state, stage=stage)
scene.pop("slot_memory")
scene.pop("prop_memory")
scenes = {"scenes": [{"id": "sc_1700000100_7", "when": 1700000100, "data": scene},
                     {"id": "sc_1700000000_5", "when": 1700000000,
                      "data": {"chars": [entry(1, 800.0)], "props": [], "stage": {"applied": "bg4"}}}]}
put("saved_scenes", compact(scenes))
put("saved_scenes", compact({"scenes": [{"id": 5, "data": {}}, "x", {"id": "a", "data": []},
                                        {"id": "b", "when": "1", "data": {"stage": 5}}]}))
for bad in BAD_JSON + [b"{\"scenes\":{}}", b"{\"scenes\":5}",
                       b"{\"scenes\":[{\"id\":\"sc_1_2\",\"data\":{\"stage\":{\"applied\":\"bga\","
                       b"\"applied_colours\":[5,\"ff0000\"],\"fg\":\"user:stage_imports/fg/x.png\"},"
                       b"\"props\":[{\"path\":\"user:stage_imports/props/x.png\"}]}}]}"]:
    put("saved_scenes", bad)
