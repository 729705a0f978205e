/*
 * Renders the layer files into pictures for checking by eye: a sheet of a family's bare art, one
 * composed character, or a sheet of the default figure wearing each entry. Pixels come through a
 * Composer, which looks up rectangles in data/sprite_rects.json and caches decoded files. Whole
 * figures go through compose_record, which sorts a record's items by depth and asks a Rig for the
 * matrix that places each one. Layer order comes from draw_order in both the sheet and the figure
 * path. The public functions catch exceptions, print them and return 1, and return 0 only when the
 * picture was saved.
 */
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>

#include "tools/artgen/canvas.hpp"
#include "tools/artgen/generator.hpp"
#include "tools/artgen/pieces.hpp"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace artgen {

namespace {

// A file that cannot be opened gives an empty vector here, not an exception as in read_json.
std::vector<uint8_t> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Malformed JSON throws as well; the parse error derives from std::exception, so the public
// functions report it like a missing file.
json read_json(const fs::path& p) {
    std::ifstream in(p);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    return json::parse(in);
}

// Channels run from 0 to 1. The default is opaque white, which leaves a pixel as it is when
// multiplied in.
struct Colour {
    double r = 1, g = 1, b = 1, a = 1;
};

// Reads rrggbb or rrggbbaa without a leading sign: "ff8000" gives red 1, green 128/255, blue 0 and
// alpha 1. Any other length, the empty string included, gives def, while characters that are not
// hex digits make std::stoi throw.
Colour parse_colour(const std::string& s, Colour def) {
    if (s.size() != 6 && s.size() != 8) return def;
    auto h = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0; };
    return {h(0), h(2), h(4), s.size() == 8 ? h(6) : 1.0};
}

std::string stem_of(const std::string& prefix) {
    const auto i = prefix.rfind('/');
    return i == std::string::npos ? prefix : prefix.substr(i + 1);
}

// Back-to-front layer order of an art prefix, by the rules the game applies to eyes.
std::vector<std::string> draw_order(const std::string& prefix) {
    static const std::vector<std::string> all{"c1", "c2", "c3", "c4",     "c5",
                                              "c6", "c7", "c8", "lineart"};
    const std::string stem = stem_of(prefix);
    int num = -1;
    // "eyeb" must be tested before "eye", since it starts with it too: skipping three characters
    // of "eyeb0057" would leave "b0057", which atoi reads as 0. Other stems keep -1 and pass over
    // the eye rules.
    if (stem.rfind("eyeb", 0) == 0)
        num = std::atoi(stem.c_str() + 4);
    else if (stem.rfind("eye", 0) == 0)
        num = std::atoi(stem.c_str() + 3);
    if (num >= 0) {
        if (const auto* e = emotive_layers(num)) return *e;
        // Both 57 stems and number 62 must be settled before the general rule below, because
        // top_layer_eye is true for them as well and would give them its order.
        if (stem == "eyeb0057") return {"c1", "c2", "c5", "lineart", "c3", "c4", "c6", "c7", "c8"};
        if (stem == "eye0057") return {"c1", "c2", "c5", "c6", "c3", "c4", "c7", "c8", "lineart"};
        if (num == 62) return {"c1", "c2", "c3", "lineart", "c4", "c5", "c6", "c7", "c8"};
        if (top_layer_eye(num) || (num >= 4 && num <= 18)) {
            return {"c1", "c2", "lineart", "c3", "c4", "c5", "c6", "c7", "c8"};
        }
    }
    // The whole stem is compared, piece name included, so only this one piece has c4 above its
    // line.
    if (stem == "p0105_upperl") return {"c1", "c2", "c3", "c5", "c6", "c7", "c8", "lineart", "c4"};
    // An order may name layers the design does not have; the callers leave those out.
    return all;
}

// Paints layer files onto a cairo context and owns the decoded pictures, so one instance should
// serve a whole sheet.
class Composer {
public:
    explicit Composer(fs::path root) : _root(std::move(root)) {
        _rects = read_json(_root / "data" / "sprite_rects.json");
    }

    // Asks the table, not the disk. Names are relative to the root and are stored there with
    // "data:" in front.
    bool exists(const std::string& rel) const { return _rects.contains("data:" + rel); }
    const json& rects() const { return _rects; }

