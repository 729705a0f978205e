#!/usr/bin/env python3
"""Writes the hand-authored content tables into content/data/ and content/art_families.json.

Run by hand after editing this file; the outputs are committed and the build never runs it.
Everything here is deterministic: the authored list orders come from fixed seeds.
"""
import json
import os
import random

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "data")


def span(lo, hi):
    return list(range(lo, hi + 1))


def pick(lo, hi, count, keep=(), drop=(), seed="x"):
    """`count` numbers from lo..hi: always the `keep` ones, never the `drop` ones."""
    pool = [n for n in span(lo, hi) if n not in drop]
    extra = len(pool) - count
    assert extra >= 0, (lo, hi, count)
    rng = random.Random(seed)
    # The lowest and highest numbers of the range are always offered.
    keep = set(keep) | {lo, hi}
    candidates = [n for n in pool if n not in keep]
    removed = set(rng.sample(candidates, extra))
    out = [n for n in pool if n not in removed]
    assert len(out) == count
    return out


def authored(nums, first, seed):
    """An authored order: `first`, then the rest in a fixed shuffled order."""
    rest = [n for n in nums if n != first]
    random.Random(seed).shuffle(rest)
    return [first] + rest


def recs(folder, stem, nums, side=""):
    return [f"{folder}/{stem}_{n:04d}{side}" for n in nums]


cat = {}

# Hair
fh = pick(1, 139, 131, keep=(60, 66), seed="fh")
cat["Front Hair"] = recs("Hair", "fronthair", authored(fh, 66, "fh"))
rh = pick(1, 127, 124, keep=(64, 120), seed="rh")
cat["Rear Hair"] = recs("Hair", "rearhair", authored(rh, 120, "rh"))
bh = recs("Hair", "backhair", authored(pick(1, 75, 70, keep=(48, 63), seed="bh"), 63, "bh"))
bh.insert(15, "Hair/ponytailback_0043")
bh.insert(22, "Hair/ponytailback_0044")
bh.append("Hair/ponytail_0059")
cat["Back Hair"] = bh
cat["Side Hair"] = recs("Hair", "sidehair", authored(span(2, 63), 43, "sh"))
cat["Side Hair Back"] = recs("Hair", "sidehairback", authored(span(2, 62), 43, "shb"))
cat["Ahoge"] = recs("Hair", "ahoge", span(1, 36))
pt = pick(1, 63, 60, keep=(1,), drop=(59,), seed="pt")
cat["Ponytail"] = recs("Hair", "ponytail", authored(pt, 1, "pt"))
cat["Ponytail Back"] = recs("Hair", "ponytailback", pick(1, 61, 53, drop=(43, 44), seed="ptb"))

# Face
special_eyes = (2, 8, 9, 57, 58, 62, 63, 64, 76) + tuple(span(19, 40)) + (1, 3, 41)
eyes = authored(pick(1, 76, 63, keep=special_eyes, seed="eye"), 1, "eye")
cat["Eyeshape Left"] = recs("Eye", "eyeshape", eyes)
cat["Eyeshape Right"] = recs("Eye", "eyeshapeb", eyes)
iris = pick(1, 42, 37, keep=(12,), seed="iris")
cat["Iris Left"] = recs("Eye", "irisleft", iris)
cat["Iris Right"] = recs("Eye", "irisright", iris)
pupils = authored(pick(1, 77, 76, keep=(3, 11), seed="pupil"), 3, "pupil")
cat["Pupil Right"] = recs("Eye", "pupilright", pupils)
cat["Pupil Left"] = recs("Eye", "pupilleft", pupils)
cat["Highlight Left"] = recs("Eye", "eyeh", span(1, 22))
cat["Highlight Right"] = recs("Eye", "eyehr", span(1, 22))
cat["Eyebrow Left"] = recs("Eyebrow", "eyebrow", authored(span(1, 55), 45, "ebl"))
cat["Eyebrow Right"] = recs("Eyebrowb", "eyebrowb", authored(span(1, 55), 45, "ebr"))
cat["Nose"] = recs("Nose", "nose", span(1, 42))
cat["Mouth"] = recs("Mouth", "mouth", pick(2, 167, 132, keep=(2, 9), seed="mouth"))
mk = recs("Makeup", "Makeup", authored(pick(1, 81, 56, keep=(3, 7), seed="mk"), 3, "mk"))
mk[7:7] = recs("Blush", "blush", span(1, 4))
cat["Makeup"] = mk
cat["Emotes"] = recs("Emotes", "emotes", [6, 7, 9, 11])
cat["Face Accessory"] = recs("FAccessory", "faccessory", span(1, 78))
cat["Blush"] = recs("Blush", "blush", span(1, 4))

