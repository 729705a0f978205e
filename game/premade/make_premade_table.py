#!/usr/bin/env python3
"""Writes content/data/premade_characters.json, the ten ready-made characters.

Run by hand after editing the looks below; the output is committed. It reads the built data
folder (piece records for art prefixes and default colours, the crop table for which layer
files exist), lays every garment's pieces out the way the game's garment syncs do, and
refuses to write a table that breaks the rules the game relies on.

    make_premade_table.py DATA_ROOT [OUT.json]
"""

import json
import os
import re
import sys

DATA = sys.argv[1] if len(sys.argv) > 1 else "build/data"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
    HERE, "..", "..", "content", "data", "premade_characters.json")

CATALOGUE = json.load(open(os.path.join(DATA, "data", "catalogue.json")))
FILES = {k[len("data:"):] for k in json.load(open(os.path.join(DATA, "data", "sprite_rects.json")))}
INTERN = json.load(open(os.path.join(HERE, "..", "..", "content", "data", "intern_base.json")))


def art(prefix):
    return prefix + "_c1.png" in FILES or prefix + "_line.png" in FILES


def record_of(base_type, number, stem=None):
    for name in CATALOGUE[base_type]:
        m = re.match(r"^(.*)/([A-Za-z]+)_(\d{4})(_[lr])?$", name)
        if int(m.group(3)) == number and (stem is None or m.group(2) == stem):
            return json.load(open(os.path.join(DATA, "data", name + ".json")))
    raise SystemExit(f"no {base_type} record {number}")


LAYERS = ["c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c_line"]

SUB_CATEGORY = {}
for t in ["Front Hair", "Rear Hair", "Back Hair", "Side Hair", "Side Hair Back", "Ahoge",
          "Ponytail", "Ponytail Back"]:
    SUB_CATEGORY[t] = "Hair"
for t in ["Eyeshape Left", "Eyeshape Right", "Iris Left", "Iris Right", "Pupil Left",
          "Pupil Right", "Highlight Left", "Highlight Right", "Eyebrow Left", "Eyebrow Right",
          "Nose", "Mouth"]:
    SUB_CATEGORY[t] = "Face"
for t in ["Makeup", "Blush", "Emotes", "Face Accessory", "Head Accessory"]:
    SUB_CATEGORY[t] = "Head_Accessory"
for t in ["Shirt", "Jacket"]:
    SUB_CATEGORY[t] = "Upper"
for t in ["Sleeves", "Glove Left", "Glove Right", "UpSleeve Left", "UpSleeve Right"]:
    SUB_CATEGORY[t] = "Arms"
for t in ["Neck Accessory", "Torso Accessory", "Arm Accessory Left", "Arm Accessory Right",
          "Shoulder Accessory Left", "Shoulder Accessory Right", "Hand Accessory Left",
          "Hand Accessory Right", "Cape", "Wing Left", "Wing Right"]:
    SUB_CATEGORY[t] = "Top_Accessory"
for t in ["Belt", "Thigh Accessory Left", "Thigh Accessory Right", "Foot Accessory Left",
          "Foot Accessory Right", "Tail"]:
    SUB_CATEGORY[t] = "Bottom_Accessory"
for t in ["Pants", "Pant Right", "Pant Left", "Skirt"]:
    SUB_CATEGORY[t] = "Pants"
for t in ["Shoe Left", "Shoe Right", "Sock Left", "Sock Right"]:
    SUB_CATEGORY[t] = "Foot"
for t in ["Ear", "Ear Right", "Ear Accessory Left", "Ear Accessory Right"]:
    SUB_CATEGORY[t] = "Ear"
for t in ["Skin Accessory", "Body Mod"]:
    SUB_CATEGORY[t] = "Body_Accessory"
BODY = ["Head", "Torso", "Ear", "Ear Right", "Shoulder Right", "Arm Right", "Hand Right",
        "Thigh Right", "Foot Right", "Shoulder Left", "Arm Left", "Hand Left", "Thigh Left",
        "Foot Left"]
for t in BODY:
    SUB_CATEGORY[t] = "Ear" if t.startswith("Ear") else "Limbs"

# Garment families: marker type -> [(piece type, art suffix, order offset, limb set)].
LEGS = {"L": ["Thigh Left", "Foot Left"], "R": ["Thigh Right", "Foot Right"]}
ARMS = {"L": ["Shoulder Left", "Arm Left", "Hand Left"],
        "R": ["Shoulder Right", "Arm Right", "Hand Right"]}
OWNERSHIP = {
    "Pants": [("Pant Belt", "_belt", 2, None), ("Upper Pant L", "_upperl", 3, LEGS["L"]),
              ("Upper Pant R", "_upperr", 0, LEGS["R"]), ("Pant L", "_pantl", 4, LEGS["L"]),
              ("Pant R", "_pantr", 1, LEGS["R"])],
    "Pant Right": [("Upper Pant R", "_upperr", 0, LEGS["R"]), ("Pant R", "_pantr", 1, LEGS["R"])],
    "Pant Left": [("Upper Pant L", "_upperl", 3, LEGS["L"]), ("Pant L", "_pantl", 4, LEGS["L"])],
    "Sleeves": [("UpSleeve Left", "_usl", 2, ARMS["L"]), ("UpSleeve Right", "_usr", 0, ARMS["R"]),
                ("Sleeve Left", "_sll", 3, ARMS["L"]), ("Sleeve Right", "_slr", 1, ARMS["R"])],
    "Sock Left": [("UpSock Left", "_uskl", 2, LEGS["L"]), ("LoSock Left", "_sockl", 3, LEGS["L"])],
    "Sock Right": [("UpSock Right", "_uskr", 0, LEGS["R"]),
                   ("LoSock Right", "_sockr", 1, LEGS["R"])],
    "Glove Left": [("Glove Hand Left", "_hand", 2, ARMS["L"]),
                   ("Glove Arm Left", "_arm", 1, ARMS["L"]),
                   ("Glove Shoulder Left", "_shoulder", 0, ARMS["L"])],
    "Glove Right": [("Glove Hand Right", "_hand", 2, ARMS["R"]),
                    ("Glove Arm Right", "_arm", 1, ARMS["R"]),
                    ("Glove Shoulder Right", "_shoulder", 0, ARMS["R"])],
}
INITIALS = {"Pant Right": "pr", "Pant Left": "pl"}
MARKER_ORDER = [["Pants"], ["Pant Right", "Pant Left"], ["Sleeves"], ["Glove Left", "Glove Right"],
                ["Sock Left", "Sock Right"]]


def zof(item):
    return int(item["custom_z"])


def limb_floor(items, limbs):
    return 1 + max([0] + [zof(i) for i in items if i["base_type"] in limbs])


def hand_suffix(prefix, hand_type):
    def ok(t):
        return art(f"{prefix}_hand{t}")
    if hand_type >= 1 and ok(hand_type):
        return f"_hand{hand_type}"
    if hand_type >= 1:
        for d in range(1, 11):
            for t in (hand_type - d, hand_type + d):
                if 1 <= t <= 10 and ok(t):
                    return f"_hand{t}"
    for t in range(1, 11):
        if ok(t):
            return f"_hand{t}"
    return "_hand"