    // Draws one layer file tinted by a colour onto cr (canvas coordinates).
    void layer(cairo_t* cr, const std::string& rel, Colour c, bool tint) {
        // The name must be in the table: callers take it from entry_layers or check it with exists
        // first.
        const auto& r = _rects["data:" + rel];
        // The picture is placed by the corner of the grown rectangle, so the margin of 2 has to
        // agree with the margin around the art in the PNG files.
        const Rect file =
            grow_clip({r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()}, 2);
        cairo_surface_t* img = decoded(rel);
        if (!img) return;
        if (tint) {
            // Multiply the colour into the pixels; alpha scales with the colour's alpha.
            map_pixels(img, [&c](uint32_t p) {
                // Cairo's ARGB32 keeps colour premultiplied by alpha, so the colour channels are
                // scaled by c.a as well as the alpha. With c.r = 0.5 and c.a = 0.5, a red of 200
                // becomes 50 and an alpha of 255 becomes 128.
                auto ch = [&](int sh, double k) {
                    return static_cast<uint32_t>(std::lround(((p >> sh) & 0xff) * k * c.a));
                };
                return (ch(24, 1.0) << 24) | (ch(16, c.r) << 16) | (ch(8, c.g) << 8) | ch(0, c.b);
            });
        }
        cairo_set_source_surface(cr, img, file.x, file.y);
        cairo_paint(cr);
        // The context holds its own reference through its source, so this gives up only the
        // reference taken here.
        cairo_surface_destroy(img);
    }

    ~Composer() {
        for (auto& [rel, img] : _decoded) {
            // Null entries stand for files that did not decode.
            if (img) cairo_surface_destroy(img);
        }
    }
    // Two copies would destroy the same surfaces, hence no copying.
    Composer(const Composer&) = delete;
    Composer& operator=(const Composer&) = delete;

private:
    // A fresh copy of a layer file's picture, decoded once: a worn sheet draws the same figure
    // many times over.
    cairo_surface_t* decoded(const std::string& rel) {
        auto it = _decoded.find(rel);
        // A failed decode is stored as null too, so the file is not read again on the next
        // request.
        if (it == _decoded.end())
            it = _decoded.emplace(rel, decode_png(read_file(_root / rel))).first;
        cairo_surface_t* src = it->second;
        if (!src) return nullptr;
        // layer tints the picture in place. Without a copy, the cached pixels would carry the
        // first tint into every later draw of that file.
        cairo_surface_t* img =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(src),
                                       cairo_image_surface_get_height(src));
        cairo_t* cr = cairo_create(img);
        cairo_set_source_surface(cr, src, 0, 0);
        // SOURCE replaces pixels and alpha outright, which makes the copy exact.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        return img;
    }

    fs::path _root;
    json _rects;
    std::map<std::string, cairo_surface_t*> _decoded;
};

// The figure's templates and the record's items, for placing each item's art as the figure
// would: home, own fields, the host's placement and the body anchor (skew left out).
class Rig {
public:
    // Keeps pointers to the elements of items, so that array must outlive the Rig and must not be
    // changed meanwhile. The mounts are copied, and rig is read only here.
    Rig(const json& rig, const json& mounts, const json& items) : _mounts(mounts) {
        for (const auto& t : rig["templates"]) {
            _tmpl[t["name"]] = {t["parent"], t["pivot"][0].get<double>(),
                                t["pivot"][1].get<double>()};
        }
        for (const auto& it : items) {
            const std::string uid = it.value("unique_id", "");
            // If two items share an id, the later one replaces the earlier.
            _items[uid] = &it;
            // The root is the first torso with an empty or absent managed_by. Later torsos count
            // as ordinary items.
            if (!_root && it.value("base_type", "") == "Torso" &&
                it.value("managed_by", "").empty()) {
                _root = &it;
            }
        }
        // Without a root torso or its template the anchor stays the identity.
        cairo_matrix_init_identity(&_anchor);
        if (_root && _tmpl.count("Torso")) {
            const Tmpl& t = _tmpl["Torso"];
            // The anchor works in a frame whose origin is the canvas centre, and turns and scales
            // the figure about the torso pivot. With a pivot at (560, 640) this is (0, 50): a root
            // scaled by 2 keeps that point still and sends (0, 0) to (0, -50).
            const double px = t.x - CENTRE_X, py = t.y - CENTRE_Y;
            cairo_matrix_t a, core, c;
            cairo_matrix_init_translate(&a, -px, -py);
            // The move is left out because it must come after the turn about the pivot; the last
            // translation adds it.
            own_fields(*_root, core, false);
            cairo_matrix_init_translate(&c, px + _root->value("pos_x", 0.0),
                                        py + _root->value("pos_y", 0.0));
            // cairo_matrix_multiply applies its first operand before its second, so points go to
            // the pivot, take the root's fields, then go back. The result may be the same matrix
            // as an operand.
            cairo_matrix_multiply(&_anchor, &a, &core);
            cairo_matrix_multiply(&_anchor, &_anchor, &c);
        }
    }