# Upper body
cat["Shirt"] = recs("Shirts", "shirt", authored(pick(2, 122, 110, keep=(2, 6, 70), seed="shirt"), 6, "shirt"))
cat["UpSleeve Right"] = recs("Sleeves", "upsleever", pick(1, 98, 88, seed="usr"))
cat["UpSleeve Left"] = recs("Sleeves", "upsleevel", pick(1, 97, 85, seed="usl"))
sleeves = pick(11, 163, 120, keep=(76, 144, 149, 150, 151), seed="slv")
cat["Sleeves"] = recs("Sleeves", "sleeves", authored([n for n in sleeves if n not in (149, 150, 151)], 76, "slv"))
for key in ("Upper Sleeve Left", "Upper Sleeve Right", "Lower Sleeve Left", "Lower Sleeve Right"):
    cat[key] = recs("Sleeves", "sleeves", sleeves)
cat["Sleeve Left"] = recs("Sleeves", "sleevel", pick(1, 156, 98, seed="sll"))
cat["Sleeve Right"] = recs("Sleeves", "sleever", pick(1, 156, 103, seed="slr"))
cat["Jacket"] = recs("Jackets", "jacket", pick(3, 59, 56, keep=(3,), seed="jacket"))
ha = recs("HAccessory", "headaccessory", authored(pick(1, 293, 256, keep=(234,), drop=(2,), seed="ha"), 234, "ha"))
ha.insert(11, "HAccessory/headaccesssory_0002")
cat["Head Accessory"] = ha
na_nums = pick(1, 254, 248, keep=(1, 5, 253, 254), drop=(22, 23, 24), seed="na")
na_body = authored([n for n in na_nums if n not in (253, 254)], 1, "na")
cat["Neck Accessory"] = (recs("NAccessory", "NeckAccessory", na_body)
                         + recs("Cape", "cape", [69, 70, 71])
                         + recs("TOAccessory", "torsoaccessory", [48, 49])
                         + recs("NAccessory", "NeckAccessory", [253, 254]))
cat["Torso Accessory"] = recs("TOAccessory", "torsoaccessory",
                              pick(1, 51, 46, keep=(1,), drop=(32, 33, 48, 49), seed="ta"))
cat["Glove Right"] = recs("Gloves", "gloveb", span(2, 49))
cat["Glove Left"] = recs("Gloves", "glove", span(2, 49))

# Lower body
belts = authored(span(1, 49), 1, "belt")
belt_list = recs("Belts", "belt", belts)
belt_list.insert(48, "Skirts/skirts_0035")
cat["Belt"] = belt_list
pants = pick(1, 126, 70, keep=(1, 2, 3, 89, 105, 108), seed="pants")
cat["Pants"] = recs("Pant", "pants", authored(pants, 108, "pants"))
cat["Pant Right"] = recs("Pant", "pants", pants)
cat["Pant Left"] = recs("Pant", "pants", pants)
cat["Upper Pant L"] = recs("Pant", "upperpantl", [1, 2])
cat["Upper Pant R"] = recs("Pant", "upperpantr", [2, 1])
cat["Pant R"] = ["Belts/belt_0001"]
cat["Pant L"] = ["Belts/belt_0001"]
cat["Pant Belt"] = recs("Pant", "pantbelt", pick(1, 16, 15, keep=(1,), seed="pb"))
cat["Thigh Accessory Left"] = recs("THAccessory", "thighaccessoryl", pick(1, 47, 42, keep=(1,), seed="thl"))
cat["Thigh Accessory Right"] = recs("THAccessory", "thighaccessoryr", pick(6, 45, 39, keep=(6,), seed="thr"))
cat["Skirt"] = recs("Skirts", "skirts", authored(pick(1, 64, 62, keep=(37,), drop=(35,), seed="sk"), 37, "sk"))
shoes = authored(pick(1, 66, 61, keep=(17, 19), seed="shoe"), 17, "shoe")
cat["Shoe Left"] = recs("Shoes", "shoel", shoes)
cat["Shoe Right"] = recs("Shoes", "shoer", shoes)
cat["Foot Accessory Right"] = recs("FootAccessory", "footaccessory", pick(1, 72, 71, keep=(1,), seed="ftr"), "_r")
cat["Foot Accessory Left"] = recs("FootAccessory", "footaccessory", pick(1, 72, 65, keep=(1,), seed="ftl"), "_l")
cat["Sock Left"] = recs("Socks", "sockl", span(1, 32))
cat["Sock Right"] = recs("Socks", "sockr", span(1, 32))
cat["Ear Accessory Left"] = recs("Ear Accessory", "Earring", pick(1, 54, 44, keep=(1,), seed="eal"))
cat["Ear Accessory Right"] = recs("Ear Accessory", "Earringb", pick(1, 54, 49, keep=(1,), seed="ear"))
cat["Skin Accessory"] = (recs("SAccessory", "skinaccessory", span(1, 72))
                         + recs("SAccessory", "skinaccessoryr", span(1, 94))
                         + recs("SAccessory", "skinaccessory", span(74, 77))
                         + recs("SAccessory", "skinaccessoryr", span(96, 98)))