def hand_type(items, marker_type):
    want = "Hand Left" if marker_type == "Glove Left" else "Hand Right"
    for i in items:
        if i["base_type"] == want:
            m = re.match(r"hand[lr](\d+)$", i["prefix"].rsplit("/", 1)[-1])
            return int(m.group(1)) if m else 0
    return 0


def piece_prefix(marker, items, suffix):
    prefix = marker["prefix"][len("data:"):]
    if suffix == "_hand":
        t = hand_type(items, marker["base_type"])
    if marker["base_type"] == "Glove Right":
        back = prefix.replace("/gloves/gl", "/glovesback/glb")
        if back != prefix:
            s = hand_suffix(back, t) if suffix == "_hand" else suffix
            if art(back + s):
                return "data:" + back + s
    s = hand_suffix(prefix, t) if suffix == "_hand" else suffix
    return "data:" + prefix + s


def lay_out_garments(items, pieces_of):
    """Seats every marker and its pieces as the garment syncs do; returns the pieces by marker."""
    torso = next(zof(i) for i in items if i["base_type"] == "Torso")
    sleeves = [i for i in items if i["base_type"] == "Sleeves"]
    ranked = sorted(range(len(sleeves)), key=lambda k: (zof(sleeves[k]), k))
    depth_of = {id(sleeves[k]): len(sleeves) - 1 - r for r, k in enumerate(ranked)}
    made = {}
    for group in MARKER_ORDER:
        for marker in [i for i in items if i["base_type"] in group]:
            mtype = marker["base_type"]
            if mtype == "Pants":
                base = zof(marker) if zof(marker) > torso else torso + 1
            else:
                base = max(zof(marker), 1)
            inst = marker["unique_id"].rsplit("_", 1)[1]
            lowest = None
            out = []
            for ptype, suffix, off, limbs in OWNERSHIP[mtype]:
                behind = mtype == "Sleeves" and ptype in ("UpSleeve Right", "Sleeve Right")
                if behind:
                    depth = depth_of[id(marker)]
                    derived = torso - 2 - 2 * depth + off
                    floor_off = off + 2 * (len(sleeves) - 1 - depth)
                    z = max(derived, limb_floor(items, limbs) + floor_off)
                elif limbs is None:
                    z = base + off
                else:
                    z = max(base + off, limb_floor(items, limbs) + off)
                if not behind:
                    lowest = z - off if lowest is None else min(lowest, z - off)
                prefix = piece_prefix(marker, items, suffix)
                if not art(prefix[len("data:"):]):
                    continue
                uid = f"{ptype}_{inst}{INITIALS.get(mtype, '')}"
                piece = {"unique_id": uid, "base_type": ptype, "prefix": prefix}
                for k in LAYERS:
                    piece[k] = marker[k]
                piece.update({"custom_z": z, "pos_x": 0.0, "pos_y": 0.0, "rot": 0.0,
                              "scale_x": 1.0, "scale_y": 1.0, "managed_by": marker["unique_id"]})
                out.append(piece)
            marker["custom_z"] = lowest
            made[marker["unique_id"]] = out
    return made


# --- Looks ---------------------------------------------------------------------------------

def colours(rec, over):
    c = {k: rec[k + "_colour"] for k in LAYERS[:8]}
    c["c_line"] = rec["lineart_colour"]
    for k, v in over.items():
        c[k] = v if len(v) == 8 else v + "ff"
    return c


class Look:
    def __init__(self):
        self.items = []
        self.counts = {}

    def add(self, base_type, number, z, col=None, stem=None, real_z=True, **fields):
        rec = record_of(base_type, number, stem)
        n = self.counts.get(base_type, 0) + 1
        self.counts[base_type] = n
        item = {"unique_id": f"{base_type}_{n}", "base_type": base_type,
                "prefix": rec["file_prefix"]}
        item.update(colours(rec, col or {}))
        item.update({"custom_z": float(z) if real_z else int(z), "pos_x": 0.0, "pos_y": 0.0,
                     "rot": 0.0, "scale_x": 1.0, "scale_y": 1.0, "flip_h": False,
                     "flip_v": False, "skew": 0.0})
        for k in ("pos_x", "pos_y", "rot", "scale_x", "scale_y"):
            if k in fields:
                item[k] = float(fields.pop(k))
        if fields.pop("skew_v", False):
            item["skew_v"] = 0.0
        item["sub_category"] = SUB_CATEGORY[base_type]
        if fields.pop("pinned", False):
            item["z_pinned"] = True
        assert not fields, fields
        self.items.append(item)
        return item

    def body(self, skin, line, z=None, limbs=None, skip=(), per_type=None):
        """The fourteen body pieces in one skin colour; z and art numbers by piece type."""
        zs = {"Head": 190, "Torso": 180, "Ear": 240, "Ear Right": 130, "Shoulder Right": 110,
              "Arm Right": 140, "Hand Right": 150, "Thigh Right": 160, "Foot Right": 170,
              "Shoulder Left": 250, "Arm Left": 280, "Hand Left": 340, "Thigh Left": 230,
              "Foot Left": 270}
        zs.update(z or {})
        nums = {t: 1 for t in BODY}
        nums.update({"Hand Right": 10, "Hand Left": 10, "Torso": 2})
        nums.update(limbs or {})
        col = {"c1": skin, "c2": "ebbddf", "c_line": line}
        for t in BODY:
            if t in skip:
                continue
            self.add(t, nums[t], zs[t], col, **(per_type or {}).get(t, {}))

    def face(self, eye, iris, pupil, brow, nose, mouth, z=None, **per_type):
        """Eyes, brows, nose and mouth; eye = (number, colours), and so on."""
        zs = {"Eyeshape Right": 220, "Eyeshape Left": 360, "Iris Left": 380, "Iris Right": 390,
              "Pupil Left": 430, "Pupil Right": 470, "Eyebrow Left": 450, "Eyebrow Right": 460,
              "Nose": 420, "Mouth": 480, "Highlight Left": 500, "Highlight Right": 501}
        zs.update(z or {})
        parts = [("Eyeshape Left", eye), ("Eyeshape Right", eye), ("Iris Left", iris),
                 ("Iris Right", iris), ("Pupil Left", pupil), ("Pupil Right", pupil),
                 ("Eyebrow Left", brow), ("Eyebrow Right", brow), ("Nose", nose),
                 ("Mouth", mouth)]
        hl = per_type.pop("highlight", (1, {}))
        parts += [("Highlight Left", hl), ("Highlight Right", hl)]
        for t, (num, col) in parts:
            self.add(t, num, zs[t], col, **per_type.get(t, {}))

    def garment(self, base_type, number, z, col=None, **fields):
        item = self.add(base_type, number, z, col, **fields)
        item["_marker"] = True
        return item

    def finish(self, whole_z_extra=0):
        """Lays out the garments, puts each marker's pieces after it, and strips helper keys."""
        made = lay_out_garments(self.items, None)
        out = []
        for item in self.items:
            marker = item.pop("_marker", False)
            if marker:
                item["custom_z"] = int(item["custom_z"])
            out.append(item)
            out.extend(made.get(item["unique_id"], []) if marker else [])
        return out