    // Canvas pixel of the art -> preview pixel.
    cairo_matrix_t canvas_matrix(const json& item) {
        const std::string type = item.value("base_type", "");
        cairo_matrix_t m;
        // Art of a type without a template stays at its own canvas pixels.
        if (!_tmpl.count(type)) {
            cairo_matrix_init_identity(&m);
            return m;
        }
        const Tmpl& t = _tmpl[type];
        // The art's pivot moves to the origin, the node's placement is applied, and the centre is
        // added back. For an item hung from its template parent, with default fields all along the
        // chain, the offsets cancel and the art lands where it was drawn.
        cairo_matrix_t to_pivot, node = global(type, &item, 0), to_canvas;
        cairo_matrix_init_translate(&to_pivot, -t.x, -t.y);
        cairo_matrix_init_translate(&to_canvas, CENTRE_X, CENTRE_Y);
        cairo_matrix_multiply(&m, &to_pivot, &node);
        cairo_matrix_multiply(&m, &m, &to_canvas);
        return m;
    }

private:
    // A pivot in canvas pixels and the name of the node it hangs from, empty at the top of the
    // tree.
    struct Tmpl {
        std::string parent;
        double x = 0, y = 0;
    };
    static constexpr double CENTRE_X = 560, CENTRE_Y = 590;

    static void own_fields(const json& it, cairo_matrix_t& m, bool with_move) {
        // Each cairo call here acts on points before the calls above it, so art is scaled and
        // flipped first, then rotated, then moved. Swapping the lines would make the move turn
        // with the item.
        cairo_matrix_init_identity(&m);
        if (with_move) cairo_matrix_translate(&m, it.value("pos_x", 0.0), it.value("pos_y", 0.0));
        cairo_matrix_rotate(&m, it.value("rot", 0.0) * M_PI / 180);
        // A flip is a negative scale, so it mirrors about the item's pivot.
        cairo_matrix_scale(&m, it.value("scale_x", 1.0) * (it.value("flip_h", false) ? -1 : 1),
                           it.value("scale_y", 1.0) * (it.value("flip_v", false) ? -1 : 1));
    }

    // Node placement in the figure's frame (origin at the canvas centre).
    cairo_matrix_t global(const std::string& type, const json* item, int depth) {
        const Tmpl& t = _tmpl[type];
        std::string host = t.parent;
        double sx = 0, sy = 0;
        // A skin accessory can hang from another node, chosen by the last part of its art path.
        // The mount counts only if its node has a template; otherwise the template's own parent
        // remains the host.
        if (type == "Skin Accessory" && item) {
            std::string prefix = item->value("prefix", "");
            const std::string name = prefix.substr(prefix.rfind('/') + 1);
            if (_mounts.contains(name) && _tmpl.count(_mounts[name].value("node", ""))) {
                host = _mounts[name]["node"];
                sx = _mounts[name]["seat"][0].get<double>();
                sy = _mounts[name]["seat"][1].get<double>();
            }
        }
        // The resting offset is the gap between this pivot and the template parent's, or the
        // canvas centre when there is no parent. A mount's seat is added on top.
        const double ppx = t.parent.empty() ? CENTRE_X : _tmpl[t.parent].x;
        const double ppy = t.parent.empty() ? CENTRE_Y : _tmpl[t.parent].y;
        cairo_matrix_t local, own;
        cairo_matrix_init_identity(&own);
        // The root's fields are already in _anchor; applying them here too would move and scale
        // the torso twice.
        if (item && item != _root) own_fields(*item, own, true);
        cairo_matrix_init_translate(&local, t.x - ppx + sx, t.y - ppy + sy);
        // The item's own fields come before the offset, so they act about its pivot.
        cairo_matrix_multiply(&local, &own, &local);
        cairo_matrix_t out;
        // The chain ends at an empty or unknown host, where the anchor is applied once for
        // everything hanging below. The depth limit ends the walk if parents form a loop.
        if (host.empty() || depth > 32 || !_tmpl.count(host)) {
            cairo_matrix_multiply(&out, &local, &_anchor);
            return out;
        }
        // The host's item is found by its id, "<host>_1". If the record has none, the host stands
        // at its template position.
        auto it = _items.find(host + "_1");
        const cairo_matrix_t parent =
            global(host, it == _items.end() ? nullptr : it->second, depth + 1);
        cairo_matrix_multiply(&out, &local, &parent);
        return out;
    }

    std::map<std::string, Tmpl> _tmpl;
    std::map<std::string, const json*> _items;
    const json* _root = nullptr;
    json _mounts;
    cairo_matrix_t _anchor;
};