ARM_NUMS = [5] + span(7, 11) + span(13, 49) + span(87, 91)
SHOULDER_NUMS = [3, 4, 6, 12] + span(50, 86)
cat["Arm Accessory Left"] = recs("AAccessory", "armaccessoryl", ARM_NUMS)
cat["Shoulder Accessory Left"] = recs("AAccessory", "armaccessoryl", SHOULDER_NUMS)
sar = recs("AAccessory", "armaccessoryr", SHOULDER_NUMS)
sar[4:4] = recs("TOAccessory", "torsoaccessory", [32, 33])
cat["Shoulder Accessory Right"] = sar
cat["Arm Accessory Right"] = recs("AAccessory", "armaccessoryr", ARM_NUMS)
cat["Hand Accessory Left"] = recs("HandAccessory", "handaccessory", pick(1, 43, 22, keep=(1, 34), seed="hal"))
cat["Hand Accessory Right"] = recs("HandAccessory", "handaccessoryr", pick(1, 43, 15, keep=(1,), seed="har"))
capes = authored(pick(1, 93, 76, keep=(1,), drop=(69, 70, 71), seed="cape"), 1, "cape")
cat["Cape"] = recs("Cape", "cape", capes) + recs("NAccessory", "NeckAccessory", [22, 23, 24])
cat["Wing"] = recs("Wing", "wing", pick(1, 12, 7, keep=(1,), seed="wing"))
wings = pick(1, 34, 29, keep=(1,), seed="wings")
cat["Wing Left"] = recs("Wing", "wingleft", wings)
cat["Wing Right"] = recs("Wing", "wingright", wings)
cat["Body Mod"] = ["BodyMod/bodymod_0001"]
cat["Aid"] = recs("Aid", "aid", span(1, 10))
cat["Props"] = recs("Props", "props", pick(1, 77, 68, keep=(1,), seed="props"))
cat["Tail"] = recs("Tail", "tail", span(1, 71))

# Limbs: every number the body presets name is offered except the furry torso.
cat["Head"] = recs("Limbs", "head", [1, 2, 3, 5])
cat["Torso"] = recs("Limbs", "torso", [1, 2, 4])
for key, stem in (("Thigh Right", "thighr"), ("Thigh Left", "thighl"), ("Foot Right", "footr"),
                  ("Foot Left", "footl")):
    cat[key] = recs("Limbs", stem, [1, 2, 3, 5])
cat["Arm Right"] = recs("Limbs", "armr", [1, 3, 5])
cat["Arm Left"] = recs("Limbs", "arml", [1, 3, 5])
hands = [n for n in span(1, 14) if n != 13]
cat["Hand Right"] = recs("Limbs", "handr", hands)
cat["Hand Left"] = recs("Limbs", "handl", hands)
cat["Shoulder Right"] = recs("Limbs", "shoulderr", [1, 2, 3, 5])
cat["Shoulder Left"] = recs("Limbs", "shoulderl", [1, 2, 3, 5])
cat["Ear"] = recs("Limbs", "ear", pick(1, 62, 56, keep=(1, 59), seed="ear"))
cat["Ear Right"] = recs("Limbs", "earb", pick(1, 62, 57, keep=(1, 59), seed="earb"))
cat["Chair"] = recs("Chair", "chair", span(1, 4))
cat["Wheel"] = recs("Wheel", "wheel", span(1, 4))
cat["Effects"] = recs("Effects", "effects", span(1, 20))