def unique(seq):
    seen = []
    for s in seq:
        if s not in seen:
            seen.append(s)
    return seen


# --- The ten characters ----------------------------------------------------------------------

def profile(name, creator="", pronouns="", age="", birthday="", gender="", personality="",
            likes="", dislikes="", bio=""):
    return {"profile_name": name, "profile_pronouns": pronouns, "profile_age": age,
            "profile_birthday": birthday, "profile_gender": gender,
            "profile_personality": personality, "profile_likes": likes,
            "profile_dislikes": dislikes, "profile_fav_tavi": "None", "profile_creator": creator,
            "profile_bio": bio}


def record(prof, look_items, groups, head_line_as_skin_line, schema=4.0, height=0.95,
           icon="hair2", chest=False, shadow=5.0, tint="eb1010", six_digit_skin=False,
           extra=None):
    head = next(i for i in look_items if i["base_type"] == "Head")
    hair = next((i for i in look_items if i["base_type"] == "Front Hair"), None)
    skin = head["c1"][:6] if six_digit_skin else head["c1"]
    line = head["c_line"] if head_line_as_skin_line else "ff9838ff"
    if six_digit_skin and head_line_as_skin_line:
        line = line[:6]
    rec = dict(prof)
    rec.update({"height_scale": height, "icon_hair": icon, "is_chest_active": chest,
                "shadow_index": shadow, "tint_colour": tint, "tint_strength": 0.0,
                "skin_c1": skin, "skin_lineart": line, "preview_skin": head["c1"],
                "preview_hair": hair["c1"] if hair else "ffffffff", "linked_groups": groups})
    rec.update(extra or {})
    rec["schema_version"] = schema
    rec["items"] = look_items
    return rec


EYE_GROUPS = [["Iris Left_1", "Pupil Left_1", "Pupil Right_1", "Iris Right_1"],
              ["Eyeshape Right_1", "Eyeshape Left_1"], ["Eyebrow Left_1", "Eyebrow Right_1"]]


def pippa():
    lk = Look()
    skin, sline = "ffe3d3", "e8906a"
    hair = {"c1": "ff8fb8", "c2": "ffc2d8", "c_line": "b8416e"}
    lk.body(skin, sline, per_type={"Hand Right": {"skew_v": True}, "Thigh Right": {"skew_v": True},
                                  "Foot Right": {"skew_v": True}})
    lk.face((3, {"c_line": "4a2236"}), (5, {"c1": "39c6b0", "c2": "8ff0dc"}),
            (5, {"c1": "1e4f4a"}), (3, {"c1": "b8416e", "c_line": "8a2f52"}),
            (2, {"c1": "ffb3a0", "c_line": "e8906a"}), (11, {"c1": "d9546f", "c_line": "7a2a3a"}),
            highlight=(2, {}))
    lk.add("Front Hair", 12, 440, hair)
    lk.add("Rear Hair", 2, 260, hair)
    lk.add("Ponytail", 4, 265, hair)
    lk.add("Ponytail Back", 1, 115, hair)
    lk.add("Ahoge", 3, 400, hair)
    lk.add("Shirt", 6, 350, {"c1": "7fe0d0", "c2": "4fc0b0", "c_line": "2a6f66"})
    lk.garment("Sleeves", 13, 410, {"c1": "7fe0d0", "c2": "4fc0b0", "c_line": "2a6f66"})
    lk.garment("Pants", 14, 330, {"c1": "3b4f8f", "c2": "2f3f73", "c_line": "1e2850"})
    lk.garment("Pant Right", 21, 338, {"c1": "3b4f8f", "c2": "2f3f73", "c_line": "1e2850"})
    lk.garment("Pant Left", 21, 339, {"c1": "3b4f8f", "c2": "2f3f73", "c_line": "1e2850"})
    lk.garment("Glove Left", 2, 414, {"c1": "ffffff", "c2": "ffd3e4", "c_line": "b8416e"})
    lk.garment("Glove Right", 2, 155, {"c1": "ffffff", "c2": "ffd3e4", "c_line": "b8416e"})
    lk.garment("Sock Left", 3, 290, {"c1": "ffffff", "c2": "ffd3e4", "c_line": "b8416e"})
    lk.garment("Sock Right", 3, 300, {"c1": "ffffff", "c2": "ffd3e4", "c_line": "b8416e"})
    lk.add("Shoe Left", 11, 310, {"c1": "ff6f91", "c2": "ffffff", "c_line": "7a2a3a"})
    lk.add("Shoe Right", 11, 320, {"c1": "ff6f91", "c2": "ffffff", "c_line": "7a2a3a"})
    lk.add("Head Accessory", 7, 611, {"c1": "ffd45c", "c_line": "8a6418"})
    lk.add("Makeup", 5, 200, {"c1": "ffadc6"}, stem="Makeup")
    lk.add("Makeup", 3, 201, {"c1": "ff9fb0"}, stem="Makeup")
    lk.add("Neck Accessory", 3, 370, {"c1": "ff6f91", "c_line": "7a2a3a"})
    lk.add("Ear Accessory Left", 1, 245, {"c1": "ffd45c"})
    lk.add("Ear Accessory Right", 1, 135, {"c1": "ffd45c"})
    lk.add("Belt", 2, 344, {"c1": "ff6f91", "c_line": "7a2a3a"})
    lk.add("Hand Accessory Left", 4, 491, {"c1": "ffd45c", "c_line": "8a6418"})
    lk.add("Hand Accessory Right", 1, 157, {"c1": "ffd45c", "c_line": "8a6418"})
    items = lk.finish()
    groups = EYE_GROUPS + [["Shoe Right_1", "Shoe Left_1"], ["Sock Left_1", "Sock Right_1"],
                           ["Glove Left_1", "Glove Right_1"],
                           ["Ear Accessory Left_1", "Ear Accessory Right_1"]]
    prof = profile("Pippa", "Tamsin Okoro", "She/Her", "19", "14/03/07", "Female", "Bubbly",
                   "Strawberry milk, loud music", "Rainy Mondays",
                   "Pippa runs the TAVI Corp. mail room as if it were a parade. Every parcel gets "
                   "a sticker, every delivery a little dance, and every new face a handwritten "
                   "welcome card. She keeps spare hair ties in every pocket and knows the birthday "
                   "of everyone on all nine floors. Nobody has ever seen her walk when she could "
                   "skip instead.")
    return record(prof, items, groups, False, chest=True, extra={"body_preset": 0.0})