// The layer files of an art prefix as they draw on the figure, back to front: pieces (an infix
// between the prefix and the layer suffix) of legs and lower arms first, then upper pieces,
// then the waistband; each piece in its layer order. Shirts and jackets show their flat variant;
// glove hands only their plain "_hand" piece.
std::vector<std::string> entry_layers(const json& rects, const std::string& prefix) {
    std::map<std::string, std::set<std::string>> by_infix;  // infix -> layer names
    const std::string key0 = "data:" + prefix;
    // The object is an ordered map, so the names that start with the prefix lie side by side: the
    // loop starts at the first and stops at the first name that differs.
    const auto& obj = rects.get_ref<const json::object_t&>();
    for (auto it = obj.lower_bound(key0); it != obj.end(); ++it) {
        const std::string& k = it->first;
        if (k.compare(0, key0.size(), key0) != 0) break;
        std::string rest = k.substr(key0.size());
        std::string layer;
        if (rest.ends_with("_line.png")) {
            layer = "lineart";
            // Cuts the nine characters of "_line.png", leaving the infix: "_upperl_line.png" gives
            // "_upperl", and a plain "_line.png" gives an empty one.
            rest.resize(rest.size() - 9);
        } else if (rest.size() >= 7 && rest.ends_with(".png") && rest[rest.size() - 7] == '_' &&
                   rest[rest.size() - 6] == 'c') {
            // In "_upperl_c4.png" the last seven characters are the layer part, so the layer is
            // "c4" and the infix "_upperl". The layer number is a single digit.
            layer = rest.substr(rest.size() - 6, 2);
            rest.resize(rest.size() - 7);
        } else {
            continue;
        }
        // Drops longer stems that merely begin alike: the prefix "p010" also meets "p0105_c1.png",
        // which leaves "5" as its infix.
        if (!rest.empty() && rest[0] != '_') continue;
        // "_hand" is five characters long, so anything longer is another hand variant.
        if (rest.rfind("_hand", 0) == 0 && rest.size() > 5) continue;
        by_infix[rest].insert(layer);
    }
    // Once a flat variant exists, every other infix is dropped, the chest one included. The set is
    // copied into the new map before the old one is replaced.
    if (by_infix.count("_flat")) by_infix = {{"_flat", by_infix["_flat"]}};
    // A higher rank is drawn later and so lies on top: the waistband over upper pieces, those over
    // the rest.
    auto rank = [](const std::string& infix) {
        if (infix == "_belt") return 3;
        if (infix.rfind("_upper", 0) == 0 || infix.rfind("_us", 0) == 0 || infix == "_shoulder")
            return 2;
        return 1;
    };
    std::vector<std::string> infixes;
    for (const auto& [i, l] : by_infix) infixes.push_back(i);
    // Being stable, the sort keeps the map's alphabetical order within a rank, so a sheet comes
    // out the same on each run.
    std::stable_sort(infixes.begin(), infixes.end(),
                     [&](auto& a, auto& b) { return rank(a) < rank(b); });
    std::vector<std::string> out;
    for (const auto& infix : infixes) {
        for (const auto& layer : draw_order(prefix)) {
            if (!by_infix[infix].count(layer)) continue;
            out.push_back(prefix + infix +
                          (layer == "lineart" ? "_line.png" : "_" + layer + ".png"));
        }
    }
    return out;
}

}  // namespace

namespace {

// The entries of a catalogue list; a name the catalogue does not have stops the sheet.
json catalogue_list(const fs::path& root, const std::string& family) {
    const json catalogue = read_json(root / "data" / "catalogue.json");
    if (!catalogue.contains(family)) {
        throw std::runtime_error("no catalogue list \"" + family + "\"");
    }
    return catalogue[family];
}

// A contact sheet of a given size under a title line, on a ground colour; returns its drawing
// context and the page through `page`.
cairo_t* sheet_page(int w, int h, std::array<double, 3> ground, const std::string& title,
                    cairo_surface_t*& page) {
    // The extra 24 rows hold the title, so callers start their cells at y = 24. The caller must
    // destroy both the returned context and the page.
    page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h + 24);
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, ground[0], ground[1], ground[2]);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_move_to(cr, 6, 17);
    cairo_show_text(cr, title.c_str());
    return cr;
}

// A light grey checker, so white pieces (highlights, white fills) show in their cell.
void cell_background(cairo_t* cr, double x, double y, double size) {
    constexpr int SQUARES = 8;
    // The bare art sheet passes 136, which makes each square 17 pixels, a whole number, so the
    // edges stay sharp.
    const double step = size / SQUARES;
    for (int r = 0; r < SQUARES; ++r) {
        for (int c = 0; c < SQUARES; ++c) {
            const double g = (r + c) % 2 ? 0.78 : 0.84;
            cairo_set_source_rgb(cr, g, g, g);
            cairo_rectangle(cr, x + c * step, y + r * step, step, step);
            cairo_fill(cr);
        }
    }
}

}  // namespace