# ---------------------------------------------------------------------------------------------
# Record stem -> art folder, art stem, drawing kind.
S = "sprites/character/"
FAMILIES = {
    "Hair/fronthair": (S + "fronthair", "fh", "Front Hair"),
    "Hair/rearhair": (S + "rear hair", "rh", "Rear Hair"),
    "Hair/backhair": (S + "back hair", "bh", "Back Hair"),
    "Hair/sidehair": (S + "side hair", "sh", "Side Hair"),
    "Hair/sidehairback": (S + "side hair back", "shb", "Side Hair Back"),
    "Hair/ahoge": (S + "ahoge", "ah", "Ahoge"),
    "Hair/ponytail": (S + "ponytail", "pt", "Ponytail"),
    "Hair/ponytailback": (S + "ponytail back", "ptb", "Ponytail Back"),
    "Eye/eyeshape": (S + "eyes/eyeshape", "eye", "Eyeshape Left"),
    "Eye/eyeshapeb": (S + "eyes/eyeshape", "eyeb", "Eyeshape Right"),
    "Eye/irisleft": (S + "eyes/iris", "ei", "Iris Left"),
    "Eye/irisright": (S + "eyes/iris", "eib", "Iris Right"),
    "Eye/pupilleft": (S + "eyes/pupil", "ep", "Pupil Left"),
    "Eye/pupilright": (S + "eyes/pupil", "epb", "Pupil Right"),
    "Eye/eyeh": (S + "eyes/highlight", "eh", "Highlight Left"),
    "Eye/eyehr": (S + "eyes/highlight", "ehr", "Highlight Right"),
    "Eyebrow/eyebrow": (S + "eyebrows", "eb", "Eyebrow Left"),
    "Eyebrowb/eyebrowb": (S + "eyebrows", "ebb", "Eyebrow Right"),
    "Nose/nose": (S + "nose", "no", "Nose"),
    "Mouth/mouth": (S + "mouth", "mo", "Mouth"),
    "Makeup/Makeup": (S + "makeup", "em", "Makeup"),
    "Blush/blush": (S + "blush", "bl", "Blush"),
    "Emotes/emotes": (S + "emotes", "emo", "Emotes"),
    "FAccessory/faccessory": (S + "accessory face", "fa", "Face Accessory"),
    "Shirts/shirt": (S + "shirts", "s", "Shirt"),
    "Sleeves/upsleever": (S + "upsleeves", "usr", "UpSleeve Right"),
    "Sleeves/upsleevel": (S + "upsleeves", "usl", "UpSleeve Left"),
    "Sleeves/sleeves": (S + "sleeves", "slv", "Sleeves"),
    "Sleeves/sleevel": (S + "lowsleeves", "sll", "Sleeve Left"),
    "Sleeves/sleever": (S + "lowsleeves", "slr", "Sleeve Right"),
    "Jackets/jacket": (S + "jackets", "j", "Jacket"),
    "HAccessory/headaccessory": (S + "accessory head", "ha", "Head Accessory"),
    "HAccessory/headaccesssory": (S + "accessory head", "ha", "Head Accessory"),
    "NAccessory/NeckAccessory": (S + "accessory neck", "na", "Neck Accessory"),
    "TOAccessory/torsoaccessory": (S + "accessory torso", "ta", "Torso Accessory"),
    "Gloves/gloveb": (S + "gloves", "gl", "Glove Right"),
    "Gloves/glove": (S + "gloves", "gl", "Glove Left"),
    "Belts/belt": (S + "belts", "belt", "Belt"),
    "Pant/pants": (S + "pants", "p", "Pants"),
    "Pant/upperpantl": (S + "pants", "p", "Upper Pant L"),
    "Pant/upperpantr": (S + "pants", "p", "Upper Pant R"),
    "Pant/pantbelt": (S + "pant belts", "pb", "Pant Belt"),
    "THAccessory/thighaccessoryl": (S + "accessory thigh", "thal", "Thigh Accessory Left"),
    "THAccessory/thighaccessoryr": (S + "accessory thigh", "thar", "Thigh Accessory Right"),
    "Skirts/skirts": (S + "skirts", "sk", "Skirt"),
    "Shoes/shoel": (S + "shoe", "shoe", "Shoe Left"),
    "Shoes/shoer": (S + "shoe back", "shoeb", "Shoe Right"),
    "FootAccessory/footaccessory": (S + "accessory foot", "ftac", "Foot Accessory"),
    "Socks/sockl": (S + "socks", "sock", "Sock Left"),
    "Socks/sockr": (S + "socks", "sock", "Sock Right"),
    "Ear Accessory/Earring": (S + "accessory ear", "ea", "Ear Accessory Left"),
    "Ear Accessory/Earringb": (S + "accessory ear", "eab", "Ear Accessory Right"),
    "SAccessory/skinaccessory": (S + "accessory skin", "ska", "Skin Accessory"),
    "SAccessory/skinaccessoryr": (S + "accessory skin", "skar", "Skin Accessory"),
    "AAccessory/armaccessoryl": (S + "accessory arm", "armal", "Arm Accessory Left"),
    "AAccessory/armaccessoryr": (S + "accessory arm", "armar", "Arm Accessory Right"),
    "HandAccessory/handaccessory": (S + "accessory hand", "handa", "Hand Accessory Left"),
    "HandAccessory/handaccessoryr": (S + "accessory hand", "handar", "Hand Accessory Right"),
    "Cape/cape": (S + "cape", "cape", "Cape"),
    "Wing/wing": (S + "wings", "wing", "Wing"),
    "Wing/wingleft": (S + "wings", "wingl", "Wing Left"),
    "Wing/wingright": (S + "wings", "wingr", "Wing Right"),
    "BodyMod/bodymod": (S + "bodymod", "bm", "Body Mod"),
    "Aid/aid": (S + "aid", "aid", "Aid"),
    "Props/props": (S + "props", "prop", "Props"),
    "Tail/tail": (S + "tail", "tl", "Tail"),
    "Chair/chair": (S + "chair", "chair", "Chair"),
    "Wheel/wheel": (S + "wheel", "wheel", "Wheel"),
    "Effects/effects": (S + "effects", "fx", "Effects"),
}
LIMBS = {"head": "Head", "torso": "Torso", "shoulderr": "Shoulder Right", "shoulderl": "Shoulder Left",
         "armr": "Arm Right", "arml": "Arm Left", "handr": "Hand Right", "handl": "Hand Left",
         "thighr": "Thigh Right", "thighl": "Thigh Left", "footr": "Foot Right", "footl": "Foot Left",
         "ear": "Ear", "earb": "Ear Right"}