def marlo():
    lk = Look()
    skin, sline = "e0a47c", "a8613a"
    hair = {"c1": "2e3550", "c2": "46507a", "c_line": "151a2c"}
    lk.body(skin, sline, skip=("Ear Right",), z={"Shoulder Right": 122})
    lk.face((6, {"c_line": "2a1a12"}), (3, {"c1": "e0962a", "c2": "ffd27a"}),
            (6, {"c1": "2a1a12"}), (9, {"c1": "151a2c", "c_line": "151a2c"}),
            (4, {"c1": "c98a60", "c_line": "a8613a"}), (7, {"c1": "8a3a2a", "c_line": "5a2416"}),
            highlight=(4, {}))
    lk.add("Front Hair", 1, 440, hair)
    lk.add("Rear Hair", 5, 260, hair)
    lk.add("Ahoge", 2, 400, hair)
    lk.add("Shirt", 4, 350, {"c1": "f2a93b", "c2": "d98a1f", "c_line": "6b4210"})
    lk.add("UpSleeve Left", 2, 412, {"c1": "f2a93b", "c2": "d98a1f", "c_line": "6b4210"})
    lk.add("UpSleeve Right", 2, 178, {"c1": "f2a93b", "c2": "d98a1f", "c_line": "6b4210"})
    lk.garment("Pants", 22, 330, {"c1": "4a6b3a", "c2": "3a5a2c", "c_line": "1f3318"})
    lk.add("Shoe Left", 4, 310, {"c1": "5a3a28", "c2": "8a6a50", "c_line": "2a1a10"})
    lk.add("Shoe Right", 4, 320, {"c1": "5a3a28", "c2": "8a6a50", "c_line": "2a1a10"})
    lk.add("Head Accessory", 5, 520, {"c1": "c83a3a", "c2": "ffffff", "c_line": "5a1616"})
    lk.add("Face Accessory", 3, 445, {"c1": "2a2a2a", "c2": "bfe6ff80", "c_line": "111111"})
    lk.add("Neck Accessory", 1, 370, {"c1": "c83a3a", "c_line": "5a1616"})
    lk.add("Hand Accessory Right", 1, 157, {"c1": "3a8fd9"})
    lk.add("Tail", 3, 120, {"c1": "5a5a66", "c_line": "151a2c"})
    lk.add("Arm Accessory Left", 7, 416, {"c1": "3a8fd9", "c_line": "1a3a5a"})
    lk.add("Arm Accessory Right", 7, 145, {"c1": "3a8fd9", "c_line": "1a3a5a"})
    lk.add("Thigh Accessory Left", 2, 235, {"c1": "3a8fd9", "c_line": "1a3a5a"})
    lk.add("Foot Accessory Left", 2, 275, {"c1": "ffffff", "c_line": "2a1a10"})
    lk.add("Foot Accessory Right", 2, 175, {"c1": "ffffff", "c_line": "2a1a10"})
    lk.add("Makeup", 7, 1001, {"c1": "a8613a"}, stem="Makeup")
    items = lk.finish()
    groups = EYE_GROUPS + [["Shoe Right_1", "Shoe Left_1"],
                           ["Pant Belt_1", "Upper Pant L_1", "Upper Pant R_1"],
                           ["UpSleeve Left_1", "UpSleeve Right_1"]]
    prof = profile("Marlo", "Dario Vantongeren", "He/Him", "24", "02/11/01", "Male", "Laid-back",
                   "Skateboards, night markets", "Alarm clocks",
                   "Marlo fixes the printers at TAVI Corp. and nobody quite knows how. He rolls in "
                   "on a skateboard with a toolbox under one arm, mutters at the machine for a "
                   "minute and leaves it purring. In the evenings he sketches comics about the "
                   "office plants, who in his stories are plotting a very slow takeover of the "
                   "building. He swears they are based on real events.")
    return record(prof, items, groups, True, schema=4, height=1.0, shadow=0.0, tint="ffffff",
                  chest=True)


def quill():
    lk = Look()
    skin, sline = "f6d5c0", "c9826a"
    hair = {"c1": "d9d4f2", "c2": "b3aadf", "c_line": "5e4f9a"}
    lk.body(skin, sline, z={"Shoulder Right": 111},
            per_type={"Hand Right": {"skew_v": True}, "Thigh Right": {"skew_v": True},
                      "Foot Right": {"skew_v": True}})
    lk.face((12, {"c_line": "3a2a5a"}), (1, {"c1": "8a6ad9", "c2": "c9b8ff"}),
            (12, {"c1": "2a1f4a"}), (4, {"c1": "5e4f9a", "c_line": "3a2a5a"}),
            (5, {"c1": "f0b8a0", "c_line": "c9826a"}), (4, {"c1": "a85a6a", "c_line": "5a2a36"}),
            highlight=(3, {}))
    lk.add("Front Hair", 5, 440, hair)
    lk.add("Rear Hair", 4, 260, hair)
    lk.add("Back Hair", 3, 120, hair)
    lk.add("Side Hair", 2, 435, hair)
    lk.add("Side Hair Back", 2, 115, hair)
    lk.add("Shirt", 5, 350, {"c1": "ffffff", "c2": "e4e0f5", "c_line": "5e4f9a"})
    lk.garment("Sleeves", 11, 405, {"c1": "ffffff", "c2": "e4e0f5", "c_line": "5e4f9a"})
    lk.add("Shirt", 2, 355, {"c1": "4a3f7a", "c2": "3a3066", "c3": "d9c27a", "c_line": "1f1a3a"})
    lk.garment("Sleeves", 12, 425, {"c1": "4a3f7a", "c2": "3a3066", "c_line": "1f1a3a"})
    lk.garment("Pants", 2, 330, {"c1": "2f2a40", "c2": "24203a", "c_line": "121020"})
    lk.add("Shoe Left", 1, 310, {"c1": "3a2a20", "c2": "6a5040", "c_line": "1a100a"})
    lk.add("Shoe Right", 1, 320, {"c1": "3a2a20", "c2": "6a5040", "c_line": "1a100a"})
    lk.add("Face Accessory", 6, 445, {"c1": "d9c27a", "c2": "e8f4ff80", "c_line": "6a5a2a"})
    lk.add("Neck Accessory", 2, 370, {"c1": "8a6ad9", "c_line": "3a2a5a"})
    lk.add("Head Accessory", 3, 591, {"c1": "c9b8ff", "c_line": "5e4f9a"})
    lk.add("Ear Accessory Left", 2, 245, {"c1": "d9c27a"})
    lk.add("Cape", 1, 110, {"c1": "4a3f7a", "c2": "8a6ad9", "c_line": "1f1a3a"})
    lk.add("Hand Accessory Left", 3, 490, {"c1": "d9c27a", "c_line": "6a5a2a"})
    lk.add("Shoulder Accessory Left", 3, 415, {"c1": "d9c27a", "c_line": "6a5a2a"})
    lk.add("Shoulder Accessory Right", 3, 112, {"c1": "d9c27a", "c_line": "6a5a2a"})
    lk.add("Ear Accessory Right", 2, 135, {"c1": "d9c27a"})
    lk.add("Torso Accessory", 2, 365, {"c1": "8a6ad9", "c_line": "3a2a5a"})
    lk.add("Makeup", 10, 200, {"c1": "c9b8ff"}, stem="Makeup")
    items = lk.finish()
    groups = EYE_GROUPS + [["Shoe Right_1", "Shoe Left_1"], ["Side Hair_1", "Side Hair Back_1"]]
    prof = profile("Quill", "Noor Halvorsen", "They/Them", "27", "30/09/98", "Non Binary",
                   "Curious", "Old maps, fountain pens", "Spoilers",
                   "Quill keeps the TAVI Corp. archive, a basement maze of boxes that only they "
                   "can find their way through. They write every label by hand in violet ink and "
                   "file complaints about the coffee in triplicate, just to be thorough. On quiet "
                   "afternoons they read old memos aloud to the boxes, convinced the paper likes "
                   "the company. They are usually right about such things.")
    return record(prof, items, groups, True, schema=4, icon="hair3")


