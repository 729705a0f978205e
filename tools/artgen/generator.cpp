/*
 * Draws the layered character art for a catalogue of items and writes it out with item records, a
 * crop table, search tags and two packed image banks. generate() drives it all: it reads the JSON
 * inputs, turns catalogue entries into Records, deals each record a style from its family's kind
 * plan, and expands records into Jobs keyed by output path. Styles must be set before the
 * expansion, because a job copies the style from its record. Worker threads then run the jobs,
 * each filling its own result slot, and the shared output files are assembled from those slots
 * once the threads have joined. Failures travel as exceptions up to generate(), which prints the
 * message and returns 1.
 */
#include "tools/artgen/generator.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/extra_art.hpp"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace artgen {

namespace {

// Marks a path as relative to the data folder in the files written. intern_colours cuts it off
// again by its length of five characters, so the two must change together.
constexpr const char* DATA = "data:";
constexpr int THUMB_MAX = 128;

// Throws both when the file can't be opened and when it isn't valid JSON. The plain json type
// sorts object keys, so a caller that needs the file's own order has to parse into ordered_json
// instead, as generate does for the catalogue.
json read_json(const fs::path& p) {
    std::ifstream in(p);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    return json::parse(in);
}

// The folder must exist already, since an ofstream doesn't create one. A failed open leaves the
// stream in a failed state through the write, so the one check after it reports that case too.
void write_bytes(const fs::path& p, const std::vector<uint8_t>& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

// Binary mode keeps "\n" as a single byte on every platform, so the same input gives the same text
// files everywhere.
void write_text(const fs::path& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary);
    out << s;
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

// One set of layer files to draw.
struct Job {
    std::string base;  // data-folder path without the layer suffix
    Piece piece;
    // When this is set, run_job ignores piece and names its output base + ".png" with no layer
    // suffix.
    std::string overlay;  // "collarbone" etc.: a single overlay file instead of layers
    // Torso number the overlay is drawn for; read only when overlay is set.
    int overlay_torso = 1;
};

// One non-empty layer of a finished job. The encoded bytes stay in memory after the PNG is
// written, because the banks are built from them at the end of the run.
struct FileOut {
    std::string path;  // data-folder path
    // Tight bounds of the drawn pixels on the canvas. The PNG covers a box grown from this one, so
    // the two needn't be the same size.
    Rect crop;
    std::vector<uint8_t> png, thumb;
};

// Result slot of one job; the files and tags stay empty when nothing was drawn.
struct JobOut {
    std::vector<FileOut> files;
    std::vector<std::string> tags;
};

struct Record {
    std::string key;  // "Hair/fronthair_0066"
    // For the key above these are "Hair", "fronthair" and "fronthair_0066", and number is 66. The
    // id keeps the zeros and any side suffix.
    std::string folder, stem, id;
    int number = 0;
    std::string side;    // "_r" / "_l" for foot accessories
    std::string prefix;  // data-folder path of the art prefix
    std::string kind;
    // Stays -1 until generate copies in the place from kind_plans; jobs_for_record hands it on to
    // the pieces.
    int style = -1;  // place in its family's kind plan
};

const std::vector<std::string> LAYER_NAMES = {"c1", "c2", "c3", "c4",     "c5",
                                              "c6", "c7", "c8", "lineart"};

// "c3" gives "_c3.png", while "lineart" gives the shorter "_line.png".
std::string suffix_of(const std::string& layer) {
    return layer == "lineart" ? "_line.png" : "_" + layer + ".png";
}

std::string last_part(const std::string& p) {
    const auto i = p.rfind('/');
    return i == std::string::npos ? p : p.substr(i + 1);
}

// Gives 1 for left, -1 for right and 0 for a kind without sides. The left ear is plainly called
// "Ear", so it needs its own test; "Ear Right" isn't equal to it and falls through to -1.
int side_of_kind(const std::string& k) {
    if (k == "Ear") return 1;
    if (k.find("Right") != std::string::npos || k.ends_with(" R")) return -1;
    if (k.find("Left") != std::string::npos || k.ends_with(" L")) return 1;
    return 0;
}

// Splits a catalogue key and looks up its art family. Throws when the number isn't numeric or the
// family is unknown; generate adds the list and position to the message. The style is left unset,
// as it depends on the whole catalogue.
Record parse_record(const std::string& key, const json& families, const json& shoulder_nums) {
    Record r;
    r.key = key;
    const auto slash = key.find('/');
    r.folder = key.substr(0, slash);
    std::string rest = key.substr(slash + 1);
    // The side goes first, so that the last underscore left is the one before the number:
    // "name_0003_r" becomes "name_0003" with side "_r".
    if (rest.ends_with("_r") || rest.ends_with("_l")) {
        r.side = rest.substr(rest.size() - 2);
        rest = rest.substr(0, rest.size() - 2);
    }
    const auto us = rest.rfind('_');
    r.stem = rest.substr(0, us);
    r.number = std::stoi(rest.substr(us + 1));
    r.id = rest + r.side;
    const std::string fam_key = r.folder + "/" + r.stem;
    // Checked before the lookup because operator[] on a const json object must not be given a
    // missing key.
    if (!families.contains(fam_key)) throw std::runtime_error("no art family for " + key);
    const json& f = families[fam_key];
    // The digits are kept as text, since art names need the leading zeros that the integer loses.
    const std::string num = rest.substr(us + 1);
    std::string art = f["art_stem"].get<std::string>() + num;
    // A family may point a catalogue number at art of another number. Only the file prefix follows
    // that; r.number, and with it the kind plan, keeps the catalogue's number.
    if (f.contains("art_numbers") && f["art_numbers"].contains(num)) {
        art = f["art_stem"].get<std::string>() + f["art_numbers"][num].get<std::string>();
    }
    r.prefix = f["art_folder"].get<std::string>() + "/" + art + r.side;
    r.kind = f["kind"].get<std::string>();
    // Arm accessories whose number is on the shoulder list are drawn as shoulder pieces. This
    // replaces the family's kind, so it also decides which kind plan the record belongs to.
    if (r.stem == "armaccessoryl" || r.stem == "armaccessoryr") {
        for (const auto& n : shoulder_nums) {
            if (n.get<int>() == r.number) {
                r.kind = r.stem == "armaccessoryl" ? "Shoulder Accessory Left"
                                                   : "Shoulder Accessory Right";
            }
        }
    }
    return r;
}

// The place of every number among the numbers of its drawing family, for dealing out kinds: in
// the order of the family's leading list when that list is authored, else in number order, so
// that neighbours of that list take different kinds. Twins of one number share a place.
// The family a kind plan is kept for: both sides of a left and right pair share one, so the
// twins of a number are one kind.
std::string plan_key(const std::string& kind) {
    // "Shoe Left" and "Shoe Right" both give "Shoe", and "Ear Right" joins the plain "Ear". Only
    // the whole words are cut, so "Upper Pant L" and "Upper Pant R" remain two families.
    for (const char* side : {" Left", " Right"}) {
        const auto at = kind.find(side);
        if (at != std::string::npos)
            return kind.substr(0, at) + kind.substr(at + std::strlen(side));
    }
    return kind;
}

// The kind plan of a family dealt by colouring (coloured_kinds): its numbers, taken in the
// family's order, each take the first kind of their group, counting round from their own place
// in the group, that no neighbour in any list has taken and that fewer than MAX_PER_KIND numbers
// hold. The plan gives the kind plus the group's count times the number of earlier holders, so
// the drawer reads both the kind and its pass as from a plan by place.
std::map<int, int> coloured_plan(const std::string& family, const std::vector<int>& nums,
                                 const std::map<std::string, Record>& all,
                                 const nlohmann::ordered_json& catalogue) {
    constexpr int MAX_PER_KIND = 5;
    // Numbers that stand directly next to each other in some list, stored in both directions so
    // the check works whichever of the two is dealt first.
    std::map<int, std::set<int>> neighbours;
    for (const auto& [key, list] : catalogue.items()) {
        const Record* last = nullptr;
        for (const auto& e : list) {
            const Record& r = all.at(e.get<std::string>());
            const bool ours = plan_key(r.kind) == family;
            // Twins of one number side by side are no neighbours; otherwise a number would rule
            // out its own kind.
            if (ours && last && last->number != r.number) {
                neighbours[r.number].insert(last->number);
                neighbours[last->number].insert(r.number);
            }
            // An entry of another family breaks the run, so the entries before and after it don't
            // count as neighbours.
            last = ours ? &r : nullptr;
        }
    }
    std::map<int, int> kind_of, plan;
    std::map<int, int> placed;                   // group -> numbers dealt so far
    std::map<std::pair<int, int>, int> holders;  // (group, kind) -> numbers holding it
    for (int n : nums) {
        const KindGroup g = coloured_kinds(family, n);
        // The place in the group sets where the search begins. With 4 kinds, the sixth number of a
        // group has start 5 and tries kinds 1, 2, 3 and 0 in that order.
        const int start = placed[g.group]++;
        int chosen = -1;
        for (int i = 0; i < g.kinds && chosen < 0; ++i) {
            const int k = (start + i) % g.kinds;
            if (holders[{g.group, k}] >= MAX_PER_KIND) continue;
            bool taken = false;
            for (int m : neighbours[n]) {
                // A neighbour not dealt yet has no entry and sets no limit here; it will check
                // against this number when its own turn comes.
                auto at = kind_of.find(m);
                // Kind indexes count from 0 within each group, so equal indexes clash only when
                // both numbers are in the same group.
                taken = taken || (at != kind_of.end() && at->second == k &&
                                  coloured_kinds(family, m).group == g.group);
            }
            if (!taken) chosen = k;
        }
        // Reached when each kind of the group is full or held by a neighbour, and also when the
        // group has no kinds, as the loop then never runs. Stopping beats dealing a look that
        // repeats next to itself.
        if (chosen < 0) {
            throw std::runtime_error("the kinds of " + family + " run out at number " +
                                     std::to_string(n));
        }
        kind_of[n] = chosen;
        // With 4 kinds, the first three holders of kind 2 get 2, 6 and 10: the remainder by 4 is
        // the kind, the quotient is the pass. The count is raised only after it has been read, so
        // the first holder is on pass 0.
        plan[n] = chosen + g.kinds * holders[{g.group, chosen}]++;
    }
    return plan;
}

// Gives, for each family, a map from number to place. It works in three steps: find the list that
// leads each family, collect the numbers in that order, then deal places by colouring or simply by
// position. Each number in the catalogue gets a place, which generate relies on when it looks
// styles up with at().
std::map<std::string, std::map<int, int>> kind_plans(const std::map<std::string, Record>& all,
                                                     const nlohmann::ordered_json& catalogue) {
    // How many numbers of each family every list holds: a family's order comes from the first
    // list holding at least half of them, so a stray entry in another list (one skirt among the
    // belts) does not decide it.
    std::map<std::string, std::set<int>> numbers;
    // Sets, so left and right twins of one number count once when the share of a list is measured.
    std::map<std::string, std::map<std::string, std::set<int>>> held;  // family -> list -> numbers
    for (const auto& [key, list] : catalogue.items()) {
        for (const auto& e : list) {
            const Record& r = all.at(e.get<std::string>());
            numbers[plan_key(r.kind)].insert(r.number);
            held[plan_key(r.kind)][key].insert(r.number);
        }
    }
    // For a family of 9 numbers a list must hold 5, as 2 * 4 is below 9 and 2 * 5 is not.
    auto leads = [&](const std::string& family, const std::string& list) {
        return 2 * held[family][list].size() >= numbers[family].size();
    };
    std::map<std::string, std::vector<int>> order;
    std::map<std::string, bool> ascending;
    for (const auto& [key, list] : catalogue.items()) {
        std::set<std::string> fresh;  // families first led by this list
        // These two are shared by all families first led by this list, so its numbers must climb
        // across all of them for any to count as ascending. The test is strict: a repeated number
        // also ends the rise.
        int last = -1;
        bool rising = true;
        for (const auto& e : list) {
            const Record& r = all.at(e.get<std::string>());
            const std::string family = plan_key(r.kind);
            // The first entry of a family puts it in fresh and, further down, in order. Later
            // entries of this list get through because of fresh, while later lists find the family
            // in order and leave it alone.
            if (!order.count(family) && leads(family, key)) fresh.insert(family);
            if (!fresh.count(family)) continue;
            rising = rising && r.number > last;
            last = r.number;
            order[family].push_back(r.number);
        }
        for (const auto& f : fresh) ascending[f] = rising;
    }
    // Numbers met only in a later list of the family follow those of the first.
    for (const auto& [k, r] : all) {
        // Also creates the order of a family that no list leads, for instance one spread thinly
        // over three lists; its numbers then come in record key order.
        auto& nums = order[plan_key(r.kind)];
        if (std::find(nums.begin(), nums.end(), r.number) == nums.end()) nums.push_back(r.number);
    }
    std::map<std::string, std::map<int, int>> plans;
    for (auto& [kind, nums] : order) {
        // The late numbers appended above are sorted in as well: 1, 2, 5 followed by 3 becomes 1,
        // 2, 3, 5. A family without a leading list has no flag, reads as false and keeps its
        // order.
        if (ascending[kind]) std::sort(nums.begin(), nums.end());
        auto& plan = plans[kind];
        // The first number decides for the whole family whether it is dealt by colouring. front()
        // is valid because an order entry is created only together with its first number.
        if (coloured_kinds(kind, nums.front()).kinds > 0) {
            plan = coloured_plan(kind, nums, all, catalogue);
            continue;
        }
        // emplace ignores a number it already has, so twins take no extra place: 7, 7, 9 gives 7
        // place 0 and 9 place 1.
        for (int n : nums) plan.emplace(n, static_cast<int>(plan.size()));
    }
    return plans;
}

// Every layer-file set that the art of one record needs.
void jobs_for_record(const Record& r, std::map<std::string, Job>& jobs) {
    // Sets the stem and style, so the piece lists below can leave them out. emplace keeps the
    // first job for a path, so records that share art files can each ask for them and the files
    // are drawn once.
    auto add = [&](const std::string& base, Piece p) {
        p.stem = last_part(base);
        p.style = r.style;
        jobs.emplace(base, Job{base, p, "", 1});
    };
    const std::string& k = r.kind;
    const int n = r.number;
    Piece p{k, n, side_of_kind(k), 0, false, ""};
    if (k == "Pants" || k == "Upper Pant L" || k == "Upper Pant R") {
        // The upper pant kinds have no files of their own: number 1 uses those of pants 2, any
        // other number those of pants 3.
        const int pn = k == "Pants" ? n : (n == 1 ? 2 : 3);
        // Built from the number rather than r.prefix, because of that renumbering. The padding
        // assumes at most four digits; a longer number would wrap the unsigned count and make the
        // string constructor throw.
        const std::string base = "sprites/character/pants/p" +
                                 std::string(4 - std::to_string(pn).size(), '0') +
                                 std::to_string(pn);
        add(base + "_belt", {"pants_belt", pn, 0, 0, false, ""});
        add(base + "_upperr", {"pants_upper", pn, -1, 0, false, ""});
        add(base + "_upperl", {"pants_upper", pn, 1, 0, false, ""});
        // Without lower legs the two jobs are left out, so no files are made for them.
        if (pants_have_lower_legs(pn)) {
            add(base + "_pantr", {"pants_lower", pn, -1, 0, false, ""});
            add(base + "_pantl", {"pants_lower", pn, 1, 0, false, ""});
        }
    } else if (k == "Sleeves") {
        add(r.prefix + "_usr", {"sleeve_upper", n, -1, 0, false, ""});
        add(r.prefix + "_usl", {"sleeve_upper", n, 1, 0, false, ""});
        if (sleeves_have_lower(n)) {
            add(r.prefix + "_slr", {"sleeve_lower", n, -1, 0, false, ""});
            add(r.prefix + "_sll", {"sleeve_lower", n, 1, 0, false, ""});
        }
        // Replaces the stem that add derived from the file name, for the upper sleeves only;
        // "_slr" and "_sll" don't start with "_us" and keep theirs. The map is searched because
        // add doesn't return the job.
        for (auto& [b, j] : jobs) {
            if (b.rfind(r.prefix + "_us", 0) == 0) j.piece.stem = "Sleeves";
        }
    } else if (k == "UpSleeve Left" || k == "UpSleeve Right") {
        add(r.prefix, {"sleeve_upper", n, p.side, 0, false, ""});
    } else if (k == "Sleeve Left" || k == "Sleeve Right") {
        add(r.prefix, {"sleeve_lower", n, p.side, 0, false, ""});
    } else if (k == "Sock Left" || k == "Sock Right") {
        // A record of either side asks for both legs, and the repeats are dropped by add.
        add(r.prefix + "_sockr", {"sock_lower", n, -1, 0, false, ""});
        add(r.prefix + "_sockl", {"sock_lower", n, 1, 0, false, ""});
        if (socks_have_upper(n)) {
            add(r.prefix + "_uskr", {"sock_upper", n, -1, 0, false, ""});
            add(r.prefix + "_uskl", {"sock_upper", n, 1, 0, false, ""});
        }
    } else if (k == "Glove Left" || k == "Glove Right") {
        // The glove art is drawn for the left arm; the back art of the same number for the right.
        const std::string num = r.prefix.substr(r.prefix.size() - 4);
        for (const auto& [base, side] :
             {std::pair<std::string, int>{"sprites/character/gloves/gl" + num, 1},
              {"sprites/character/glovesback/glb" + num, -1}}) {
            add(base + "_hand", {"glove_hand", n, side, 0, false, ""});
            // The hand is drawn in eleven versions: the plain one with 0 and "_hand1" to
            // "_hand10".
            for (int t = 1; t <= 10; ++t) {
                add(base + "_hand" + std::to_string(t), {"glove_hand", n, side, t, false, ""});
            }
            // Length 0 is the hand alone, 1 adds the arm and 2 adds the shoulder as well.
            if (glove_length(n) >= 1) add(base + "_arm", {"glove_arm", n, side, 0, false, ""});
            if (glove_length(n) >= 2)
                add(base + "_shoulder", {"glove_shoulder", n, side, 0, false, ""});
        }
    } else if (k == "Shirt" || k == "Jacket") {
        // The same garment is drawn twice, and add takes its copy of p before chest is switched
        // on, so the flat job keeps it off.
        add(r.prefix + "_flat", p);
        p.chest = true;
        add(r.prefix + "_chest", p);
    } else if (k == "Foot Accessory") {
        // The kind names no side here, so side_of_kind gave 0 and the key's suffix decides; a key
        // without a suffix counts as left.
        p.side = r.side == "_r" ? -1 : 1;
        add(r.prefix, p);
    } else if (k == "Skin Accessory") {
        // The side is found in the stem, as neither the kind nor a key suffix gives it.
        p.side = r.stem == "skinaccessoryr" ? -1 : 1;
        add(r.prefix, p);
    } else {
        add(r.prefix, p);
    }
}

// Pads to four digits, 7 giving "0007"; a longer number is printed in full.
std::string pad4(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d", n);
    return b;
}

// Limb art beyond the catalogue, torso overlays and their fallbacks.
void body_jobs(const json& art, std::map<std::string, Job>& jobs) {
    // Maps art file stems to drawing kinds. A stem in limb_art that isn't listed makes at() throw,
    // so a new limb must be added here too.
    static const std::map<std::string, std::string> kinds = {{"head", "Head"},
                                                             {"torso", "Torso"},
                                                             {"shoulderr", "Shoulder Right"},
                                                             {"shoulderl", "Shoulder Left"},
                                                             {"armr", "Arm Right"},
                                                             {"arml", "Arm Left"},
                                                             {"handr", "Hand Right"},
                                                             {"handl", "Hand Left"},
                                                             {"thighr", "Thigh Right"},
                                                             {"thighl", "Thigh Left"},
                                                             {"footr", "Foot Right"},
                                                             {"footl", "Foot Left"},
                                                             {"ear", "Ear"},
                                                             {"earb", "Ear Right"}};
    for (const auto& [stem, nums] : art["limb_art"].items()) {
        for (const auto& nj : nums) {
            const int n = nj.get<int>();
            const std::string base = "sprites/" + stem + pad4(n);
            const std::string& k = kinds.at(stem);
            // emplace leaves a job that a record already placed on this path, which matters
            // because these pieces carry no style from a kind plan. generate therefore calls this
            // function last.
            jobs.emplace(base,
                         Job{base, Piece{k, n, side_of_kind(k), 0, false, stem + pad4(n)}, "", 1});
            if (stem == "torso") {
                for (const char* o : {"collarbone", "chestc1", "chestline"}) {
                    // The torso's own number goes along, so each overlay is drawn for the torso it
                    // lies on.
                    jobs.emplace(base + "_" + o, Job{base + "_" + o, Piece{}, o, n});
                }
            }
        }
    }
    // Both halves of every old two-sided wing number, which the wing split names unchecked.
    for (int n = 1; n <= 12; ++n) {
        for (const auto& [stem, kind] :
             {std::pair<std::string, std::string>{"wingl", "Wing Left"}, {"wingr", "Wing Right"}}) {
            const std::string base = "sprites/character/wings/" + stem + pad4(n);
            jobs.emplace(
                base,
                Job{base, Piece{kind, n, side_of_kind(kind), 0, false, stem + pad4(n)}, "", 1});
        }
    }
    // Every eye shape of both eyes, offered or not, so any saved eye still draws.
    for (int n = 1; n <= 76; ++n) {
        for (const auto& [stem, kind] :
             {std::pair<std::string, std::string>{"eye", "Eyeshape Left"},
              {"eyeb", "Eyeshape Right"}}) {
            const std::string base = "sprites/character/eyes/eyeshape/" + stem + pad4(n);
            jobs.emplace(
                base,
                Job{base, Piece{kind, n, side_of_kind(kind), 0, false, stem + pad4(n)}, "", 1});
        }
    }
    // Overlays without a torso number in their name, drawn for torso 1.
    for (const char* o : {"collarbone", "chestc1", "chestline"}) {
        const std::string base = std::string("sprites/torso_") + o;
        jobs.emplace(base, Job{base, Piece{}, o, 1});
    }
}

// Pieces whose two sides are one shape: the right-hand one is the left-hand one mirrored, so
// both of a number match to the pixel (shading and number-keyed size and tilt included).
bool mirror_of_left(Piece& p) {
    // Changes p into its left-hand twin and returns true when the caller has to flip the drawn
    // result. Left and unsided pieces are left as they are.
    if (p.side >= 0) return false;
    // Kinds that name no side; for these, changing the side field is enough.
    static const std::set<std::string> pieces = {
        "sleeve_upper", "sleeve_lower", "pants_upper", "pants_lower",    "sock_upper",
        "sock_lower",   "glove_hand",   "glove_arm",   "glove_shoulder", "Foot Accessory"};
    // Kinds that carry the side in their name and must be renamed as well, or the drawer would
    // still be asked for the right-hand kind.
    static const std::map<std::string, std::string> right_to_left = {
        {"Shoe Right", "Shoe Left"},
        {"Thigh Accessory Right", "Thigh Accessory Left"},
        {"Arm Accessory Right", "Arm Accessory Left"},
        {"Shoulder Accessory Right", "Shoulder Accessory Left"},
        {"Ear Accessory Right", "Ear Accessory Left"},
        {"Hand Accessory Right", "Hand Accessory Left"},
        {"Wing Right", "Wing Left"}};
    if (auto it = right_to_left.find(p.kind); it != right_to_left.end()) {
        p.kind = it->second;
    } else if (!pieces.count(p.kind)) {
        // A right-hand piece in neither table, such as "Eyeshape Right", is drawn as its own shape
        // and not flipped.
        return false;
    }
    p.side = 1;
    return true;
}

// Draws one job and encodes its layers. It touches no shared data of this file and writes nothing
// to disk, which lets the workers call it side by side.
JobOut run_job(const Job& job) {
    JobOut out;
    LayerSet L;
    if (!job.overlay.empty()) {
        draw::torso_overlay(job.overlay, job.overlay_torso, L);
    } else {
        // A copy, because mirror_of_left rewrites it while the job itself is const.
        Piece piece = job.piece;
        const bool mirror = mirror_of_left(piece);
        draw_piece(piece, L, out.tags);
        // Flipping has to come before the bounds are taken below, or the crop would describe the
        // left-hand position.
        if (mirror) {
            for (const auto& [name, surface] : L.surfaces()) flip_horizontal(surface);
        }
    }
    for (const auto& [name, surface] : L.surfaces()) {
        const Rect crop = alpha_bounds(surface);
        // A layer nobody drew on gets no file, and so no entry in the crop table or the banks.
        if (crop.empty()) continue;
        FileOut f;
        // An overlay's name has no layer suffix, so its drawing should fill a single layer; two
        // would share one path.
        f.path = job.overlay.empty() ? job.base + suffix_of(name) : job.base + ".png";
        f.crop = crop;
        // The PNG gets a margin of 2 around the drawn pixels, while f.crop keeps the tight box for
        // the tables.
        const Rect file = grow_clip(crop, 2);
        f.png = encode_png(surface, file);
        f.thumb = encode_thumb(surface, crop, THUMB_MAX, name == "lineart");
        out.files.push_back(std::move(f));
    }
    return out;
}

// The item colours of the default character, by art prefix, so its records match it.
std::map<std::string, json> intern_colours(const json& intern) {
    std::map<std::string, json> out;
    for (const auto& it : intern["items"]) {
        std::string prefix = it.value("prefix", "");
        // Cuts "data:" so the keys compare with Record::prefix, which is stored without it.
        if (prefix.rfind(DATA, 0) == 0) prefix = prefix.substr(5);
        // When several items share a prefix, the first one sets the colours.
        if (!out.count(prefix)) out[prefix] = it;
    }
    return out;
}

// Colour and opacity as eight hex digits: 0xf4d6e0 gives "f4d6e0ff".
std::string hex8(unsigned rgb, unsigned a = 0xff) {
    char b[16];
    std::snprintf(b, sizeof b, "%06x%02x", rgb & 0xffffff, a);
    return b;
}

// Builds the JSON of one item. The colour branches run from most to least specific, and the first
// match wins: the default character's own colours, the two modesty pieces, skin, eyes, highlights,
// hair, then the general palette.
json record_json(const Record& r, const std::map<std::string, json>& intern) {
    static const std::vector<std::array<unsigned, 3>> palette = {
        {0xf4d6e0, 0xe6aec4, 0x8a4a64}, {0xd8e6f7, 0xb2c8ec, 0x3f5f8f},
        {0xe3f2d8, 0xbfdcae, 0x4f7a3c}, {0xfbe6c6, 0xf1c98c, 0x8f5f24},
        {0xe6dcf6, 0xc6b4ec, 0x5b4591}, {0xf7f0d2, 0xe8d98e, 0x7f6d22},
        {0x5a5e70, 0x44485a, 0x22242e}, {0xf2f2f2, 0xd6d6de, 0x50546a},
        {0xc8463c, 0xa02f2a, 0x4a1412}, {0x2f4f8f, 0x223a6c, 0x101d38},
        {0x7a5238, 0x5c3c28, 0x2c1a10}, {0xffd166, 0xf5a742, 0x8a5200}};
    json j;
    j["ID"] = r.id;
    std::string name = r.kind;
    if (r.stem.rfind("armaccessory", 0) == 0) name = r.kind;
    j["Name"] = name + " " + std::to_string(r.number) +
                (r.side == "_r"   ? " R"
                 : r.side == "_l" ? " L"
                                  : "");
    j["file_prefix"] = std::string(DATA) + r.prefix;
    std::array<std::string, 9> c;  // c1..c8, line
    // White is the starting value, and layers that a branch below doesn't set keep it.
    for (auto& s : c) s = "ffffffff";
    auto it = intern.find(r.prefix);
    static const std::set<std::string> skin = {
        "Head",       "Torso",     "Shoulder Right", "Shoulder Left", "Arm Right",  "Arm Left",
        "Hand Right", "Hand Left", "Thigh Right",    "Thigh Left",    "Foot Right", "Foot Left",
        "Ear",        "Ear Right"};
    // A colour missing from the item falls back to white, except the line, which falls back to
    // black.
    if (it != intern.end()) {
        for (int i = 0; i < 8; ++i)
            c[i] = it->second.value("c" + std::to_string(i + 1), "ffffffff");
        c[8] = it->second.value("c_line", "000000ff");
    } else if (r.key == "Shirts/shirt_0002" || r.key == "Pant/pants_0001") {
        // The pieces the modesty rule puts on: a white shirt and navy trousers.
        const bool shirt = r.key == "Shirts/shirt_0002";
        c[0] = shirt ? "ffffffff" : "3a4a6bff";
        c[1] = shirt ? "d6dbe8ff" : "2c3852ff";
        c[8] = shirt ? "5a6a8aff" : "1a2233ff";
    } else if (skin.count(r.kind)) {
        c[0] = "fef3e9ff";
        c[1] = "ebbddfff";
        c[8] = "fc9639ff";
    } else if (r.kind.rfind("Eyeshape", 0) == 0) {
        c = {"ffffffff", "bfbfbf80", "31788775", "ff8c21ff", "ffab5fff",
             "ffab5fff", "000000ff", "d66565ff", "4d2413ff"};
    } else if (r.kind.rfind("Highlight", 0) == 0) {
        c[8] = "ffffffff";
    } else if (r.folder == "Hair") {
        // Natural and dyed hair colours, the same for every hair piece of one number.
        static const std::vector<std::array<unsigned, 3>> hair = {
            {0x6b4a34, 0x553a28, 0x2e1d12}, {0xf3d58c, 0xe2b85e, 0x8a6420},
            {0x2b2b36, 0x1f1f28, 0x0c0c10}, {0xc0592e, 0x9c4220, 0x4e1e0c},
            {0xf0f0f4, 0xd8dae8, 0x6f7390}, {0xf6b7cf, 0xe892b4, 0x8c3e60},
            {0x8fb8f0, 0x6d98dc, 0x2f4e86}, {0x9a7bd8, 0x7c5cc0, 0x3e2a70},
            {0xa3dcb8, 0x7cc49a, 0x2f6a48}};
        // The key is the fixed word "hair" and the number, not the stem, which is what makes front
        // and back pieces of one number agree.
        const auto& pal = hair[vary("hair", r.number, 5) % hair.size()];
        c[0] = hex8(pal[0]);
        c[1] = hex8(pal[1]);
        c[8] = hex8(pal[2]);
    } else {
        // Keyed by folder, so the left and right pieces of one number match.
        const auto& pal = palette[vary(r.folder, r.number, 5) % palette.size()];
        c[0] = hex8(pal[0]);
        c[1] = hex8(pal[1]);
        c[2] = hex8(0xffffff);
        c[8] = hex8(pal[2]);
    }
    for (int i = 0; i < 8; ++i) j["c" + std::to_string(i + 1) + "_colour"] = c[i];
    j["lineart_colour"] = c[8];
    return j;
}

// Bank layout: eight bytes with the length of the index, the index as JSON text, then the images
// end to end. Both loops must walk the files in the same order and pick the same blob, or the
// offsets would point into the wrong image.
void write_bank(const fs::path& path, const std::vector<const FileOut*>& files, bool thumbs) {
    json index = json::object();
    // Offsets count from the first image, not from the start of the file, because the index length
    // isn't known until the index is complete. Images of 100 and 50 bytes get offsets 0 and 100,
    // and an image begins at 8 + index length + offset.
    uint64_t offset = 0;
    for (const FileOut* f : files) {
        const auto& blob = thumbs ? f->thumb : f->png;
        json e;
        e["o"] = offset;
        e["l"] = blob.size();
        // A thumbnail is scaled and cropped, so its entry also records the crop box and canvas
        // size it stands for. The full sprites go without; their boxes are in sprite_rects.json.
        if (thumbs) {
            e["f"] = {f->crop.x, f->crop.y, f->crop.w, f->crop.h};
            e["c"] = {CANVAS_W, CANVAS_H};
        }
        index[std::string(DATA) + f->path] = e;
        offset += blob.size();
    }
    const std::string text = index.dump();
    std::ofstream out(path, std::ios::binary);
    uint8_t len[8];
    const uint64_t L = text.size();
    // Lowest byte first whatever the machine's own order: a length of 300 is written as 0x2c, 0x01
    // and six zero bytes.
    for (int i = 0; i < 8; ++i) len[i] = static_cast<uint8_t>(L >> (8 * i));
    out.write(reinterpret_cast<const char*>(len), 8);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    for (const FileOut* f : files) {
        const auto& blob = thumbs ? f->thumb : f->png;
        out.write(reinterpret_cast<const char*>(blob.data()),
                  static_cast<std::streamsize>(blob.size()));
    }
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Compares the rig's pivots with the joints the art is drawn around, since a difference would make
// limbs turn about the wrong point. The match is exact, without tolerance. Templates not in the
// table are skipped, so a new joint is checked only once it is added here.
void check_rig(const json& rig) {
    using namespace body;
    const std::map<std::string, Pt> expect = {{"Torso", TORSO},
                                              {"Head", NECK},
                                              {"Shoulder Right", SH_R},
                                              {"Shoulder Left", SH_L},
                                              {"Arm Right", EL_R},
                                              {"Arm Left", EL_L},
                                              {"Hand Right", WR_R},
                                              {"Hand Left", WR_L},
                                              {"Thigh Right", HIP_R},
                                              {"Thigh Left", HIP_L},
                                              {"Foot Right", KN_R},
                                              {"Foot Left", KN_L},
                                              {"Shoe Right", AN_R},
                                              {"Shoe Left", AN_L},
                                              {"Eyeshape Right", EYE_R},
                                              {"Eyeshape Left", EYE_L},
                                              {"Eyebrow Right", BROW_R},
                                              {"Eyebrow Left", BROW_L},
                                              {"Nose", NOSE},
                                              {"Mouth", MOUTH},
                                              {"Ear Right", EAR_R},
                                              {"Ear", EAR_L},
                                              {"Front Hair", HEAD_C}};
    for (const auto& t : rig["templates"]) {
        auto it = expect.find(t["name"].get<std::string>());
        if (it == expect.end()) continue;
        if (t["pivot"][0].get<double>() != it->second.x ||
            t["pivot"][1].get<double>() != it->second.y) {
            throw std::runtime_error("figure_rig.json pivot of " + it->first +
                                     " differs from the art's joints");
        }
    }
}

}  // namespace

// Returns 0 on success and 1 after printing the error. Inputs are parsed and jobs planned before
// the old output is cleared, so a bad catalogue leaves the earlier output in place; a drawing that
// fails comes after the clearing.
int generate(const Options& opt) {
    try {
        // In the file's order: a family's first list decides how its kinds are dealt out.
        const auto catalogue = [&] {
            std::ifstream in(opt.content / "data" / "catalogue.json");
            if (!in) throw std::runtime_error("cannot read the catalogue");
            return nlohmann::ordered_json::parse(in);
        }();
        const json art = read_json(opt.content / "art_families.json");
        const json intern = read_json(opt.content / "data" / "intern_base.json");
        check_rig(read_json(opt.content / "data" / "figure_rig.json"));
        const json& families = art["families"];

        // Records: every distinct catalogue entry (a few per list in the small mode).
        const json& shoulder = art["arm_accessory_shoulder_numbers"];
        // all holds each catalogue entry, records only those to be written out. Plans are made
        // from all, so a piece looks the same in the small mode as in a full run.
        std::map<std::string, Record> all, records;
        std::map<std::string, std::string> by_prefix;
        std::map<std::string, std::string> list_of;  // record key -> the first list naming it
        for (const auto& [key, list] : catalogue.items()) {
            size_t i = 0;
            for (const auto& e : list) {
                const std::string k = e.get<std::string>();
                if (!all.count(k)) {
                    try {
                        all.emplace(k, parse_record(k, families, shoulder));
                    } catch (const std::exception& ex) {
                        throw std::runtime_error("catalogue list \"" + key + "\", entry " +
                                                 std::to_string(i + 1) + " (" + k +
                                                 "): " + ex.what());
                    }
                    // The prefix gets "data:" in front so the default character's items can be
                    // looked up by their text as it stands. The first record with a prefix keeps
                    // it.
                    by_prefix.emplace(std::string(DATA) + all.at(k).prefix, k);
                    list_of.emplace(k, key);
                }
                // The position counts repeated entries too, so the small mode takes the first
                // three places of each list, even when another list named them already.
                if (!opt.small || i < 3) records.emplace(k, all.at(k));
                ++i;
            }
        }
        const auto plans = kind_plans(all, catalogue);
        // records holds copies made before the plans existed, so the style has to be set in both
        // maps.
        for (auto* m : {&all, &records}) {
            for (auto& [k, r] : *m) r.style = plans.at(plan_key(r.kind)).at(r.number);
        }
        // Sorted by path, which fixes the order of the work list and of the results.
        std::map<std::string, Job> jobs;
        for (const auto& [k, r] : records) jobs_for_record(r, jobs);
        // Which list and number a drawing was asked for, to name them when it cannot be drawn.
        std::map<std::string, std::string> asked_by;
        for (const auto& [k, r] : all) {
            // A map of its own for each record: adding these to jobs would make the small mode
            // draw the whole catalogue.
            std::map<std::string, Job> own;
            jobs_for_record(r, own);
            for (const auto& [b, j] : own) {
                asked_by.emplace(b, "catalogue list \"" + list_of.at(k) + "\", number " +
                                        std::to_string(r.number) + " (" + k + ")");
            }
        }
        // The default character, the modesty defaults and the renumbered pants.
        for (const char* k :
             {"Shirts/shirt_0002", "Pant/pants_0001", "Pant/pants_0002", "Pant/pants_0003"}) {
            // Parsed afresh because these keys needn't be in the catalogue. One that no plan
            // covers keeps style -1.
            Record r = parse_record(k, families, shoulder);
            if (auto p = plans.find(plan_key(r.kind));
                p != plans.end() && p->second.count(r.number))
                r.style = p->second.at(r.number);
            jobs_for_record(r, jobs);
        }
        // Uses all rather than records, so the default character is drawn complete in the small
        // mode too. Items whose prefix matches no record are skipped.
        for (const auto& it : intern["items"]) {
            auto f = by_prefix.find(it.value("prefix", ""));
            if (f != by_prefix.end()) jobs_for_record(all.at(f->second), jobs);
        }
        body_jobs(art, jobs);

        // Clear what an earlier run made, so the folder holds exactly this run's output.
        fs::remove_all(opt.out / "sprites");
        fs::remove_all(opt.out / "Textures" / "charicon");
        std::set<std::string> folders;
        // Taken from the families, not from this run's records, so records left by a full run also
        // go when a small one follows.
        for (const auto& [k, f] : families.items()) folders.insert(k.substr(0, k.find('/')));
        for (const auto& f : folders) fs::remove_all(opt.out / "data" / f);

        std::vector<const Job*> list;
        std::set<fs::path> dirs;
        for (const auto& [b, j] : jobs) {
            // The list points into jobs, which must not lose entries from here on.
            list.push_back(&j);
            dirs.insert((opt.out / b).parent_path());
        }
        for (const auto& [k, r] : records) dirs.insert(opt.out / "data" / r.folder);
        // Made before the threads start, since write_bytes needs the folders to exist.
        for (const auto& d : dirs) fs::create_directories(d);

        // Sized up front so each worker assigns to its own element without a lock, and nothing
        // moves while others write.
        std::vector<JobOut> results(list.size());
        std::atomic<size_t> next{0};
        std::mutex err_mu;
        std::string err;
        auto worker = [&] {
            for (;;) {
                // The atomic step gives each index to exactly one worker; indexes past the end
                // tell the workers to stop.
                const size_t i = next++;
                if (i >= list.size()) return;
                try {
                    results[i] = run_job(*list[i]);
                    for (const auto& f : results[i].files) write_bytes(opt.out / f.path, f.png);
                } catch (const std::exception& e) {
                    // A failed job doesn't end the loop. The remaining jobs still run, so the same
                    // failures are gathered on each run and the smallest message doesn't depend on
                    // which thread got there first.
                    std::lock_guard lk(err_mu);
                    auto by = asked_by.find(list[i]->base);
                    const std::string what =
                        (by == asked_by.end() ? list[i]->base : by->second) + ": " + e.what();
                    // The first in path order, so a run reports the same fault whatever the
                    // threads' timing.
                    if (err.empty() || what < err) err = what;
                }
            }
        };
        // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one
        // thread.
        const int n = opt.jobs > 0 ? opt.jobs : std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i) threads.emplace_back(worker);
        // After the joins, err and results can be read without the lock.
        for (auto& t : threads) t.join();
        if (!err.empty()) throw std::runtime_error(err);

        // Records.
        const auto colours = intern_colours(intern);
        for (const auto& [k, r] : records) {
            write_text(opt.out / "data" / (k + ".json"),
                       record_json(r, colours).dump(1, '\t') + "\n");
        }

        // Crop table, banks and tags, in path order.
        std::vector<const FileOut*> files;
        json tags = json::object();
        std::map<std::string, std::vector<std::string>> stem_tags;
        for (size_t i = 0; i < list.size(); ++i) {
            for (const auto& f : results[i].files) files.push_back(&f);
            // Keyed by the last path part alone, so equally named art in different folders pools
            // its words. Each word is kept once, in the order first met.
            auto& words = stem_tags[last_part(list[i]->base)];
            for (const auto& w : results[i].tags) {
                if (!w.empty() && std::find(words.begin(), words.end(), w) == words.end())
                    words.push_back(w);
            }
        }
        // A record whose art is made of pieces is found by the words of its pieces.
        for (const auto& [k, r] : records) {
            const std::string stem = last_part(r.prefix);
            // This reference survives the lookups below, which may add entries, because a std::map
            // doesn't move its elements.
            auto& words = stem_tags[stem];
            for (const auto& [b, j] : jobs) {
                // The underscore keeps a prefix from claiming art that merely starts with the same
                // characters, such as a number with further digits.
                if (b.size() > r.prefix.size() && b.rfind(r.prefix + "_", 0) == 0) {
                    for (const auto& w : stem_tags[last_part(b)]) {
                        if (std::find(words.begin(), words.end(), w) == words.end())
                            words.push_back(w);
                    }
                }
            }
        }
        for (auto& [stem, words] : stem_tags) {
            // Lookups with [] above leave empty entries behind; they are not written.
            if (words.empty()) continue;
            std::string lower = stem;
            // tolower is undefined for negative values, so the character goes through unsigned
            // char first.
            for (auto& ch : lower)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            tags[lower] = words;
        }
        // Job order isn't quite file order: base "x_hand" sorts before "x_hand1", but
        // "x_hand1_c1.png" sorts before "x_hand_c1.png", as digits come before the underscore.
        std::sort(files.begin(), files.end(), [](auto* a, auto* b) { return a->path < b->path; });
        json rects = json::object();
        for (const FileOut* f : files) {
            rects[std::string(DATA) + f->path] = {f->crop.x, f->crop.y, f->crop.w, f->crop.h};
        }
        fs::create_directories(opt.out / "data");
        write_text(opt.out / "data" / "sprite_rects.json", rects.dump() + "\n");
        write_text(opt.out / "data" / "asset_tags.json", tags.dump(1, '\t') + "\n");
        // Both banks are built from the same list, so a path found in one index is in the other as
        // well.
        write_bank(opt.out / "thumbs.bank", files, true);
        write_bank(opt.out / "sprites.bank", files, false);

        write_extra_art(opt.out);
        std::cout << "artgen: " << records.size() << " records, " << files.size()
                  << " layer files\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace artgen