for stem, kind in LIMBS.items():
    FAMILIES["Limbs/" + stem] = ("sprites", stem, kind)

# Art numbers that differ from the record number (the two upper-leg piece records show the
# leg pieces of the pants p0002 and p0003).
ART_NUMBER = {"Pant/upperpantl": {1: "0002_upperl", 2: "0003_upperl"},
              "Pant/upperpantr": {1: "0002_upperr", 2: "0003_upperr"}}

# ---------------------------------------------------------------------------------------------
# Limb art drawn beyond the catalogue: every number the body presets and the limb heal name,
# and every hand type.
LIMB_ART = {stem: [1, 2, 3, 4, 5] for stem in LIMBS}
LIMB_ART["handr"] = span(1, 14)
LIMB_ART["handl"] = span(1, 14)
LIMB_ART["ear"] = [1, 59]
LIMB_ART["earb"] = [1, 59]



# ---------------------------------------------------------------------------------------------
# Default layer numbers. The default character's own numbers are the canonical ones of its types.
RENDER_ORDER = {
    "FootShadow": 5, "Chair": 20, "Wheel": 30, "Wing": 40, "Wing Left": 42, "Wing Right": 44,
    "Cape": 50, "Tail": 60, "Ponytail Back": 100, "Shoulder Right": 110,
    "Shoulder Accessory Right": 112, "Glove Right": 113, "Glove Shoulder Right": 113,
    "Side Hair Back": 115, "Back Hair": 120, "Ear Right": 130, "Ear Accessory Right": 135,
    "Arm Right": 140, "Arm Accessory Right": 145, "Glove Arm Right": 146, "Hand Right": 150,
    "Glove Hand Right": 155, "Hand Accessory Right": 157, "Thigh Right": 160,
    "Thigh Accessory Right": 165, "Foot Right": 170, "Foot Accessory Right": 175,
    "UpSleeve Right": 178, "Sleeve Right": 179, "Torso": 180, "Skin Accessory Right": 182,
    "Body Paint Right": 183, "Skin Accessory": 185, "Skin Accessory Left": 186, "Tattoo": 187,
    "Body Paint Left": 188, "Head": 190, "Makeup": 200, "Blush": 205, "Eyeshape Right": 220,
    "Thigh Left": 230, "Thigh Accessory Left": 235, "Ear": 240, "Ear Accessory Left": 245,
    "Shoulder Left": 250, "Rear Hair": 260, "Ponytail": 265, "Foot Left": 270,
    "Foot Accessory Left": 275, "Arm Left": 280, "Sock Left": 290, "UpSock Left": 292,
    "LoSock Left": 293, "Sock Right": 300, "UpSock Right": 300, "LoSock Right": 301,
    "Shoe Left": 310, "Shoe Right": 320, "Pants": 330, "Pant Right": 330, "Pant Left": 330,
    "Upper Pant R": 330, "Pant R": 331, "Pant Belt": 332, "Upper Pant L": 333, "Pant L": 334,
    "Skirt": 335, "Belt": 336, "Body Mod": 337, "Hand Left": 340, "Shirt": 350,
    "Eyeshape Left": 360, "Torso Accessory": 365, "Neck Accessory": 370, "Jacket": 375,
    "Iris Left": 380, "Iris Right": 390, "Ahoge": 400, "Sleeves": 410,
    "Upper Sleeve Left": 410, "Upper Sleeve Right": 410, "Lower Sleeve Left": 410,
    "Lower Sleeve Right": 410, "UpSleeve Left": 412, "Sleeve Left": 413, "Glove Left": 414,
    "Glove Shoulder Left": 414, "Shoulder Accessory Left": 415, "Arm Accessory Left": 416,
    "Glove Arm Left": 417, "Glove Hand Left": 418, "Nose": 420, "Pupil Left": 430,
    "Side Hair": 435, "Front Hair": 440, "Face Accessory": 445, "Eyebrow Left": 450,
    "Eyebrow Right": 460, "Pupil Right": 470, "Mouth": 480, "Hand Accessory Left": 490,
    "Highlight Left": 500, "Highlight Right": 505, "Emotes": 510, "Head Accessory": 520,
    "Aid": 530, "Props": 540, "Effects": 550,
}
INHERIT = ["Dress", "Pets"]
RULES = {"layer_band_base": 100, "layer_band_step": 10, "import_preview_z": 900}