def rook():
    lk = Look()
    skin, sline = "8d5a3c", "5a3422"
    hair = {"c1": "222228", "c2": "3a3a48", "c_line": "0a0a10"}
    lk.body(skin, sline, z={"Shoulder Right": 103},
            per_type={"Hand Right": {"skew_v": True}, "Thigh Right": {"skew_v": True},
                      "Foot Right": {"skew_v": True}})
    lk.face((13, {"c_line": "1a0f08"}), (2, {"c1": "3aa65a", "c2": "8ae0a0"}),
            (11, {"c1": "0f2a18"}), (10, {"c1": "222228", "c_line": "0a0a10"}),
            (6, {"c1": "7a4a30", "c_line": "5a3422"}), (14, {"c1": "5a2a20", "c_line": "2a1008"}),
            highlight=(5, {}))
    lk.add("Front Hair", 3, 440, hair)
    lk.add("Rear Hair", 7, 260, hair)
    lk.add("Ahoge", 1, 400, hair)
    lk.add("Shirt", 6, 350, {"c1": "e8e8e0", "c2": "c8c8c0", "c_line": "3a3a38"})
    lk.add("Jacket", 3, 375, {"c1": "2f5a3a", "c2": "244a2e", "c_line": "0f2414"})
    lk.garment("Sleeves", 21, 410, {"c1": "2f5a3a", "c2": "244a2e", "c_line": "0f2414"})
    lk.garment("Pants", 1, 330, {"c1": "3a3a44", "c2": "2a2a34", "c_line": "101016"})
    lk.garment("Sock Left", 1, 290, {"c1": "2f5a3a", "c2": "e8e8e0", "c_line": "0f2414"})
    lk.garment("Sock Right", 1, 300, {"c1": "2f5a3a", "c2": "e8e8e0", "c_line": "0f2414"})
    lk.add("Shoe Left", 7, 310, {"c1": "2a1a10", "c2": "5a4030", "c_line": "0a0604"})
    lk.add("Shoe Right", 7, 320, {"c1": "2a1a10", "c2": "5a4030", "c_line": "0a0604"})
    lk.add("Head Accessory", 26, 520, {"c1": "2f5a3a", "c2": "e0b040", "c_line": "0f2414"})
    lk.add("Neck Accessory", 6, 370, {"c1": "e0b040", "c_line": "5a4010"})
    lk.add("Hand Accessory Left", 1, 490, {"c1": "e0b040"})
    lk.add("Side Hair", 5, 435, hair)
    lk.add("Side Hair Back", 5, 115, hair)
    lk.add("Face Accessory", 7, 542, {"c1": "1a1a20", "c2": "2f5a3a", "c_line": "050508"})
    lk.add("Ear Accessory Left", 6, 245, {"c1": "e0b040"})
    lk.add("Ear Accessory Right", 6, 135, {"c1": "e0b040"})
    lk.add("Belt", 4, 336, {"c1": "2a1a10", "c_line": "0a0604"})
    lk.add("Hand Accessory Right", 2, 157, {"c1": "e0b040"})
    lk.add("Neck Accessory", 12, 371, {"c1": "2a1a10", "c_line": "0a0604"})
    lk.add("Thigh Accessory Left", 3, 235, {"c1": "2a1a10", "c_line": "0a0604"})
    lk.add("Torso Accessory", 3, 365, {"c1": "2a1a10", "c_line": "0a0604"})
    lk.add("Cape", 2, 104, {"c1": "2f5a3a", "c2": "e0b040", "c_line": "0f2414"})
    lk.add("Makeup", 9, 201, {"c1": "3a8f5a"}, stem="Makeup")
    items = lk.finish()
    groups = EYE_GROUPS + [["Shoe Right_1", "Shoe Left_1"], ["Sock Left_1", "Sock Right_1"]]
    prof = profile("Rook", "Imani Castellanos", "He/They", likes="Chess, thunderstorms")
    return record(prof, items, groups, True)


def wren():
    lk = Look()
    skin, sline = "fbe0c8", "d08a66"
    hair = {"c1": "e2753a", "c2": "f29a5c", "c_line": "7a3414"}
    lk.body(skin, sline, z={"Shoulder Right": 112},
            per_type={"Hand Right": {"skew_v": True}, "Thigh Right": {"skew_v": True},
                      "Foot Right": {"skew_v": True}})
    lk.face((9, {"c_line": "5a2a14"}), (4, {"c1": "4a8a3a", "c2": "9ad07a"}),
            (6, {"c1": "1f3a14"}), (2, {"c1": "b8562a", "c_line": "7a3414"}),
            (1, {"c1": "e8a888", "c_line": "d08a66"}), (3, {"c1": "c8563a", "c_line": "6a2414"}),
            highlight=(1, {}))
    lk.add("Front Hair", 8, 440, hair)
    lk.add("Rear Hair", 1, 260, hair)
    lk.add("Back Hair", 5, 120, hair)
    lk.add("Ponytail Back", 2, 110, hair)
    lk.add("Shirt", 15, 350, {"c1": "fff4d6", "c2": "f0dcaa", "c_line": "7a5a2a"})
    lk.garment("Sleeves", 15, 410, {"c1": "fff4d6", "c2": "f0dcaa", "c_line": "7a5a2a"})
    lk.garment("Pants", 14, 330, {"c1": "5a7ab8", "c2": "4a6aa0", "c_line": "1f2f5a"})
    lk.add("Skirt", 2, 335, {"c1": "c84a3a", "c2": "a83a2a", "c_line": "5a1a10"})
    lk.garment("Sock Left", 2, 290, {"c1": "fff4d6", "c2": "c84a3a", "c_line": "7a3414"})
    lk.garment("Sock Right", 2, 300, {"c1": "fff4d6", "c2": "c84a3a", "c_line": "7a3414"})
    lk.add("Shoe Left", 5, 310, {"c1": "7a3a20", "c2": "a85a3a", "c_line": "3a1a08"})
    lk.add("Shoe Right", 5, 320, {"c1": "7a3a20", "c2": "a85a3a", "c_line": "3a1a08"})
    lk.add("Head Accessory", 10, 531, {"c1": "ffd45c", "c2": "ffffff", "c_line": "8a6418"})
    lk.add("Makeup", 7, 200, {"c1": "d08a66"}, stem="Makeup")
    lk.add("Belt", 1, 340, {"c1": "7a3a20", "c_line": "3a1a08"})
    lk.add("Ahoge", 4, 400, hair)
    lk.add("Makeup", 4, 201, {"c1": "ff9f90"}, stem="Makeup")
    lk.add("Neck Accessory", 8, 370, {"c1": "c84a3a", "c_line": "5a1a10"})
    lk.add("Ear Accessory Left", 7, 245, {"c1": "ffd45c"})
    lk.add("Hand Accessory Left", 5, 490, {"c1": "c84a3a"})
    lk.add("Foot Accessory Right", 3, 175, {"c1": "c84a3a"})
    items = lk.finish()
    groups = EYE_GROUPS + [["Shoe Right_1", "Shoe Left_1"], ["Sock Left_1", "Sock Right_1"]]
    prof = profile("Wren", "Lotte Brannigan", "She/Her", "22", "05/05/03",
                   likes="Baking bread, birdsong", dislikes="Cold tea")
    return record(prof, items, groups, False, chest=True)