int sheet(const fs::path& root, const std::string& family, const fs::path& out_png) {
    try {
        const json list = catalogue_list(root, family);
        Composer comp(root);
        constexpr int CELL = 140, PIC = 128, LABEL = 16, COLS = 12;
        const int count = static_cast<int>(list.size());
        // Rounds up: 25 entries give 36 / 12 = 3 rows. An empty list still gets one blank row,
        // which keeps the page a usable size.
        const int rows = std::max(1, (count + COLS - 1) / COLS);
        cairo_surface_t* page = nullptr;
        cairo_t* cr = sheet_page(COLS * CELL, rows * (CELL + LABEL), {0.93, 0.95, 0.98},
                                 family + " (" + std::to_string(count) + ")", page);
        for (int i = 0; i < count; ++i) {
            const std::string key = list[i].get<std::string>();
            const json rec = read_json(root / "data" / (key + ".json"));
            std::string prefix = rec.value("file_prefix", "");
            // The leading "data:" is cut because Composer and entry_layers put it back themselves.
            if (prefix.rfind("data:", 0) == 0) prefix = prefix.substr(5);
            // The right glove of a number draws its back art.
            if (family == "Glove Right") {
                const auto at = prefix.find("gloves/gl");
                // Nine is the length of "gloves/gl", so "gloves/gl0012" becomes
                // "glovesback/glb0012".
                if (at != std::string::npos) prefix.replace(at, 9, "glovesback/glb");
            }
            const auto layers = entry_layers(comp.rects(), prefix);
            const int cx = (i % COLS) * CELL, cy = 24 + (i / COLS) * (CELL + LABEL);
            cell_background(cr, cx + 2, cy + 2, CELL - 4);
            // The box starts inside out, so the first layer's rectangle replaces all four values
            // and later ones can only widen it.
            int x0 = CANVAS_W, y0 = CANVAS_H, x1 = 0, y1 = 0;
            for (const auto& l : layers) {
                const auto& r = comp.rects()["data:" + l];
                x0 = std::min(x0, r[0].get<int>());
                y0 = std::min(y0, r[1].get<int>());
                x1 = std::max(x1, r[0].get<int>() + r[2].get<int>());
                y1 = std::max(y1, r[1].get<int>() + r[3].get<int>());
            }
            if (!layers.empty()) {
                // The longer side is fitted to 128 pixels: art 256 wide is drawn at 0.5. The cap
                // of 1 keeps small art at its true size.
                const double k = std::min(1.0, double(PIC) / std::max(x1 - x0, y1 - y0));
                cairo_save(cr);
                // Read these three from the bottom up: the art's centre goes to the origin, is
                // scaled, then lands in the middle of the cell.
                cairo_translate(cr, cx + CELL / 2.0, cy + CELL / 2.0);
                cairo_scale(cr, k, k);
                cairo_translate(cr, -(x0 + x1) / 2.0, -(y0 + y1) / 2.0);
                // Emotive eyes are painted with the colours in their files, so the record's
                // colours are ignored. The number starts at the first digit, which serves both
                // "eye0020" and "eyeb0020"; a stem without digits gives -1, which is not emotive.
                const bool emotive = [&] {
                    const std::string stem = stem_of(prefix);
                    const size_t d = stem.find_first_of("0123456789");
                    const int n = d == std::string::npos ? -1 : std::atoi(stem.c_str() + d);
                    return stem.rfind("eye", 0) == 0 && emotive_layers(n) != nullptr;
                }();
                for (const auto& l : layers) {
                    const bool line = l.ends_with("_line.png");
                    // A name ending in "_c3.png" reads the field "c3_colour". Where the record has
                    // no usable colour, the line falls back to black and a fill to white, which
                    // shows it untinted.
                    const std::string ck =
                        line ? "lineart_colour" : l.substr(l.size() - 6, 2) + "_colour";
                    comp.layer(
                        cr, l,
                        parse_colour(rec.value(ck, ""), line ? Colour{0, 0, 0, 1} : Colour{}),
                        !emotive);
                }
                cairo_restore(cr);
            }
            const std::string num = key.substr(key.find_last_of('_') + 1);
            // When the last part is not a number, the label keeps the part before it too. For
            // "arm_12_l" the search starts three characters from the end, passes over the
            // underscore before the l, and gives "12_l".
            const std::string label = std::isdigit(static_cast<unsigned char>(num[0]))
                                          ? num
                                          : key.substr(key.rfind('_', key.size() - 3) + 1);
            cairo_text_extents_t ext;
            cairo_text_extents(cr, label.c_str(), &ext);
            // A reddish label marks an entry for which no layer files were found.
            cairo_set_source_rgb(cr, layers.empty() ? 0.8 : 0.2, 0.2, 0.25);
            cairo_move_to(cr, cx + (CELL - ext.width) / 2, cy + CELL + 12);
            cairo_show_text(cr, label.c_str());
        }
        cairo_destroy(cr);
        const bool saved = save_png(page, out_png);
        cairo_surface_destroy(page);
        return saved ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "artgen --sheet: " << e.what() << "\n";
        return 1;
    }
}