COPY_SCOPES = {
    "hair": ["Front Hair", "Rear Hair", "Back Hair", "Side Hair", "Side Hair Back", "Ahoge",
             "Ponytail", "Ponytail Back"],
    "face": ["Eyeshape Left", "Eyeshape Right", "Iris Left", "Iris Right", "Pupil Left",
             "Pupil Right", "Highlight Left", "Highlight Right", "Eyebrow Left", "Eyebrow Right",
             "Nose", "Mouth", "Makeup", "Blush", "Emotes"],
    "clothes": ["Shirt", "Jacket", "Dress", "Sleeves", "Upper Sleeve Left", "Upper Sleeve Right",
                "Lower Sleeve Left", "Lower Sleeve Right", "UpSleeve Right", "UpSleeve Left",
                "Sleeve Right", "Sleeve Left", "Pants", "Pant Right", "Pant Left", "Upper Pant L",
                "Upper Pant R", "Pant Belt", "Pant L", "Pant R", "Skirt", "Shoe Left",
                "Shoe Right", "Sock Left", "Sock Right", "Belt", "Glove Left", "Glove Right",
                "LoSock Left", "LoSock Right", "UpSock Left", "UpSock Right", "Glove Arm Left",
                "Glove Arm Right", "Glove Hand Left", "Glove Hand Right", "Glove Shoulder Left",
                "Glove Shoulder Right"],
    "accessories": ["Head Accessory", "Face Accessory", "Neck Accessory", "Ear Accessory Left",
                    "Ear Accessory Right", "Torso Accessory", "Thigh Accessory Left",
                    "Thigh Accessory Right", "Cape", "Wing", "Wing Left", "Wing Right", "Aid",
                    "Foot Accessory Right", "Foot Accessory Left", "Tail", "Hand Accessory Left",
                    "Hand Accessory Right", "Arm Accessory Left", "Arm Accessory Right",
                    "Shoulder Accessory Left", "Shoulder Accessory Right"],
    "body": ["Head", "Torso", "Shoulder Right", "Shoulder Left", "Arm Right", "Arm Left",
             "Hand Right", "Hand Left", "Thigh Right", "Thigh Left", "Foot Right", "Foot Left",
             "Ear", "Ear Right", "Skin Accessory", "Skin Accessory Left", "Skin Accessory Right",
             "Tattoo", "Body Paint Left", "Body Paint Right", "Body Mod"],
    "props": ["Props", "Chair", "Wheel", "Effects", "Pets"],
}