def kestrel():
    lk = Look()
    skin, sline = "c68a63", "8a5436"
    hair = {"c1": "3aa6a0", "c2": "6ad0c8", "c_line": "14504c"}
    lk.body(skin, sline, z={"Back Hair": 93} and None,
            per_type={"Hand Right": {"skew_v": True}, "Thigh Right": {"skew_v": True},
                      "Foot Right": {"skew_v": True}})
    lk.face((2, {"c_line": "2a1408"}), (6, {"c1": "d9a02a", "c2": "ffe08a"}),
            (1, {"c1": "3a2408"}), (6, {"c1": "14504c", "c_line": "0a2a28"}),
            (3, {"c1": "a86a48", "c_line": "8a5436"}), (5, {"c1": "7a3a2a", "c_line": "3a1a10"}),
            highlight=(6, {}))
    lk.add("Front Hair", 20, 440, hair)
    lk.add("Rear Hair", 2, 260, hair)
    lk.add("Back Hair", 6, 93, hair)
    lk.add("Shirt", 9, 350, {"c1": "2a2a36", "c2": "1f1f2a", "c_line": "0a0a10"})
    lk.add("Jacket", 4, 375, {"c1": "d94a3a", "c2": "b83a2a", "c_line": "5a1a10"})
    lk.garment("Sleeves", 16, 410, {"c1": "d94a3a", "c2": "b83a2a", "c_line": "5a1a10"})
    lk.garment("Pants", 3, 330, {"c1": "2a2a36", "c2": "1f1f2a", "c_line": "0a0a10"})
    lk.add("Shoe Left", 13, 310, {"c1": "1a1a20", "c2": "d94a3a", "c_line": "050508"})
    lk.add("Shoe Right", 13, 320, {"c1": "1a1a20", "c2": "d94a3a", "c_line": "050508"})
    lk.add("Wing Left", 2, 94, {"c1": "2a2a36", "c2": "d94a3a", "c_line": "0a0a10"})
    lk.add("Wing Right", 2, 95, {"c1": "2a2a36", "c2": "d94a3a", "c_line": "0a0a10"})
    lk.add("Ear Accessory Right", 2, 135, {"c1": "c0c0c8"})
    lk.add("Ear Accessory Left", 3, 245, {"c1": "c0c0c8"})
    lk.add("Neck Accessory", 3, 370, {"c1": "1a1a20", "c_line": "050508"})
    lk.add("Ear Accessory Left", 10, 246, {"c1": "c0c0c8"})
    lk.add("Torso Accessory", 1, 365, {"c1": "c0c0c8"})
    lk.add("Side Hair", 8, 435, hair)
    lk.add("Ahoge", 7, 400, hair)
    lk.add("Face Accessory", 4, 446, {"c1": "ffffff", "c_line": "8a5436"})
    lk.add("Makeup", 1, 200, {"c1": "14504c"}, stem="Makeup")
    lk.add("Belt", 5, 338, {"c1": "1a1a20", "c_line": "050508"})
    lk.add("Arm Accessory Left", 8, 416, {"c1": "c0c0c8", "c_line": "3a3a40"})
    lk.add("Arm Accessory Right", 8, 145, {"c1": "c0c0c8", "c_line": "3a3a40"})
    lk.add("Hand Accessory Left", 8, 490, {"c1": "1a1a20"})
    lk.add("Thigh Accessory Left", 4, 235, {"c1": "1a1a20", "c_line": "050508"})
    lk.add("Neck Accessory", 10, 371, {"c1": "c0c0c8", "c_line": "3a3a40"})
    lk.add("Head Accessory", 6, 501, {"c1": "1a1a20", "c2": "d94a3a", "c_line": "050508"})
    items = lk.finish()
    groups = EYE_GROUPS + [["Shoe Right_1", "Shoe Left_1"], ["Wing Left_1", "Wing Right_1"],
                           ["Ear Accessory Right_1", "Ear Accessory Left_1"]]
    prof = profile("Kestrel", "Ravi Abernathy", "She/They", gender="Woman",
                   personality="Fearless", likes="Motorbikes, late shows", dislikes="Small talk")
    return record(prof, items, groups, True, chest=True, six_digit_skin=True,
                  extra={"clips": {}})


def fennel():
    lk = Look()
    skin, sline = "ffeede", "e3a07f"
    hair = {"c1": "7fbf6a", "c2": "a8dc8a", "c_line": "2f5a24"}
    lk.body(skin, sline, z={"Shoulder Right": 112},
            per_type={"Hand Right": {"skew_v": True}, "Thigh Right": {"skew_v": True},
                      "Foot Right": {"skew_v": True}})
    lk.face((14, {"c_line": "2a3a1a"}), (7, {"c1": "c8782a", "c2": "f0b86a"}),
            (4, {"c1": "3a2a10"}), (5, {"c1": "4a7a3a", "c_line": "2f5a24"}),
            (7, {"c1": "f0b8a0", "c_line": "e3a07f"}), (6, {"c1": "c86a6a", "c_line": "6a2a2a"}),
            highlight=(7, {}))
    lk.add("Front Hair", 30, 440, hair)
    lk.add("Rear Hair", 12, 260, hair)
    lk.add("Back Hair", 8, 101, hair)
    lk.add("Ahoge", 5, 400, hair)
    lk.add("Shirt", 8, 350, {"c1": "f0e0c0", "c2": "d8c8a0", "c_line": "5a4a2a"})
    lk.garment("Sleeves", 19, 410, {"c1": "f0e0c0", "c2": "d8c8a0", "c_line": "5a4a2a"})
    lk.garment("Pants", 35, 330, {"c1": "6a4a2a", "c2": "5a3a1f", "c_line": "2a1a08"})
    lk.add("Shoe Left", 10, 310, {"c1": "3a5a2a", "c2": "6a8a4a", "c_line": "1a2a10"})
    lk.add("Shoe Right", 10, 320, {"c1": "3a5a2a", "c2": "6a8a4a", "c_line": "1a2a10"})
    lk.add("Head Accessory", 12, 618, {"c1": "ff9fb0", "c2": "ffd45c", "c_line": "7a2a3a"})
    lk.add("Cape", 4, 102, {"c1": "4a7a3a", "c2": "6a9a5a", "c_line": "1a2a10"})
    lk.add("Belt", 3, 340, {"c1": "3a2a10", "c_line": "1a1008"})
    lk.add("Tail", 5, 103, {"c1": "7fbf6a", "c_line": "2f5a24"})
    lk.add("Side Hair", 10, 435, hair)
    lk.add("Side Hair Back", 10, 115, hair)
    lk.add("Ponytail", 10, 265, hair)
    lk.add("Jacket", 6, 375, {"c1": "4a7a3a", "c2": "3a6a2a", "c_line": "1a2a10"})
    lk.add("Neck Accessory", 9, 370, {"c1": "d9a02a", "c_line": "5a3a10"})
    lk.add("Face Accessory", 12, 445, {"c1": "6a4a2a", "c2": "e8f4ff80", "c_line": "2a1a08"})
    lk.add("Makeup", 12, 200, {"c1": "e3a07f"}, stem="Makeup")
    lk.add("Ear Accessory Left", 9, 245, {"c1": "d9a02a"})
    lk.add("Ear Accessory Right", 9, 135, {"c1": "d9a02a"})
    lk.add("Hand Accessory Right", 3, 157, {"c1": "d9a02a"})
    lk.add("Foot Accessory Left", 3, 275, {"c1": "6a4a2a"})
    lk.add("Foot Accessory Right", 4, 175, {"c1": "6a4a2a"})
    lk.add("Head Accessory", 17, 616, {"c1": "d9a02a", "c_line": "5a3a10"})
    lk.add("Hand Accessory Left", 10, 490, {"c1": "d9a02a", "c_line": "5a3a10"})
    items = lk.finish()
    groups = EYE_GROUPS + [["Shoe Right_1", "Shoe Left_1"]]
    prof = profile("Fennel", "Beatrix Oyelaran", "He/Him", birthday="21/06/99",
                   personality="Gentle")
    return record(prof, items, groups, False)