namespace {

// The figure of a character record as the game draws it, on a canvas-sized picture over the
// customiser's backdrop colour.
cairo_surface_t* compose_record(const fs::path& root, const json& record, Composer& comp) {
    {
        // The caller owns the returned surface and must destroy it. The record has to stay alive
        // during the call, as both the Rig and the entries below point into its items.
        const json order = read_json(root / "data" / "render_order.json")["types"];
        const json rig = read_json(root / "data" / "figure_rig.json");
        Rig fig(rig, read_json(root / "data" / "skin_accessory_mounts.json"), record["items"]);
        // Items of these types are left out of the drawing, although the Rig above is given the
        // full list.
        static const std::set<std::string> markers = {"Pants",
                                                      "Pant Right",
                                                      "Pant Left",
                                                      "Sleeves",
                                                      "Upper Sleeve Left",
                                                      "Upper Sleeve Right",
                                                      "Lower Sleeve Left",
                                                      "Lower Sleeve Right",
                                                      "Glove Left",
                                                      "Glove Right",
                                                      "Sock Left",
                                                      "Sock Right"};
        // Keeps the place in the record beside the depth, because the eye lookup below goes by
        // list order and not by drawing order.
        struct Entry {
            long z;
            size_t i;
            const json* item;
        };
        std::vector<Entry> entries;
        const json& items = record["items"];
        for (size_t i = 0; i < items.size(); ++i) {
            const json& it = items[i];
            const std::string type = it.value("base_type", "");
            if (markers.count(type)) continue;
            // An item's custom_z overrides the depth of its type and is cut to a whole number, so
            // 3.7 counts as 3. A type missing from the order gets 0.
            long z = it.contains("custom_z") ? static_cast<long>(it["custom_z"].get<double>())
                                             : order.value(type, 0L);
            entries.push_back({z, i, &it});
        }
        // Items of equal depth keep the record's order, so the later one is drawn on top.
        std::stable_sort(entries.begin(), entries.end(),
                         [](auto& a, auto& b) { return a.z < b.z; });
        const bool chest = record.value("is_chest_active", false);

        cairo_surface_t* canvas =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CANVAS_W, CANVAS_H);
        cairo_t* cr = cairo_create(canvas);
        cairo_set_source_rgb(cr, 0.93, 0.95, 0.98);
        cairo_paint(cr);
        // Sclera masks of the two eyes, for the irises and pupils: the eye of that side listed
        // last before the masked item.
        std::map<size_t, std::pair<int, std::string>> eyes;  // list index -> side, mask file
        for (const auto& e : entries) {
            const std::string type = e.item->value("base_type", "");
            if (type.rfind("Eyeshape", 0) != 0) continue;
            std::string prefix = e.item->value("prefix", "");
            if (prefix.rfind("data:", 0) == 0) prefix = prefix.substr(5);
            const std::string stem = stem_of(prefix);
            // For these four stems the mask is taken from c2, for the others from c1.
            const bool c2 =
                stem == "eye0002" || stem == "eyeb0002" || stem == "eye0008" || stem == "eyeb0008";
            eyes[e.i] = {type.ends_with("Left") ? 1 : -1, prefix + (c2 ? "_c2.png" : "_c1.png")};
        }
        auto sclera_for = [&](size_t index, int side) {
            std::string found;
            for (const auto& [i, eye] : eyes) {
                if (eye.first != side) continue;
                // Each eye before the index replaces the last one found; an eye after it is taken
                // only if nothing was found yet. With eyes at 4 and 9, an iris at 7 gets 4, and so
                // does one at 2. The result is empty if that side has no eye.
                if (i < index || found.empty()) found = eye.second;
            }
            return found;
        };
        for (const auto& e : entries) {
            const json& it = *e.item;
            std::string prefix = it.value("prefix", "");
            // An item whose prefix does not start with "data:" draws nothing.
            if (prefix.rfind("data:", 0) != 0) continue;
            prefix = prefix.substr(5);
            const std::string type = it.value("base_type", "");
            const std::string stem = stem_of(prefix);
            int num = -1;
            if (stem.rfind("eyeb", 0) == 0)
                num = std::atoi(stem.c_str() + 4);
            else if (stem.rfind("eye", 0) == 0)
                num = std::atoi(stem.c_str() + 3);
            const bool emotive = num >= 0 && emotive_layers(num) != nullptr;
            // The item's layers are gathered in a group of their own, so a mask can cut the
            // finished item as a whole without touching what is already on the canvas.
            cairo_push_group(cr);
            const cairo_matrix_t placed_art = fig.canvas_matrix(it);
            cairo_set_matrix(cr, &placed_art);
            for (const auto& layer : draw_order(prefix)) {
                const std::string suffix = layer == "lineart" ? "_line.png" : "_" + layer + ".png";
                std::string rel;
                const bool garment = type.find("Shirt") != std::string::npos ||
                                     type.find("Jacket") != std::string::npos;
                // A garment tries its chest or flat file first and the plain name second. Other
                // types leave the first candidate empty, and it is skipped.
                for (const std::string& cand :
                     {garment ? prefix + (chest ? "_chest" : "_flat") + suffix : std::string(),
                      prefix + suffix}) {
                    if (!cand.empty() && comp.exists(cand)) {
                        rel = cand;
                        break;
                    }
                }
                // The design has no such layer.
                if (rel.empty()) continue;
                // Item records name the line colour "c_line", unlike the catalogue's
                // "lineart_colour".
                const std::string key = layer == "lineart" ? "c_line" : layer;
                const Colour col = parse_colour(it.value(key, ""),
                                                layer == "lineart" ? Colour{0, 0, 0, 1} : Colour{});
                comp.layer(cr, rel, col, !emotive);
            }
            // Saved before the group is closed, since closing it restores the state from before it
            // was opened. The eye mask is drawn with this same matrix, so mask and item share one
            // placement.
            cairo_matrix_t placed;
            cairo_get_matrix(cr, &placed);
            cairo_identity_matrix(cr);
            cairo_pop_group_to_source(cr);
            const int side = type.ends_with("Left") ? 1 : -1;
            const bool masked = type.rfind("Iris", 0) == 0 || type.rfind("Pupil", 0) == 0;
            const std::string sclera = masked ? sclera_for(e.i, side) : "";
            if (masked && !sclera.empty() && comp.exists(sclera)) {
                // Holds the finished item by a separate reference while the context is used to
                // draw the mask; it is released after painting.
                cairo_pattern_t* src = cairo_pattern_reference(cairo_get_source(cr));
                cairo_push_group(cr);
                cairo_set_matrix(cr, &placed);
                // Left untinted because cairo_mask uses only the alpha: the iris or pupil shows
                // where the sclera file is opaque and is cut off elsewhere.
                comp.layer(cr, sclera, {}, false);
                cairo_identity_matrix(cr);
                cairo_pattern_t* mask = cairo_pop_group(cr);
                cairo_set_source(cr, src);
                cairo_mask(cr, mask);
                cairo_pattern_destroy(mask);
                cairo_pattern_destroy(src);
            } else {
                // Every other type comes here, as does an iris or pupil for which no eye mask
                // exists; it is painted whole.
                cairo_paint(cr);
            }
            cairo_identity_matrix(cr);
        }
        cairo_destroy(cr);
        return canvas;
    }
}

}  // namespace