# ---------------------------------------------------------------------------------------------
# The figure rig: template name -> (parent, pivot on the art canvas). A template's home position
# is its pivot less its parent's pivot; the figure root's pivot is the canvas centre.
CANVAS = (1120, 1180)
CENTRE = (560, 590)
P = {  # joints and anchors of the figure, canvas pixels
    "torso": (560, 640), "neck": (560, 505), "head_c": (560, 330),
    "sh_r": (488, 548), "sh_l": (632, 548), "el_r": (470, 652), "el_l": (650, 652),
    "wr_r": (462, 752), "wr_l": (658, 752), "hip_r": (522, 740), "hip_l": (598, 740),
    "kn_r": (518, 872), "kn_l": (602, 872), "an_r": (516, 1010), "an_l": (604, 1010),
    "eye_r": (487, 372), "eye_l": (633, 372), "brow_r": (487, 298), "brow_l": (633, 298),
    "nose": (560, 426), "mouth": (560, 458), "ear_r": (382, 392), "ear_l": (738, 392),
    "lobe_r": (366, 440), "lobe_l": (754, 440), "hat": (560, 175), "face": (560, 400),
    "waist": (560, 742), "neckline": (560, 522), "back": (560, 600), "chest": (560, 610),
    "chair": (560, 800), "wheel": (560, 930),
}
RIG = [  # name, parent, anchor
    ("Torso", "", "torso"), ("Head", "", "neck"), ("Shoulder Right", "", "sh_r"),
    ("Shoulder Left", "", "sh_l"), ("Thigh Right", "", "hip_r"), ("Thigh Left", "", "hip_l"),
    ("Chair", "", "chair"), ("Wheel", "", "wheel"),
    # on the torso
    ("Shirt", "Torso", "chest"), ("Jacket", "Torso", "chest"), ("Neck Accessory", "Torso", "neckline"),
    ("Torso Accessory", "Torso", "chest"), ("Cape", "Torso", "neckline"), ("Wing", "Torso", "back"),
    ("Wing Left", "Torso", "back"), ("Wing Right", "Torso", "back"), ("Belt", "Torso", "waist"),
    ("Pant Belt", "Torso", "waist"), ("Skirt", "Torso", "waist"), ("Body Mod", "Torso", "waist"),
    ("Tail", "Torso", "waist"), ("Skin Accessory", "Torso", "torso"),
    ("Skin Accessory Left", "Torso", "torso"), ("Skin Accessory Right", "Torso", "torso"),
    ("Tattoo", "Torso", "torso"), ("Body Paint Left", "Torso", "torso"),
    ("Body Paint Right", "Torso", "torso"), ("Aid", "Torso", "torso"), ("Props", "Torso", "torso"),
    ("Effects", "Torso", "torso"),
    # on the head
    ("Ear", "Head", "ear_l"), ("Ear Right", "Head", "ear_r"),
    ("Ear Accessory Left", "Ear", "lobe_l"), ("Ear Accessory Right", "Ear Right", "lobe_r"),
    ("Eyeshape Left", "Head", "eye_l"), ("Eyeshape Right", "Head", "eye_r"),
    ("Iris Left", "Head", "eye_l"), ("Iris Right", "Head", "eye_r"),
    ("Pupil Left", "Head", "eye_l"), ("Pupil Right", "Head", "eye_r"),
    ("Highlight Left", "Head", "eye_l"), ("Highlight Right", "Head", "eye_r"),
    ("Eyebrow Left", "Head", "brow_l"), ("Eyebrow Right", "Head", "brow_r"),
    ("Nose", "Head", "nose"), ("Mouth", "Head", "mouth"), ("Makeup", "Head", "face"),
    ("Blush", "Head", "face"), ("Emotes", "Head", "hat"), ("Face Accessory", "Head", "face"),
    ("Head Accessory", "Head", "hat"), ("Front Hair", "Head", "head_c"),
    ("Rear Hair", "Head", "head_c"), ("Back Hair", "Head", "head_c"),
    ("Side Hair", "Head", "head_c"), ("Side Hair Back", "Head", "head_c"),
    ("Ahoge", "Head", "hat"), ("Ponytail", "Head", "head_c"), ("Ponytail Back", "Head", "head_c"),
]
for side, s in (("Right", "r"), ("Left", "l")):
    S1 = side[0]
    RIG += [
        (f"Arm {side}", f"Shoulder {side}", f"el_{s}"),
        (f"Hand {side}", f"Arm {side}", f"wr_{s}"),
        (f"UpSleeve {side}", f"Shoulder {side}", f"sh_{s}"),
        (f"Sleeve {side}", f"Arm {side}", f"el_{s}"),
        (f"Glove Shoulder {side}", f"Shoulder {side}", f"sh_{s}"),
        (f"Glove Arm {side}", f"Arm {side}", f"el_{s}"),
        (f"Glove Hand {side}", f"Hand {side}", f"wr_{s}"),
        (f"Shoulder Accessory {side}", f"Shoulder {side}", f"sh_{s}"),
        (f"Arm Accessory {side}", f"Arm {side}", f"el_{s}"),
        (f"Hand Accessory {side}", f"Hand {side}", f"wr_{s}"),
        (f"Foot {side}", f"Thigh {side}", f"kn_{s}"),
        (f"Upper Pant {S1}", f"Thigh {side}", f"hip_{s}"),
        (f"Pant {S1}", f"Foot {side}", f"kn_{s}"),
        (f"UpSock {side}", f"Thigh {side}", f"hip_{s}"),
        (f"LoSock {side}", f"Foot {side}", f"kn_{s}"),
        (f"Thigh Accessory {side}", f"Thigh {side}", f"hip_{s}"),
        (f"Shoe {side}", f"Foot {side}", f"an_{s}"),
    ]
# The left foot accessory template is made by the figure from this one at start-up.
RIG.append(("Foot Accessory Right", "Foot Right", "an_r"))

