/*
 * Turns a piece's kind into the drawing call that makes its art, and answers the per-number
 * questions that settle which garment parts and eye layers a design has. draw_piece is the way in:
 * it gives face parts their size on the layer set, then compares the kind with a ladder of names
 * and hands the same three arguments to the first drawer that fits. The garment answers take
 * nothing but the number, mostly through vary. The emotive eye table also serves the preview code,
 * which uses it to order layers and to decide whether to tint them.
 */
#include "tools/artgen/pieces.hpp"

#include <set>
#include <stdexcept>
#include <string>

#include "tools/artgen/drawers.hpp"

namespace artgen {

// Rejects any negative style, the default of -1 included, so a caller can use the result as a
// place counted from 0 without checking it again.
int planned(const Piece& p) {
    if (p.style < 0) {
        throw std::runtime_error(p.kind + " " + std::to_string(p.number) +
                                 " has no place in the list's kinds");
    }
    return p.style;
}

// The name is matched exactly, capital letter included. Every other family gets a group of zeros,
// and kinds == 0 is how the caller learns to deal by place.
KindGroup coloured_kinds(const std::string& family, int number) {
    if (family == "Pants") return draw::pants_kind_group(number);
    return {};
}

// The listed numbers have lower legs whatever vary gives. Of the rest, those with a multiple of 4
// go without.
bool pants_have_lower_legs(int n) {
    if (n == 1 || n == 2 || n == 3 || n == 89 || n == 105 || n == 108) return true;
    return vary("pants", n, 11) % 4 != 0;
}

// Apart from the two fixed numbers, a multiple of 3 drops the lower sleeve: a value of 7 keeps it,
// 9 loses it.
bool sleeves_have_lower(int n) {
    if (n == 144 || n == 76) return true;
    return vary("sleeves", n, 11) % 3 != 0;
}

// This test runs the other way from pants and sleeves: a multiple of 4 adds the part, and 12 is
// held without one.
bool socks_have_upper(int n) {
    if (n == 12) return false;
    return vary("socks", n, 11) % 4 == 0;
}

// The remainder is itself the length code, so a value of 8 gives 2.
int glove_length(int n) {
    return vary("gloves", n, 11) % 3;
}

// The vectors are static, so the pointer stays valid for the whole run and the caller must not
// free it. Names run back to front: a layer listed after "lineart" paints over the line, as c4
// does in the first list.
const std::vector<std::string>* emotive_layers(int n) {
    static const std::vector<std::string> a{"c1", "c2", "c3", "lineart", "c4"};
    static const std::vector<std::string> b{"c1", "c2", "c3", "c4", "lineart", "c5"};
    static const std::vector<std::string> c{"c1", "c2", "lineart"};
    static const std::vector<std::string> d{"c1", "c2", "lineart", "c3"};
    static const std::vector<std::string> e{"lineart", "c1"};
    static const std::vector<std::string> f{"c1", "c2", "c3", "c4", "c5", "c6", "c7", "lineart"};
    static const std::vector<std::string> g{"c1", "c2", "c3", "c4", "c5", "c6", "lineart"};
    switch (n) {
        case 19:
        case 20:
        case 22:
        case 23:
        case 31:
            return &a;
        case 21:
            return &b;
        case 24:
            return &c;
        case 25:
        case 26:
        case 27:
        case 29:
        case 30:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36:
            return &d;
        case 28:
        case 40:
            return &e;
        case 37:
            return &f;
        case 38:
        case 39:
            return &g;
        // The cases cover 19 to 40 without a gap. Null for any other number tells callers that the
        // design is tinted and follows the general layer rules.
        default:
            return nullptr;
    }
}

// For these numbers draw_order puts the line straight after c2, but it deals with eye0057,
// eyeb0057 and number 62 before asking here.
bool top_layer_eye(int n) {
    return n == 57 || n == 58 || n == 62 || n == 63 || n == 64 || n == 76;
}

namespace {

// Face parts of one design come in sizes by number, grown about their place on the face; both
// sides of a number share the size.
void face_part_size(const Piece& p, LayerSet& L) {
    using namespace body;
    const std::string& k = p.kind;
    Pt at;
    std::string family;
    if (k == "Mouth") {
        at = MOUTH, family = "mouth";
    } else if (k == "Nose") {
        at = NOSE, family = "nose";
    } else if (k.rfind("Pupil", 0) == 0 || k.rfind("Iris", 0) == 0 ||
               k.rfind("Highlight", 0) == 0) {
        // The family is the word before the first space, so "Iris Left" and "Iris Right" share one
        // size while the side picks the anchor. A side of 0 takes the left eye.
        at = p.side < 0 ? EYE_R : EYE_L, family = k.substr(0, k.find(' '));
    } else if (k == "Makeup" || k == "Blush" || k == "Face Accessory") {
        at = FACE, family = k;
    } else if (k == "Ear" || k == "Ear Right") {
        at = k == "Ear" ? EAR_L : EAR_R, family = "ear";
    } else {
        // Any other kind leaves the layer set's base untouched.
        return;
    }
    // A vary01 value of 0 gives a scale of 0.88, 0.5 gives 1.00 and 1 gives 1.12. The family name
    // is part of the key, so a mouth and a nose with the same number are sized separately.
    L.set_base(at.x, at.y, 0.88 + 0.24 * vary01(family + " size", p.number, 31), 0);
}

}  // namespace

void draw_piece(const Piece& p, LayerSet& L, std::vector<std::string>& tags) {
    using namespace draw;
    const std::string& k = p.kind;
    face_part_size(p, L);
    static const std::set<std::string> hair_kinds{"Front Hair", "Rear Hair",      "Back Hair",
                                                  "Side Hair",  "Side Hair Back", "Ahoge",
                                                  "Ponytail",   "Ponytail Back"};
    // This has to come before the prefix tests: a kind such as "Hand Accessory" would otherwise be
    // taken by the "Hand " test below.
    if (k.find("Accessory") != std::string::npos && k != "Face Accessory") {
        return extra(p, L, tags);
    }
    if (k == "Head") return head(p, L, tags);
    if (k == "Torso") return torso(p, L, tags);
    if (k.rfind("Shoulder ", 0) == 0) return upper_arm(p, L, tags);
    if (k.rfind("Arm ", 0) == 0) return forearm(p, L, tags);
    if (k.rfind("Hand ", 0) == 0) return hand(p, L, tags);
    if (k.rfind("Thigh ", 0) == 0) return thigh(p, L, tags);
    if (k.rfind("Foot ", 0) == 0) return foot(p, L, tags);
    if (k == "Ear" || k == "Ear Right") return ear(p, L, tags);
    if (k.rfind("Eyeshape", 0) == 0) return eyeshape(p, L, tags);
    if (k.rfind("Iris", 0) == 0) return iris(p, L, tags);
    if (k.rfind("Pupil", 0) == 0) return pupil(p, L, tags);
    if (k.rfind("Highlight", 0) == 0) return highlight(p, L, tags);
    if (k.rfind("Eyebrow", 0) == 0) return eyebrow(p, L, tags);
    if (k == "Nose") return nose(p, L, tags);
    if (k == "Mouth") return mouth(p, L, tags);
    if (k == "Makeup") return makeup(p, L, tags);
    if (k == "Blush") return blush(p, L, tags);
    if (k == "Emotes") return emotes(p, L, tags);
    if (k == "Face Accessory") return face_accessory(p, L, tags);
    if (hair_kinds.count(k)) return hair(p, L, tags);
    if (k == "Shirt") return shirt(p, L, tags);
    if (k == "Jacket") return jacket(p, L, tags);
    if (k == "sleeve_upper") return sleeve_upper(p, L, tags);
    if (k == "sleeve_lower") return sleeve_lower(p, L, tags);
    if (k == "pants_belt") return pants_belt(p, L, tags);
    if (k == "pants_upper") return pants_upper(p, L, tags);
    if (k == "pants_lower") return pants_lower(p, L, tags);
    if (k == "sock_upper") return sock_upper(p, L, tags);
    if (k == "sock_lower") return sock_lower(p, L, tags);
    if (k.rfind("Shoe", 0) == 0) return shoe(p, L, tags);
    if (k == "glove_hand") return glove_hand(p, L, tags);
    if (k == "glove_arm") return glove_arm(p, L, tags);
    if (k == "glove_shoulder") return glove_shoulder(p, L, tags);
    if (k == "Skirt") return skirt(p, L, tags);
    if (k == "Belt" || k == "Pant Belt") return belt(p, L, tags);
    // A kind that no test knows also ends in extra, so a misspelt name raises no error here.
    extra(p, L, tags);
}

}  // namespace artgen