int preview(const fs::path& root, const fs::path& record_path, const fs::path& out_png) {
    try {
        // An empty path stands for the default character.
        const json record =
            read_json(record_path.empty() ? root / "data" / "intern_base.json" : record_path);
        Composer comp(root);
        cairo_surface_t* canvas = compose_record(root, record, comp);
        const bool saved = save_png(canvas, out_png);
        cairo_surface_destroy(canvas);
        return saved ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "artgen --preview: " << e.what() << "\n";
        return 1;
    }
}

int worn_sheet(const fs::path& root, const std::string& family, const fs::path& out_png) {
    try {
        const json list = catalogue_list(root, family);
        const json intern = read_json(root / "data" / "intern_base.json");
        Composer comp(root);
        struct Worn {
            std::string label;
            cairo_surface_t* fig;
        };
        // Every figure stays in memory until the page is laid out, because the shared crop is
        // known only after all of them have been compared with the bare one.
        std::vector<Worn> cells;
        int x0 = CANVAS_W, y0 = CANVAS_H, x1 = 0, y1 = 0;
        for (const auto& e : list) {
            const std::string key = e.get<std::string>();
            const json rec = read_json(root / "data" / (key + ".json"));
            // A fresh copy for each entry, so the art and colours of one do not carry over to the
            // next.
            json record = intern;
            json* item = nullptr;
            for (auto& it : record["items"]) {
                // There is no break, so if several items have this type, the last one is dressed.
                if (it.value("base_type", "") == family) item = &it;
            }
            if (!item) {
                // The id ends in "_1", the form in which Rig looks up hosts. The pointer is taken
                // after push_back, which may move the array's elements.
                record["items"].push_back({{"unique_id", family + "_1"}, {"base_type", family}});
                item = &record["items"].back();
            }
            (*item)["prefix"] = rec.value("file_prefix", "");
            // Translates the catalogue's "c1_colour" to "c8_colour" into the item's "c1" to "c8".
            // Missing ones become white, so an item already in the default record keeps none of
            // its old colours.
            for (int i = 1; i <= 8; ++i) {
                const std::string c = "c" + std::to_string(i);
                (*item)[c] = rec.value(c + "_colour", "ffffffff");
            }
            (*item)["c_line"] = rec.value("lineart_colour", "000000ff");
            cairo_surface_t* fig = compose_record(root, record, comp);
            cells.push_back({key.substr(key.find_last_of('_') + 1), fig});
        }
        // Where any entry changes the default figure, shared by every cell so sizes compare.
        cairo_surface_t* bare = compose_record(root, intern, comp);
        // One stride serves every figure, as all have the same format and size.
        const int stride = cairo_image_surface_get_stride(bare);
        const uint8_t* b = cairo_image_surface_get_data(bare);
        for (auto& c : cells) {
            // Cairo asks for a flush before a surface's pixels are read directly.
            cairo_surface_flush(c.fig);
            const uint8_t* f = cairo_image_surface_get_data(c.fig);
            for (int y = 0; y < CANVAS_H; ++y) {
                const uint32_t* fr = reinterpret_cast<const uint32_t*>(f + y * stride);
                const uint32_t* br = reinterpret_cast<const uint32_t*>(b + y * stride);
                for (int x = 0; x < CANVAS_W; ++x) {
                    // Whole pixels are compared, so any change in a channel widens the box. Right
                    // and bottom edges are exclusive: a single changed pixel at x = 10 gives 10 to
                    // 11, a width of 1.
                    if (fr[x] == br[x]) continue;
                    x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
                }
            }
        }
        cairo_surface_destroy(bare);
        // If no figure differs, or the list is empty, x1 is still 0 and the whole canvas is shown.
        if (x1 <= x0) x0 = 0, y0 = 0, x1 = CANVAS_W, y1 = CANVAS_H;
        const Rect area = grow_clip({x0, y0, x1 - x0, y1 - y0}, 24);
        // The customiser shows the figure about half its canvas size.
        constexpr double SCALE = 0.5;
        constexpr int LABEL = 16, COLS = 10;
        // The 8 leaves four pixels on each side: an area 300 wide gives cells of 158.
        const int cw = static_cast<int>(area.w * SCALE) + 8,
                  ch = static_cast<int>(area.h * SCALE) + 8;
        const int count = static_cast<int>(cells.size());
        const int rows = std::max(1, (count + COLS - 1) / COLS);
        cairo_surface_t* page = nullptr;
        cairo_t* cr = sheet_page(COLS * cw, rows * (ch + LABEL), {1, 1, 1},
                                 family + " worn (" + std::to_string(count) + ")", page);
        for (int i = 0; i < count; ++i) {
            const int cx = (i % COLS) * cw, cy = 24 + (i / COLS) * (ch + LABEL);
            cairo_save(cr);
            // The picture is the full canvas, so without the clip the parts outside the area would
            // spill into neighbouring cells.
            cairo_rectangle(cr, cx + 4, cy + 4, cw - 8, ch - 8);
            cairo_clip(cr);
            cairo_translate(cr, cx + 4, cy + 4);
            cairo_scale(cr, SCALE, SCALE);
            // The offset is in canvas pixels, as the scale is already set; it brings the corner of
            // the area to the corner of the cell.
            cairo_set_source_surface(cr, cells[i].fig, -area.x, -area.y);
            // The filter belongs to the source pattern, so it has to be set after the source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_text_extents_t ext;
            cairo_text_extents(cr, cells[i].label.c_str(), &ext);
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
            cairo_move_to(cr, cx + (cw - ext.width) / 2, cy + ch + 12);
            cairo_show_text(cr, cells[i].label.c_str());
            // Releases the figure as soon as its cell is painted.
            cairo_surface_destroy(cells[i].fig);
        }
        cairo_destroy(cr);
        const bool saved = save_png(page, out_png);
        cairo_surface_destroy(page);
        return saved ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "artgen --sheet --worn: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace artgen