OVERLAYS = {"Torso": ["CollarBone", "ChestC1", "ChestLine"]}
LAYERS = ["c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "lineart"]


def rig_json():
    pivots = {"": CENTRE}
    out = []
    for name, parent, anchor in RIG:
        assert parent in pivots, name
        pv = P[anchor]
        pivots[name] = pv
        pp = pivots[parent]
        out.append({
            "name": name,
            "parent": parent,
            "pivot": list(pv),
            "position": [pv[0] - pp[0], pv[1] - pp[1]],
            "rotation": 0,
            "scale": [1, 1],
            "skew": 0,
            "z": RENDER_ORDER[name],
            "z_relative": False,
            "sprite_offset": [CENTRE[0] - pv[0], CENTRE[1] - pv[1]],
            "layers": LAYERS,
            "overlays": OVERLAYS.get(name, []),
        })
    return {"canvas": list(CANVAS), "centre": list(CENTRE), "templates": out}


def mounts_json(rig):
    piv = {t["name"]: t["pivot"] for t in rig["templates"]}
    host = piv["Skin Accessory"]
    left = ["Head", "Torso", "Arm Left", "Shoulder Left", "Thigh Left", "Foot Left", "Hand Left"]
    right = ["Head", "Torso", "Arm Right", "Shoulder Right", "Thigh Right", "Foot Right",
             "Hand Right"]
    out = {}
    for stem, nodes, nums in (("ska", left, span(1, 77)), ("skar", right, span(1, 98))):
        for n in nums:
            node = nodes[(n - 1) % len(nodes)]
            m = piv[node]
            out[f"{stem}{n:04d}"] = {"node": node, "seat": [host[0] - m[0], host[1] - m[1]]}
    return out


def validate(order, scopes):
    """The same consistency check the game runs over these three tables."""
    errors = []
    seen = {}
    for scope, types in scopes.items():
        for t in types:
            if t in seen:
                errors.append(f"Type '{t}' is in copy scopes '{seen[t]}' and '{scope}'")
            seen[t] = scope
    for t in order["types"]:
        if t != "FootShadow" and t not in seen:
            errors.append(f"Type '{t}' has a render order entry but no copy scope")
    for t in order["inherit"]:
        if t not in seen:
            errors.append(f"Type '{t}' inherits render order but has no copy scope")
    for t in seen:
        if t not in order["types"] and t not in order["inherit"]:
            errors.append(f"Type '{t}' is scoped but missing from the render order table")
    return errors


def check_catalogue():
    assert len(cat) == 92, len(cat)
    total = sum(len(v) for v in cat.values())
    distinct = {r for v in cat.values() for r in v}
    assert total == 4942, total
    assert len(distinct) == 4319, len(distinct)
    assert cat["Head Accessory"][11] == "HAccessory/headaccesssory_0002"
    assert cat["Belt"][48] == "Skirts/skirts_0035"
    assert cat["Makeup"][7:11] == cat["Blush"]
    assert cat["Back Hair"][15] == "Hair/ponytailback_0043"
    assert cat["Back Hair"][22] == "Hair/ponytailback_0044"
    assert cat["Neck Accessory"][246] == "Cape/cape_0069"
    assert cat["Shoulder Accessory Right"][4] == "TOAccessory/torsoaccessory_0032"
    for k, v in cat.items():
        assert len(v) == len(set(v)), k


def write(path, obj):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent="\t", ensure_ascii=False)
        f.write("\n")


KEY_ORDER = """Front Hair,Rear Hair,Back Hair,Side Hair,Side Hair Back,Ahoge,Ponytail,Ponytail Back,
Eyeshape Left,Eyeshape Right,Iris Left,Iris Right,Pupil Right,Pupil Left,Highlight Left,
Highlight Right,Eyebrow Left,Eyebrow Right,Nose,Mouth,Makeup,Emotes,Face Accessory,Blush,Shirt,
UpSleeve Right,UpSleeve Left,Sleeves,Upper Sleeve Left,Upper Sleeve Right,Lower Sleeve Left,
Lower Sleeve Right,Sleeve Left,Sleeve Right,Jacket,Head Accessory,Neck Accessory,Torso Accessory,
Glove Right,Glove Left,Belt,Pants,Pant Right,Pant Left,Upper Pant L,Upper Pant R,Pant R,Pant L,
Pant Belt,Thigh Accessory Left,Thigh Accessory Right,Skirt,Shoe Left,Shoe Right,
Foot Accessory Right,Foot Accessory Left,Sock Left,Sock Right,Ear Accessory Left,
Ear Accessory Right,Skin Accessory,Arm Accessory Left,Shoulder Accessory Left,
Shoulder Accessory Right,Arm Accessory Right,Hand Accessory Left,Hand Accessory Right,Cape,Wing,
Wing Left,Wing Right,Body Mod,Aid,Props,Tail,Head,Torso,Thigh Right,Thigh Left,Foot Right,
Foot Left,Arm Right,Arm Left,Hand Right,Hand Left,Shoulder Right,Shoulder Left,Ear,Ear Right,
Chair,Wheel,Effects"""


def main():
    check_catalogue()
    order = [k.strip() for k in KEY_ORDER.replace("\n", "").split(",")]
    assert sorted(order) == sorted(cat.keys())
    write(os.path.join(OUT, "catalogue.json"), {k: cat[k] for k in order})
    fam = {k: {"art_folder": v[0], "art_stem": v[1], "kind": v[2]} for k, v in FAMILIES.items()}
    for k, m in ART_NUMBER.items():
        fam[k]["art_numbers"] = {f"{n:04d}": s for n, s in m.items()}
    write(os.path.join(ROOT, "content", "art_families.json"),
          {"families": fam, "arm_accessory_shoulder_numbers": SHOULDER_NUMS,
           "limb_art": LIMB_ART})
    for k in cat:
        assert k in RENDER_ORDER, k
    rig = rig_json()
    for t in rig["templates"]:
        assert t["name"] in RENDER_ORDER
    order = {"types": RENDER_ORDER, "inherit": INHERIT, "rules": RULES}
    errors = validate(order, COPY_SCOPES)
    assert not errors, errors
    write(os.path.join(OUT, "render_order.json"), order)
    write(os.path.join(OUT, "copy_scopes.json"), COPY_SCOPES)
    write(os.path.join(OUT, "figure_rig.json"), rig)
    write(os.path.join(OUT, "skin_accessory_mounts.json"), mounts_json(rig))


if __name__ == "__main__":
    main()