def odette():
    lk = Look()
    skin, sline = "f2c6a8", "c07a58"
    hair = {"c1": "9c2a3a", "c2": "c84a5a", "c_line": "4a0a14"}
    lk.body(skin, sline, per_type={"Hand Right": {"skew_v": True}, "Thigh Right": {"skew_v": True}})
    lk.face((8, {"c_line": "3a0a14"}), (10, {"c1": "6a2a8a", "c2": "b87ad9"}),
            (13, {"c1": "2a0a3a"}), (7, {"c1": "6a1a24", "c_line": "4a0a14"}),
            (8, {"c1": "e0a888", "c_line": "c07a58"}), (10, {"c1": "b82a3a", "c_line": "5a0a14"}),
            highlight=(8, {}))
    lk.add("Front Hair", 40, 440, hair)
    lk.add("Rear Hair", 6, 260, hair)
    lk.add("Back Hair", 11, 120, hair)
    lk.add("Ponytail Back", 8, 90, hair)
    lk.add("Shirt", 10, 350, {"c1": "1f1a24", "c2": "2f2a36", "c_line": "0a080c"})
    lk.garment("Sleeves", 20, 410, {"c1": "1f1a24", "c2": "2f2a36", "c_line": "0a080c"})
    lk.garment("Pants", 38, 330, {"c1": "1f1a24", "c2": "2f2a36", "c_line": "0a080c"})
    lk.garment("Sock Left", 3, 290, {"c1": "2f2a36", "c2": "9c2a3a", "c_line": "0a080c"})
    lk.garment("Sock Right", 3, 300, {"c1": "2f2a36", "c2": "9c2a3a", "c_line": "0a080c"})
    lk.add("Shoe Left", 2, 310, {"c1": "9c2a3a", "c2": "1f1a24", "c_line": "3a0a14"})
    lk.add("Shoe Right", 2, 320, {"c1": "9c2a3a", "c2": "1f1a24", "c_line": "3a0a14"})
    lk.add("Head Accessory", 1, 991, {"c1": "d9c27a", "c2": "9c2a3a", "c_line": "5a4a10"})
    lk.add("Neck Accessory", 7, 370, {"c1": "9c2a3a", "c_line": "3a0a14"})
    lk.add("Ear Accessory Left", 5, 245, {"c1": "d9c27a"})
    lk.add("Ear Accessory Right", 5, 135, {"c1": "d9c27a"})
    lk.add("Makeup", 8, 200, {"c1": "b82a3a"}, stem="Makeup")
    lk.add("Skirt", 5, 335, {"c1": "9c2a3a", "c2": "7a1a2a", "c_line": "3a0a14"})
    lk.add("Belt", 6, 336, {"c1": "d9c27a", "c_line": "5a4a10"})
    lk.add("Cape", 5, 91, {"c1": "1f1a24", "c2": "9c2a3a", "c_line": "0a080c"})
    lk.add("Side Hair", 12, 435, hair)
    lk.add("Side Hair Back", 12, 115, hair)
    lk.add("Face Accessory", 5, 445, {"c1": "d9c27a", "c_line": "5a4a10"})
    lk.add("Hand Accessory Left", 9, 490, {"c1": "d9c27a"})
    lk.add("Hand Accessory Right", 10, 157, {"c1": "d9c27a"})
    lk.add("Shoulder Accessory Left", 4, 415, {"c1": "9c2a3a", "c_line": "3a0a14"})
    lk.add("Shoulder Accessory Right", 4, 112, {"c1": "9c2a3a", "c_line": "3a0a14"})
    lk.add("Torso Accessory", 4, 365, {"c1": "d9c27a", "c_line": "5a4a10"})
    lk.add("Head Accessory", 16, 520, {"c1": "9c2a3a", "c_line": "3a0a14"})
    items = lk.finish()
    groups = EYE_GROUPS + [["Shoe Right_1", "Shoe Left_1"], ["Sock Left_1", "Sock Right_1"],
                           ["Ear Accessory Left_1", "Ear Accessory Right_1"]]
    prof = profile("Odette", "Casimir Lindqvist", age="31", likes="Opera, velvet")
    return record(prof, items, groups, False)


def mannequin():
    lk = Look()
    lk.body("fef3e9", "fc9639")
    lk.face((9, {}), (12, {}), (11, {}), (4, {}), (35, {}), (9, {}), highlight=(3, {}))
    for item in lk.items[14:]:
        item["custom_z"] = int(item["custom_z"])
    lk.add("Shirt", 2, 350)
    lk.garment("Pants", 14, 330, {"c1": "85878c", "c2": "c2c2c2", "c_line": "49577a"})
    items = lk.finish()
    prof = profile("MANNEQUIN")
    return record(prof, items, EYE_GROUPS, False, height=1.0, icon="hair")


TABLE = [("Preset_Pippa", pippa), ("Preset_Marlo", marlo), ("Preset_Quill", quill),
         ("Preset_Rook", rook), ("Preset_Wren", wren), ("Preset_Kestrel", kestrel),
         ("Preset_Fennel", fennel), ("Preset_Odette", odette), ("Preset_Mannequin", mannequin)]

def intern():
    """The default character as a premade: sorted into the customiser's tabs, a straight leg."""
    rec = json.loads(json.dumps(INTERN))
    for item in rec["items"]:
        if "managed_by" not in item:
            item["sub_category"] = SUB_CATEGORY[item["base_type"]]
        if item["unique_id"] in ("Hand Right_1", "Thigh Right_1", "Foot Right_1"):
            item["skew_v"] = 0.0
        if item["unique_id"] in ("Thigh Right_1", "Foot Right_1"):
            item["rot"] = 0.0
            item["pos_x"] = 0.0
    rec["shadow_index"] = 5.0
    rec["tint_strength"] = 0.0
    items = rec.pop("items")
    rec["schema_version"] = 4.0
    rec["items"] = items
    return rec


TABLE.append(("Preset_Intern", intern))


def find(rec, uid):
    return next(i for i in rec["items"] if i["unique_id"] == uid)


def touch(rec, uid, **fields):
    item = find(rec, uid)
    for k, v in fields.items():
        if k == "z":
            item["custom_z"] = v
        elif k == "editor_keys":
            item.update({"flip_h": False, "flip_v": False, "skew": 0.0})
        else:
            item[k] = v


def pin(rec, uids):
    for uid in uids:
        find(rec, uid)["z_pinned"] = True


def finishing_touches(table):
    """What players would have done in the editors: pins, tilts, nudges and a few sizes."""
    t = table
    touch(t["Preset_Pippa"], "Head Accessory_1", rot=-8.16)
    touch(t["Preset_Pippa"], "Belt_1", pos_y=10.0)
    for uid in ("Upper Pant R_1pr", "Upper Pant L_1pl", "Glove Hand Left_1", "Glove Hand Right_1"):
        touch(t["Preset_Pippa"], uid, editor_keys=True)
    touch(t["Preset_Marlo"], "Tail_1", pos_x=80.8)
    touch(t["Preset_Rook"], "Hand Accessory Right_1", scale_x=0.6, scale_y=0.6)
    pin(t["Preset_Rook"], ["Hand Accessory Left_1"])
    touch(t["Preset_Kestrel"], "Wing Left_1", scale_x=1.1, scale_y=1.1)
    touch(t["Preset_Kestrel"], "Wing Right_1", scale_x=1.1, scale_y=1.1)
    touch(t["Preset_Kestrel"], "Head Accessory_1", rot=5.0)
    touch(t["Preset_Fennel"], "Tail_1", pos_x=-39.0)
    fennel_pins = ["Front Hair_1", "Rear Hair_1", "Back Hair_1", "Side Hair_1", "Side Hair Back_1",
                   "Ponytail_1", "Ahoge_1", "Cape_1", "Tail_1", "Sleeve Left_1",
                   "UpSleeve Left_1"]
    pin(t["Preset_Fennel"], fennel_pins)
    for uid in ("Sleeve Left_1", "UpSleeve Left_1", "Sleeve Right_1", "UpSleeve Right_1"):
        touch(t["Preset_Fennel"], uid, c2="c8b890ff", editor_keys=True)
    touch(t["Preset_Fennel"], "Sleeve Left_1", z=418)
    touch(t["Preset_Fennel"], "UpSleeve Left_1", z=417)
    odette_pins = ["Head_1", "Ear_1", "Ear Right_1", "Front Hair_1", "Rear Hair_1", "Back Hair_1",
                   "Ponytail Back_1", "Side Hair_1", "Side Hair Back_1", "Cape_1", "Skirt_1",
                   "Belt_1", "Shoe Left_1", "Shoe Right_1", "Head Accessory_1", "Head Accessory_2",
                   "Neck Accessory_1", "Face Accessory_1", "Upper Pant L_1", "Upper Pant R_1"]
    pin(t["Preset_Odette"], odette_pins)
    touch(t["Preset_Odette"], "Upper Pant L_1", editor_keys=True)
    touch(t["Preset_Odette"], "Upper Pant R_1", editor_keys=True)
    touch(t["Preset_Odette"], "UpSleeve Left_1", editor_keys=True)
    touch(t["Preset_Odette"], "Sleeve Left_1", editor_keys=True)


def distance(a, b):
    return sum((int(a[i:i + 2], 16) / 255 - int(b[i:i + 2], 16) / 255) ** 2
               for i in (0, 2, 4)) ** 0.5


def check(table):
    problems = []
    for key, rec in table.items():
        ids = [i["unique_id"] for i in rec["items"]]
        if len(ids) != len(set(ids)):
            problems.append(f"{key}: repeated ids")
        by_id = {i["unique_id"]: i for i in rec["items"]}
        skin = rec["skin_c1"][:6]
        for item in rec["items"]:
            for k in LAYERS:
                if not re.fullmatch(r"[0-9a-f]{8}", item[k]):
                    problems.append(f"{key}/{item['unique_id']}: colour {k}")
            guarded = {"Shirt": LAYERS[:8], "Pants": ["c1"], "Pant Right": ["c1"],
                       "Pant Left": ["c1"], "Pant Belt": ["c1"]}.get(item["base_type"], [])
            for k in guarded:
                if item[k][6:] != "ff" or distance(item[k], skin) < 0.05:
                    problems.append(f"{key}/{item['unique_id']}: {k} too close to the skin")
            owner = item.get("managed_by")
            if owner and (owner not in by_id or by_id[owner]["base_type"] not in OWNERSHIP):
                problems.append(f"{key}/{item['unique_id']}: owner")
            stem = item["prefix"][len("data:"):]
            if not any(art(stem + v) for v in ("", "_flat", "_chest")) and \
                    item["base_type"] not in OWNERSHIP:
                problems.append(f"{key}/{item['unique_id']}: no art {item['prefix']}")
        seen = set()
        for g in rec["linked_groups"]:
            if len(g) < 2 or any(u not in by_id or u in seen for u in g):
                problems.append(f"{key}: group {g}")
            seen.update(g)
    if problems:
        raise SystemExit("\n".join(problems))


def main():
    table = {}
    for key, build in TABLE:
        table[key] = build()
    finishing_touches(table)
    check(table)
    with open(OUT, "w") as f:
        f.write(json.dumps(table, indent="\t", ensure_ascii=False) + "\n")
    types = set()
    whole = pinned = skew = skew_v = 0
    for key, rec in table.items():
        items = rec["items"]
        types |= {i["base_type"] for i in items}
        whole += sum(isinstance(i["custom_z"], int) for i in items)
        pinned += sum(i.get("z_pinned", False) for i in items)
        skew += sum("skew" in i for i in items)
        skew_v += sum("skew_v" in i for i in items)
        zs = [int(i["custom_z"]) for i in items]
        print(key, len(items), "managed", sum("managed_by" in i for i in items),
              "z", min(zs), max(zs), "pinned", sum(i.get("z_pinned", False) for i in items))
    print("items", sum(len(r["items"]) for r in table.values()), "types", len(types),
          "whole z", whole, "pinned", pinned, "skew", skew, "skew_v", skew_v)
    print("unused", sorted(set(CATALOGUE) - types))


if __name__ == "__main__":
    main()
