/*
 * Draws whatever a character holds or wears at one hand, chosen by the piece's number, and appends
 * descriptive tags for it. hand_accessory turns the number into a thing and a style, builds a Held
 * with that thing's turn, and hands both to one drawer. The drawers describe shapes in the thing's
 * own frame, and Held maps those paths onto the canvas and passes them to the layer helpers. Only
 * the paper cup skips Held and works in canvas coordinates. Within a drawer the order of calls
 * matters: later shapes cover the ends and joints of earlier ones, and where the fist closes round
 * the thing, in_fist comes after its shapes.
 */
#include <cmath>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/gripping_fingers.hpp"
#include "tools/artgen/stroke_within.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// Where the left hand closes round what it holds. A held thing is drawn in its own frame: origin
// at the grip, y running on down the forearm, x away from the body. Right-hand pieces are the
// mirror image about the canvas middle.
const double HAND_TILT = -std::atan2(WR_L.x - EL_L.x, WR_L.y - EL_L.y);
// A point 32 units past the wrist, continuing the line from elbow to wrist: turning the y axis by
// HAND_TILT gives (-sin, cos), which is the forearm's direction. This uses HAND_TILT, so it has to
// stay defined after it; constants at this level are initialised in the order they appear.
const Pt GRIP = WR_L + Pt{-std::sin(HAND_TILT), std::cos(HAND_TILT)} * 32;

// Carries the layer set, the side and the thing's placement, so a drawer can give plain local
// coordinates. Negative y lies back toward the wrist and positive y beyond the hand. It keeps a
// reference to the layer set, which must outlive it, and copies share that same set. The fist
// itself is placed by side alone, so neither the turn nor the slide moves the fingers.
class Held {
public:
    Held(LayerSet& L, int side, double turn) : _L(L), _side(side), _turn(turn) {}

    // The same hold with the thing slid along its own frame, so the fist closes elsewhere on it.
    Held slid(Pt by) const {
        // The copy keeps the turn, and the offsets add up over repeated calls. Sliding by {0, -24}
        // brings the thing's own point (0, 24) to the grip, so the fist closes 24 units further
        // along it.
        Held h = *this;
        h._slide = _slide + by;
        return h;
    }

    void part(const PathFn& f, const PartStyle& st = plain()) const { artgen::part(_L, at(f), st); }
    void fill(const std::string& layer, const PathFn& f, double g = FILL) const {
        fill_on(_L, layer, at(f), g);
    }
    void fill_in(const std::string& layer, const PathFn& clip, const PathFn& f,
                 double g = FILL) const {
        // Clip and shape both go through at(), so they stay in register under the same tilt, slide
        // and mirroring.
        fill_within(_L, layer, at(clip), at(f), g);
    }
    void line(const PathFn& f, double w, double alpha = 1.0) const {
        stroke_on(_L, "lineart", at(f), w, LINE, alpha);
    }
    void stroke(const std::string& layer, const PathFn& f, double w, double g = FILL) const {
        stroke_on(_L, layer, at(f), w, g);
    }
    // Lines kept inside a shape.
    void line_in(const PathFn& clip, const PathFn& f, double w,
                 const std::string& layer = "lineart", double g = LINE) const {
        stroke_within(_L, layer, at(clip), at(f), w, g);
    }
    void band(const std::string& layer, const PathFn& f, double w) const {
        edged_stroke(_L, layer, at(f), w);
    }
    // The fingers close in front of what runs through the hand.
    void in_fist() const { gripping_fingers(_L, _side); }

private:
    // Wraps a local path so that it lands on the canvas. Cairo applies the last transform first: a
    // point is slid, then turned about the grip, then moved to the grip, and for the right hand
    // mirrored at the end. The wrapper copies the path function and the placement, so it does not
    // depend on this object staying alive.
    PathFn at(const PathFn& f) const {
        const int s = _side;
        const double turn = _turn;
        const Pt slide = _slide;
        return [=](cairo_t* cr) {
            cairo_save(cr);
            // x becomes CANVAS_W - x, so the drawers need no side of their own. It has to come
            // before the other transforms in order to act on the finished left-hand position.
            if (s < 0) {
                cairo_translate(cr, CANVAS_W, 0);
                cairo_scale(cr, -1, 1);
            }
            cairo_translate(cr, GRIP.x, GRIP.y);
            cairo_rotate(cr, HAND_TILT + turn);
            // This follows the rotation, so the slide runs along the thing's own turned axes and
            // not along the canvas.
            cairo_translate(cr, slide.x, slide.y);
            f(cr);
            // Restoring drops the transform but not the path, which cairo does not keep in its
            // saved state. The points were fixed when they were added, so the caller fills or
            // strokes them under its own transform.
            cairo_restore(cr);
        };
    }

    LayerSet& _L;
    // Negative for the mirrored right-hand side; other values draw on the left.
    int _side;
    // Radians added to the forearm's tilt. A positive turn swings the part at negative y away from
    // the body, a negative one swings the part at positive y away.
    double _turn;
    Pt _slide{0, 0};
};

// The order matters: pick_of maps unlisted numbers onto these values by remainder. Adding or
// moving an entry changes what such numbers hold, while listed numbers keep theirs. Count must
// stay last, as it is the divisor.
enum class Thing {
    PaperCup,
    LiddedCup,
    BubbleTea,
    Mug,
    Phone,
    Book,
    Wand,
    Flower,
    Sword,
    Umbrella,
    Fan,
    Bracelet,
    Rings,
    Balloon,
    Lollipop,
    IceCream,
    Microphone,
    Paintbrush,
    Keys,
    Handbag,
    Teddy,
    Watch,
    Wrap,
    Count
};

// A drawer reads the style in its own way: some tell three looks apart, some only odd from even,
// and some are not passed it at all.
struct Pick {
    Thing thing;
    int style;  // which look of that thing
};

// What each number holds; numbers of one list all hold different things, and a thing held by
// two numbers takes a different look for each.
Pick pick_of(int n) {
    using T = Thing;
    static const std::map<int, Pick> table = {
        {1, {T::Book, 0}},        {2, {T::LiddedCup, 0}},  {3, {T::Wand, 0}},
        {4, {T::Rings, 0}},       {5, {T::Flower, 2}},     {8, {T::Bracelet, 0}},
        {9, {T::Phone, 1}},       {10, {T::BubbleTea, 0}}, {11, {T::Sword, 1}},
        {13, {T::Umbrella, 0}},   {14, {T::Mug, 0}},       {17, {T::Phone, 0}},
        {18, {T::Flower, 0}},     {20, {T::Watch, 0}},     {21, {T::Fan, 0}},
        {22, {T::Umbrella, 1}},   {23, {T::Balloon, 1}},   {24, {T::Balloon, 0}},
        {25, {T::Lollipop, 0}},   {26, {T::IceCream, 0}},  {27, {T::Rings, 1}},
        {28, {T::Microphone, 0}}, {29, {T::Watch, 1}},     {30, {T::Paintbrush, 0}},
        {32, {T::Sword, 0}},      {33, {T::IceCream, 1}},  {34, {T::PaperCup, 0}},
        {36, {T::Keys, 0}},       {40, {T::Handbag, 0}},   {41, {T::Teddy, 0}},
        {43, {T::Wrap, 0}}};
    // A listed number wins, so the remainder rule below serves only the gaps. Number 6 is not
    // listed and gives 6 % 23 = 6, the wand; 50 gives 50 % 23 = 4, the phone.
    if (auto it = table.find(n); it != table.end()) return it->second;
    // The remainder needs n to be zero or more to land on a real thing. The style is taken modulo
    // 3 because no drawer knows more than three looks.
    return {static_cast<Thing>(n % static_cast<int>(Thing::Count)),
            static_cast<int>(vary("hand accessory", n, 31) % 3)};
}

// A stick or handle: its shaded rim kept narrow so it still reads in its own colour.
PartStyle slim(const std::string& layer = "c1") {
    PartStyle st = plain(layer);
    st.light = {2.5, -3};
    return st;
}

// The default character's paper cup, drawn as it always was.
void paper_cup(LayerSet& L, int s, Tags& t) {
    // Works straight from the wrist in canvas coordinates, so the cup stands upright whatever the
    // forearm's tilt. The outline is symmetrical, so the side only needs to flip the 4-unit shift.
    const Pt w = wrist(s);
    const Pt c{w.x + s * 4, w.y + 40};
    part(
        L,
        [=](cairo_t* cr) {
            polygon(cr, {{c.x - 22, c.y - 34},
                         {c.x + 22, c.y - 34},
                         {c.x + 16, c.y + 30},
                         {c.x - 16, c.y + 30}});
        },
        plain());
    part(
        L,
        [=](cairo_t* cr) {
            // The sleeve follows the cup's taper. The cup narrows from 22 to 16 over 64 units, so
            // at 12 above the centre its half-width is about 19.9 and at 8 below it about 18.1,
            // against 20 and 18 here. Changing the cup's corners means recomputing these.
            polygon(cr, {{c.x - 20, c.y - 12},
                         {c.x + 20, c.y - 12},
                         {c.x + 18, c.y + 8},
                         {c.x - 18, c.y + 8}});
        },
        flat("c2"));
    // The lid runs from 44 to 32 above the centre and so overlaps the cup's rim, at 34 above, by 2
    // units.
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, c.x - 26, c.y - 44, 52, 12, 5); }, plain());
    t.insert(t.end(), {"cup", "coffee", "drink"});
}

void lidded_cup(const Held& h, Tags& t) {
    auto cup = [](cairo_t* cr) { polygon(cr, {{-21, -28}, {21, -28}, {15, 46}, {-15, 46}}); };
    h.part(cup);
    h.part(
        [](cairo_t* cr) {
            // The corners follow the cup's slanting sides, which are about 19.2 from the middle at
            // y = -6 and 16.9 at y = 22. The heart drawn next sits at y = 8, halfway down this
            // band.
            polygon(cr, {{-19, -6}, {19, -6}, {17, 22}, {-17, 22}});
        },
        flat("c2", 3));
    h.fill("c3", [](cairo_t* cr) { heart(cr, {0, 8}, 8); });
    h.part(
        [](cairo_t* cr) {
            smooth_closed(cr, {{-24, -30}, {-16, -46}, {0, -50}, {16, -46}, {24, -30}, {0, -26}});
        },
        flat("c2", 3));
    h.line([](cairo_t* cr) { ellipse(cr, {8, -42}, 5, 2); }, 2.2);
    t.insert(t.end(), {"cup", "lid", "coffee", "drink"});
}

void bubble_tea(const Held& h, Tags& t) {
    auto cup = [](cairo_t* cr) { polygon(cr, {{-23, -36}, {23, -36}, {17, 52}, {-17, 52}}); };
    h.part(cup, flat("c1", 3.5));
    // The rectangle is wider and deeper than the cup, and the clip trims it to the tapered sides.
    // Its top at -18 leaves 18 empty units below the rim at -36.
    h.fill_in("c2", cup, [](cairo_t* cr) { cairo_rectangle(cr, -30, -18, 60, 80); });
    h.part(
        [](cairo_t* cr) {
            // The pearls overlap in a zigzag: x runs from -12 to 12 in steps of 6 while y
            // alternates between 44 and 37. The second loop adds three more above them at y = 30.
            for (int i = 0; i < 5; ++i) ellipse(cr, {-12 + i * 6.0, 44 - (i % 2) * 7.0}, 4.5, 4.5);
            for (int i = 0; i < 3; ++i) ellipse(cr, {-8 + i * 8.0, 30}, 4.5, 4.5);
        },
        flat("c3", 1.6));
    h.part(
        [](cairo_t* cr) {
            smooth_open(cr, {{-25, -36}, {-14, -54}, {0, -58}, {14, -54}, {25, -36}});
            // Closing with a straight line gives the dome a flat base across the rim; a smooth
            // closed curve would round it off.
            cairo_close_path(cr);
        },
        {.fill_layer = "c1", .fill = FILL, .shade_layer = "", .line_w = 3});
    h.band(
        "c3",
        [](cairo_t* cr) {
            // The straw starts down among the upper pearls and ends at -80, 22 units above the top
            // of the dome at -58.
            cairo_move_to(cr, 2, 30);
            cairo_line_to(cr, 12, -80);
        },
        8);
    t.insert(t.end(), {"bubble tea", "cup", "straw", "drink"});
}

void mug(const Held& h, Tags& t) {
    // Only the handle sits at the grip; the body stands off to the side. The handle is drawn first
    // because its ring reaches x = 23 while the body begins at 16, so the body hides the join.
    h.band(
        "c1",
        [](cairo_t* cr) {
            ellipse(cr, {10, 4}, 13, 17);
        },
        8);
    auto body = [](cairo_t* cr) { rounded_rect(cr, 16, -26, 58, 62, 8); };
    h.part(body);
    // The stripe is drawn wider than the mug and clipped to it. The two lines that follow sit on
    // its edges, y = -4 and y = 10, and run exactly from side to side of the body (16 to 74), so
    // all three move together.
    h.fill_in("c2", body, [](cairo_t* cr) { cairo_rectangle(cr, 10, -4, 70, 14); });
    h.line(
        [](cairo_t* cr) {
            cairo_move_to(cr, 16, -4);
            cairo_line_to(cr, 74, -4);
            cairo_move_to(cr, 16, 10);
            cairo_line_to(cr, 74, 10);
        },
        2.2);
    // The surface of the drink spans the rim: the body is 58 wide from x = 16, which gives centre
    // 45 and radius 29. The two wisps of steam stand 9 to either side of that centre.
    h.part([](cairo_t* cr) { ellipse(cr, {45, -26}, 29, 5); }, flat("c3", 2.5));
    h.line(
        [](cairo_t* cr) {
            for (int i = 0; i < 2; ++i) {
                const double x = 36 + i * 18;
                smooth_open(cr, {{x, -36}, {x + 5, -46}, {x - 3, -56}, {x + 3, -66}});
            }
        },
        2.5, 0.55);
    h.in_fist();
    t.insert(t.end(), {"mug", "drink", "hot"});
}

void phone(const Held& h, int style, Tags& t) {
    // Styles 0 and 2 share the plain look; only style 1 has ears and a charm.
    const bool ears = style % 2 == 1;
    if (ears) {
        // The ears come before the case so that their bases, down at y = -36, are covered by it
        // from its top edge at -46.
        h.part(
            [](cairo_t* cr) {
                polygon(cr, {{-22, -36}, {-18, -58}, {-6, -42}});
                polygon(cr, {{22, -36}, {18, -58}, {6, -42}});
            },
            flat("c1", 3));
    }
    h.part([](cairo_t* cr) { rounded_rect(cr, -23, -46, 46, 88, 9); });
    h.part([](cairo_t* cr) { rounded_rect(cr, -18, -38, 36, 70, 4); }, flat("c2", 2.5));
    // The dot sits in the middle of the upper margin, between the case's top at -46 and the
    // screen's top at -38.
    h.line([](cairo_t* cr) { ellipse(cr, {0, -42}, 2, 2); }, 2);
    if (ears) {
        h.part([](cairo_t* cr) { star(cr, {-26, 62}, 9, 4, 5); }, flat("c3", 2));
        h.line(
            [](cairo_t* cr) {
                cairo_move_to(cr, -20, 38);
                cairo_line_to(cr, -26, 54);
            },
            2);
        t.insert(t.end(), {"phone", "cat ear phone", "charm"});
    } else {
        h.part([](cairo_t* cr) { rounded_rect(cr, -12, -28, 22, 14, 6); }, flat("c3", 2));
        h.part([](cairo_t* cr) { rounded_rect(cr, -4, -8, 18, 12, 5); }, flat("c3", 2));
        t.insert(t.end(), {"chat"});
    }
    t.insert(t.end(), {"phone", "mobile"});
}

void book(const Held& h, Tags& t) {
    // The bookmark is drawn first: its top at 78 tucks under the cover, which ends at 82. The
    // point at (21, 96) cuts the notch into its lower end.
    h.part(
        [](cairo_t* cr) {
            polygon(cr, {{16, 78}, {26, 78}, {26, 102}, {21, 96}, {16, 102}});
        },
        flat("c2", 2.5));
    h.part([](cairo_t* cr) { rounded_rect(cr, -32, -12, 68, 94, 5); });
    h.part([](cairo_t* cr) { rounded_rect(cr, -32, -12, 12, 94, 4); }, flat("c2", 3));
    h.part([](cairo_t* cr) { rounded_rect(cr, -10, 22, 38, 20, 3); }, flat("c3", 2.5));
    h.line(
        [](cairo_t* cr) {
            cairo_move_to(cr, -4, 29);
            cairo_line_to(cr, 22, 29);
            cairo_move_to(cr, -4, 35);
            cairo_line_to(cr, 14, 35);
        },
        2);
    h.in_fist();
    t.insert(t.end(), {"book", "reading"});
}

void wand(const Held& h, Tags& t) {
    // The rod runs from 36 beyond the grip to 140 back past it. The 0.5 turn set in hand_accessory
    // carries that end clear of the arm: before the forearm's tilt is added, (0, -140) lands near
    // (67, -123).
    h.part([](cairo_t* cr) { capsule(cr, {0, 36}, {0, -140}, 5, 3.5); }, slim());
    h.band(
        "c3",
        [](cairo_t* cr) {
            smooth_open(cr, {{0, -148}, {18, -130}, {8, -112}, {22, -94}});
        },
        5);
    h.band(
        "c3",
        [](cairo_t* cr) {
            smooth_open(cr, {{0, -148}, {-16, -126}, {-4, -108}, {-14, -88}});
        },
        5);
    h.part([](cairo_t* cr) { star(cr, {0, -162}, 25, 10, 5); }, flat("c2"));
    h.part(
        [](cairo_t* cr) {
            star(cr, {28, -190}, 9, 2.5, 4);
            star(cr, {-26, -180}, 7, 2, 4);
        },
        flat("c3", 2));
    h.in_fist();
    t.insert(t.end(), {"wand", "star", "magic"});
}

void flower(const Held& h, int style, Tags& t) {
    // daisy, tulip, rose
    h.band(
        "c2",
        [](cairo_t* cr) {
            smooth_open(cr, {{0, 40}, {3, -30}, {-2, -80}, {0, -118}});
        },
        6);
    h.part(
        [](cairo_t* cr) {
            ellipse(cr, {14, -52}, 15, 6, -0.6);
            ellipse(cr, {-13, -70}, 13, 5.5, 0.6);
        },
        plain("c2"));
    // The middle of the bloom, which the shapes below are placed from. The stem ends at -118, so
    // the bloom has to reach at least 12 units back toward it to hide the end.
    const Pt b{0, -130};
    if (style == 0) {
        h.part(
            [=](cairo_t* cr) {
                for (int i = 0; i < 11; ++i) {
                    // Petals are spaced by 360/11, about 33 degrees, and each is turned by its own
                    // angle so that its long axis points outward. They reach from 5 to 35 units
                    // from the middle, and the disc of radius 11 then covers their inner ends.
                    const double a = i * 2 * M_PI / 11;
                    ellipse(cr, {b.x + 20 * std::cos(a), b.y + 20 * std::sin(a)}, 15, 6.5, a);
                }
            },
            flat("c1", 2.5));
        h.part([=](cairo_t* cr) { ellipse(cr, b, 11, 11); }, flat("c3", 2.5));
        t.insert(t.end(), {"daisy"});
    } else if (style == 1) {
        h.part(
            [=](cairo_t* cr) {
                smooth_closed(cr,
                              {b + Pt{-20, -4}, b + Pt{-22, -36}, b + Pt{-9, -24}, b + Pt{0, -42},
                               b + Pt{9, -24}, b + Pt{22, -36}, b + Pt{20, -4}, b + Pt{0, 12}});
            },
            plain());
        h.line(
            [=](cairo_t* cr) {
                smooth_open(cr, {b + Pt{-9, -22}, b + Pt{-4, -6}, b + Pt{0, 6}});
                smooth_open(cr, {b + Pt{9, -22}, b + Pt{4, -6}, b + Pt{0, 6}});
            },
            2.2);
        t.insert(t.end(), {"tulip"});
    } else {
        h.part(
            [=](cairo_t* cr) {
                ellipse(cr, b + Pt{-18, 6}, 13, 9, -0.5);
                ellipse(cr, b + Pt{18, 6}, 13, 9, 0.5);
            },
            plain("c1"));
        h.part([=](cairo_t* cr) { ellipse(cr, b, 24, 22); });
        h.line(
            [=](cairo_t* cr) {
                // Starting a new sub-path makes the first line_to act as a move. Otherwise a line
                // could run in from whatever point was current.
                cairo_new_sub_path(cr);
                for (int i = 0; i <= 40; ++i) {
                    // Angle and radius grow together into a spiral. At i = 40 it has turned 16.8
                    // radians, about 2.7 times round, and the radius is 19.8, which still lies
                    // inside the 24 by 22 head.
                    const double a = i * 0.42, r = 3 + i * 0.42;
                    cairo_line_to(cr, b.x + r * std::cos(a), b.y - 2 + r * std::sin(a) * 0.9);
                }
            },
            2.4);
        t.insert(t.end(), {"rose"});
    }
    h.in_fist();
    t.insert(t.end(), {"flower", "held"});
}

void sword(const Held& h, int style, Tags& t) {
    // straight, sabre, broad
    h.part([](cairo_t* cr) { rounded_rect(cr, -6, -30, 12, 58, 3); }, plain("c3"));
    h.part([](cairo_t* cr) { ellipse(cr, {0, -36}, 9, 9); }, plain("c2"));
    auto blade = [style](cairo_t* cr) {
        if (style == 1) {
            smooth_closed(
                cr, {{-7, 34}, {8, 34}, {16, 110}, {12, 170}, {-4, 214}, {-2, 150}, {-8, 90}});
        } else {
            // Half the blade's width. The sabre has its own curved outline above and also goes
            // without the straight centre line drawn below.
            const double w = style == 2 ? 13 : 8;
            polygon(cr, {{-w, 34}, {w, 34}, {w, 184}, {0, 212}, {-w, 184}});
        }
    };
    h.part(blade);
    if (style != 1) {
        h.line(
            [](cairo_t* cr) {
                cairo_move_to(cr, 0, 44);
                cairo_line_to(cr, 0, 178);
            },
            2, 0.6);
    }
    // The crossguard must follow both grip and blade. The grip ends at y = 28 and the blade starts
    // at 34, and the guard, from 24 to 35, covers the gap.
    h.part(
        [](cairo_t* cr) {
            rounded_rect(cr, -36, 24, 72, 11, 5);
            ellipse(cr, {-38, 29}, 7, 7);
            ellipse(cr, {38, 29}, 7, 7);
        },
        plain("c2"));
    h.in_fist();
    // Indexed by the style without a check, so the style must be 0, 1 or 2. A further look needs a
    // name here as well as a blade.
    static const char* names[] = {"sword", "sabre", "broadsword"};
    t.insert(t.end(), {names[style], "blade", "hilt"});
}

void umbrella(const Held& h, int style, Tags& t) {
    // Style 2 falls back to the hook, like style 0.
    const bool hook = style % 2 == 0;
    h.part([](cairo_t* cr) { capsule(cr, {0, -10}, {0, 56}, 4, 4); }, flat("c3", 2.5));
    if (hook) {
        h.band(
            "c2",
            [](cairo_t* cr) {
                cairo_move_to(cr, 0, 6);
                cairo_line_to(cr, 0, -16);
                // Angles count downward from 0 to -pi, which with y pointing down takes the arc
                // over the top: from (0, -16) through (-14, -30) to (-28, -16). A plain cairo_arc
                // would bend it the other way.
                cairo_arc_negative(cr, -14, -16, 14, 0, -M_PI);
                cairo_line_to(cr, -28, -6);
            },
            9);
    } else {
        h.part([](cairo_t* cr) { capsule(cr, {0, -30}, {0, 14}, 7, 7); }, plain("c2"));
        h.band(
            "c3",
            [](cairo_t* cr) {
                ellipse(cr, {-4, -48}, 8, 14, 0.3);
            },
            3);
    }
    auto canopy = [](cairo_t* cr) {
        smooth_closed(
            cr,
            {{0, 46}, {15, 60}, {22, 120}, {12, 192}, {0, 240}, {-12, 192}, {-22, 120}, {-15, 60}});
    };
    // The folded canopy hangs beyond the fist and covers the lower end of the shaft, which runs to
    // 56 while the canopy starts at 46.
    h.part(canopy);
    h.line(
        [](cairo_t* cr) {
            smooth_open(cr, {{0, 52}, {2, 140}, {0, 232}});
            smooth_open(cr, {{-9, 66}, {-10, 130}, {-5, 196}});
        },
        2, 0.6);
    h.part([](cairo_t* cr) { rounded_rect(cr, -21, 128, 42, 12, 3); }, flat("c2", 2.5));
    h.part([](cairo_t* cr) { ellipse(cr, {0, 134}, 4, 4); }, flat("c3", 2));
    h.part([](cairo_t* cr) { capsule(cr, {0, 238}, {0, 258}, 3.5, 2.5); }, flat("c3", 2.5));
    h.in_fist();
    t.insert(t.end(), {"umbrella", hook ? "hook" : "straight"});
}

void fan(const Held& h, Tags& t) {
    const Pt p{0, 6};
    // The fan opens from about -112 degrees to 0, which with y down means from above the pivot
    // round to the side away from the body. R and r are the outer and inner edges of the paper.
    const double a0 = -M_PI * 0.62, a1 = 0.0, R = 104, r = 30;
    auto paper = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.x, p.y, R, a0, a1);
        // Running the inner arc backwards closes the outline into a band, leaving the space
        // between the pivot and r open.
        cairo_arc_negative(cr, p.x, p.y, r, a1, a0);
        cairo_close_path(cr);
    };
    h.part(paper);
    h.fill_in("c3", paper, [=](cairo_t* cr) {
        for (int i = 0; i <= 12; ++i) {
            // Thirteen discs make a scalloped border. They stand about 9.3 degrees apart at radius
            // 96, some 15.6 units, so discs 20 across overlap; they reach to 106, and the clip
            // cuts them at the paper's edge, 104.
            const double a = a0 + (a1 - a0) * i / 12;
            ellipse(cr, {p.x + (R - 8) * std::cos(a), p.y + (R - 8) * std::sin(a)}, 10, 10);
        }
    });
    h.line(
        [=](cairo_t* cr) {
            // The two end angles are left out because the thick outer sticks below stand there.
            // The ribs start at the pivot, so they also show in the open space inside the paper.
            for (int i = 1; i < 12; ++i) {
                const double a = a0 + (a1 - a0) * i / 12;
                cairo_move_to(cr, p.x, p.y);
                cairo_line_to(cr, p.x + R * std::cos(a), p.y + R * std::sin(a));
            }
        },
        1.8, 0.55);
    h.part(
        [=](cairo_t* cr) {
            for (double a : {a0, a1}) {
                capsule(cr, p, {p.x + (R + 4) * std::cos(a), p.y + (R + 4) * std::sin(a)}, 5, 4);
            }
        },
        plain("c2"));
    h.part([=](cairo_t* cr) { ellipse(cr, p, 5, 5); }, flat("c3", 2));
    h.in_fist();
    t.insert(t.end(), {"fan", "folding"});
}

// y of the wrist band at x across the wrist: the front of a ring round the arm bows down.
double wrist_y(double x) {
    // The height is -25 in the middle and -30 at x = 21 or -21, the half-width the curve is built
    // on. A bead at x = -20 sits at about -29.5.
    return -30 + 5 * (1 - (x / 21) * (x / 21));
}

void bracelet(const Held& h, int style, Tags& t) {
    if (style % 2 == 0) {
        // One part takes one fill layer, so the colours alternate in two passes: the even beads
        // first, then the odd ones between them. Beads are 5 apart and 9.6 across, so the second
        // set laps over the first.
        for (int pass = 0; pass < 2; ++pass) {
            h.part(
                [=](cairo_t* cr) {
                    for (int i = pass; i < 9; i += 2) {
                        const double x = -20 + i * 5;
                        ellipse(cr, {x, wrist_y(x)}, 4.8, 4.8);
                    }
                },
                flat(pass ? "c2" : "c1", 2));
        }
        h.line(
            [](cairo_t* cr) {
                // The thread starts at -25, which is wrist_y(0). If the curve changes, the thread
                // and the heart below it have to be moved by hand.
                cairo_move_to(cr, 0, -25);
                cairo_line_to(cr, 0, -18);
            },
            2);
        h.part([](cairo_t* cr) { heart(cr, {0, -12}, 7); }, flat("c3", 2));
        t.insert(t.end(), {"bracelet", "charm bracelet", "beads"});
    } else {
        h.band(
            "c1",
            [](cairo_t* cr) {
                smooth_open(cr, {{-22, -32}, {0, -26}, {22, -32}});
            },
            8);
        h.part([](cairo_t* cr) { star(cr, {0, -26}, 7, 3, 4); }, flat("c3", 2));
        t.insert(t.end(), {"bangle"});
    }
    t.insert(t.end(), {"bracelet", "wrist"});
}

// Draws one band as a flat ellipse turned to the finger. The gem argument is 0 for none, 1 for a
// star and anything else for a heart; with 0 the gem layer is not used.
void ring_band(const Held& h, Pt at, double turn, const char* gem_layer, int gem) {
    h.band(
        "c1", [=](cairo_t* cr) { ellipse(cr, at, 7.5, 3, turn); }, 3);
    if (gem == 0) return;
    // Moves 4 units along the ring's own upward direction, so the gem stays on top of a turned
    // band. For turn 0.2 the step is about (0.8, -3.9), which takes {3.4, 10} to roughly (4.2,
    // 6.1).
    const Pt g = at + Pt{std::sin(turn) * 4, -std::cos(turn) * 4};
    h.part(
        [=](cairo_t* cr) {
            if (gem == 1)
                star(cr, g, 6, 3.5, 4);
            else
                heart(cr, g, 5);
        },
        flat(gem_layer, 1.8));
}

void rings(const Held& h, int style, Tags& t) {
    // Across the fingers of the relaxed hand, little finger outermost.
    if (style % 2 == 0) {
        ring_band(h, {3.4, 10}, 0.2, "c2", 1);
        h.part([](cairo_t* cr) { star(cr, {12, -2}, 4, 1.2, 4); }, flat("c3", 1.5));
        t.insert(t.end(), {"ring", "gem"});
    } else {
        ring_band(h, {-12, 6}, -0.25, "c3", 2);
        ring_band(h, {10.8, 9}, 0.1, "c2", 0);
        ring_band(h, {-17, -8}, 0.6, "c2", 0);
        t.insert(t.end(), {"rings", "stacked"});
    }
}

void balloon(const Held& h, int style, Tags& t) {
    style %= 2;  // round, heart
    // The knot, where string and balloon meet. Both shapes and the tie are placed from it, so
    // moving it carries the balloon along, but the string's middle points are fixed and need
    // changing too.
    const Pt k{130, -290};
    h.line(
        [=](cairo_t* cr) {
            smooth_open(cr, {{0, 12}, {24, -60}, {78, -140}, {104, -220}, k});
        },
        2.2);
    if (style == 0) {
        h.part([=](cairo_t* cr) { ellipse(cr, k + Pt{10, -58}, 50, 58, 0.15); });
        h.fill("c3", [=](cairo_t* cr) { ellipse(cr, k + Pt{-12, -84}, 9, 15, 0.5); });
    } else {
        h.part([=](cairo_t* cr) { heart(cr, k + Pt{6, -52}, 52); });
        h.fill("c3", [=](cairo_t* cr) { ellipse(cr, k + Pt{-22, -76}, 8, 13, 0.7); });
    }
    h.part(
        [=](cairo_t* cr) {
            polygon(cr, {k + Pt{-8, 8}, k + Pt{8, 6}, k + Pt{2, -4}});
        },
        flat("c2", 2));
    h.in_fist();
    t.insert(t.end(), {"balloon", style ? "heart" : "round"});
}

void lollipop(const Held& h, Tags& t) {
    const Pt c{0, -108};
    h.part([](cairo_t* cr) { capsule(cr, {0, 30}, {0, -80}, 4, 4); }, flat("c3", 2.5));
    auto candy = [=](cairo_t* cr) { ellipse(cr, c, 36, 36); };
    h.part(candy);
    // The swirl needs the clip: its radius ends at 2 + 60 * 0.55 = 35, and half the 8-unit stroke
    // takes it to 39, past the candy's 36. One turn widens the spiral by about 11.5, which leaves
    // some 3.5 of the candy's colour between the rounds.
    h.line_in(
        candy,
        [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            for (int i = 0; i <= 60; ++i) {
                const double a = i * 0.3, r = 2 + i * 0.55;
                cairo_line_to(cr, c.x + r * std::cos(a), c.y + r * std::sin(a));
            }
        },
        8, "c2", FILL);
    h.fill("c3", [=](cairo_t* cr) { ellipse(cr, c + Pt{-14, -16}, 6, 9, 0.7); });
    h.part(
        [](cairo_t* cr) {
            polygon(cr, {{0, -70}, {-16, -80}, {-14, -62}});
            polygon(cr, {{0, -70}, {16, -80}, {14, -62}});
        },
        flat("c3", 2));
    h.in_fist();
    t.insert(t.end(), {"lollipop", "candy", "sweet"});
}

void ice_cream(const Held& held, int style, Tags& t) {
    const bool two = style % 2 == 1;
    // Held low on the cone, so the waffle still shows above the fingers.
    const Held h = held.slid({0, -24});
    // Two scoops sit on a cone of its own colour, so dark scoops keep a light cone under them.
    const std::string cone_layer = two ? "c3" : "c2";
    auto cone = [](cairo_t* cr) { polygon(cr, {{-22, -26}, {22, -26}, {0, 44}}); };
    PartStyle waffle = plain(cone_layer);
    // Keeps the shading on the same layer as the cone's fill, whichever layer was chosen above.
    waffle.shade_layer = cone_layer;
    h.part(cone, waffle);
    h.line_in(
        cone,
        [](cairo_t* cr) {
            // Two sets of slanting lines, 12 apart, cross into a waffle pattern. They start above
            // the cone and end below it, so the clip alone decides where they stop.
            for (int i = -4; i <= 4; ++i) {
                cairo_move_to(cr, i * 12 - 30, -30);
                cairo_line_to(cr, i * 12 + 30, 50);
                cairo_move_to(cr, i * 12 + 30, -30);
                cairo_line_to(cr, i * 12 - 30, 50);
            }
        },
        2);
    // Builds a scoop of any size: a round top and a wavy lower edge whose middle drip hangs 0.7 of
    // the radius below the centre. For the single scoop that is y = -21, just over the cone's rim
    // at -26. The returned function holds its own copies of centre and radius.
    auto scoop = [](Pt c, double r) {
        return [=](cairo_t* cr) {
            smooth_closed(cr, {c + Pt{-r, 4}, c + Pt{-r * 0.8, -r * 0.7}, c + Pt{0, -r},
                               c + Pt{r * 0.8, -r * 0.7}, c + Pt{r, 4}, c + Pt{r * 0.6, r * 0.5},
                               c + Pt{r * 0.3, r * 0.25}, c + Pt{0, r * 0.7},
                               c + Pt{-r * 0.4, r * 0.3}, c + Pt{-r * 0.7, r * 0.55}});
        };
    };
    if (two) {
        // The upper scoop goes first so that the lower one overlaps it: its drip reaches -62.5,
        // and the lower scoop's top is at -68.
        h.part(scoop({0, -80}, 25));
        h.part(scoop({0, -40}, 28));
        h.part([](cairo_t* cr) { ellipse(cr, {2, -108}, 8, 8); }, plain("c2"));
        h.line(
            [](cairo_t* cr) {
                cairo_move_to(cr, 4, -114);
                cairo_curve_to(cr, 6, -124, 12, -130, 18, -132);
            },
            2.5);
    } else {
        h.part(scoop({0, -42}, 30));
        h.part(
            [](cairo_t* cr) {
                const Pt at[] = {{-14, -56}, {6, -62}, {16, -46}, {-4, -44}, {-18, -40}, {12, -30}};
                for (int i = 0; i < 6; ++i)
                    capsule(cr, at[i], at[i] + Pt{5, i % 2 ? 3.0 : -3.0}, 2, 2);
            },
            flat("c3", 1.4));
    }
    h.in_fist();
    t.insert(t.end(), {"ice cream", "cone", two ? "two scoops" : "sprinkles"});
}

void microphone(const Held& h, Tags& t) {
    h.part([](cairo_t* cr) { polygon(cr, {{-9, 48}, {9, 48}, {13, -30}, {-13, -30}}); });
    h.part([](cairo_t* cr) { rounded_rect(cr, -4, 26, 8, 12, 2); }, flat("c3", 2));
    auto head = [](cairo_t* cr) { ellipse(cr, {0, -58}, 24, 24); };
    h.part(head, plain("c2"));
    h.line_in(
        head,
        [](cairo_t* cr) {
            // The mesh lines are 7 apart and centred on the head. The outermost, at 28, lie beyond
            // its radius of 24, so the clip is what shapes the mesh.
            for (int i = -4; i <= 4; ++i) {
                cairo_move_to(cr, i * 7, -90);
                cairo_line_to(cr, i * 7, -30);
                cairo_move_to(cr, -30, -58 + i * 7);
                cairo_line_to(cr, 30, -58 + i * 7);
            }
        },
        1.6);
    // The collar covers the joint: the head ends at -34 and the handle begins at -30, both inside
    // its span of -40 to -28.
    h.part([](cairo_t* cr) { rounded_rect(cr, -15, -40, 30, 12, 3); }, flat("c3", 3));
    h.in_fist();
    t.insert(t.end(), {"microphone", "singing"});
}

void paintbrush(const Held& h, Tags& t) {
    h.part([](cairo_t* cr) { capsule(cr, {0, 74}, {0, -56}, 4.5, 6.5); }, slim());
    auto bristles = [](cairo_t* cr) {
        smooth_closed(cr, {{-8, -80}, {8, -80}, {10, -104}, {0, -134}, {-10, -104}});
    };
    h.part(bristles, plain("c2"));
    // Marks the dipped tip in a second tone on the same layer. The rectangle spans -150 to -114,
    // but the bristles end at -134, so only the last 20 units are coloured.
    h.fill_in(
        "c2", bristles, [](cairo_t* cr) { cairo_rectangle(cr, -20, -150, 40, 36); }, DETAIL);
    // The metal sleeve comes after the handle and the bristles because it hides where they meet:
    // the handle ends at -56 and the bristles start at -80.
    h.part([](cairo_t* cr) { rounded_rect(cr, -8, -82, 16, 26, 3); }, plain("c3"));
    h.in_fist();
    t.insert(t.end(), {"paintbrush", "art", "brush"});
}

// One key hanging from a point, turned by `turn`; `square` picks the bow's shape.
PathFn key_path(Pt from, double turn, double len, bool square) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, from.x, from.y);
        cairo_rotate(cr, turn);
        if (square)
            rounded_rect(cr, -9, 0, 18, 18, 4);
        else
            ellipse(cr, {0, 10}, 10, 10);
        // The shaft starts at 16, inside either bow, so no gap shows. The two teeth are placed
        // from its length: for 34 the shaft ends at 50 and the teeth begin at 38 and 28.
        cairo_rectangle(cr, -3, 16, 6, len);
        cairo_rectangle(cr, 3, len + 4, 7, 5);
        cairo_rectangle(cr, 3, len - 6, 5, 5);
        cairo_restore(cr);
    };
}

void keys(const Held& h, Tags& t) {
    const Pt ring{0, 18};
    h.part(key_path(ring + Pt{4, 8}, -0.45, 34, true), plain("c2"));
    h.part(key_path(ring + Pt{0, 10}, 0.2, 44, false));
    // This dot is placed from the ring, not from the key. The round bow's middle works out at
    // about ring + (-2, 19.8) for the offset and turn used above, so a change to either means
    // moving the dot and its outline too.
    h.fill("c1", [=](cairo_t* cr) { ellipse(cr, ring + Pt{-2, 18}, 4, 4); });
    h.line([=](cairo_t* cr) { ellipse(cr, ring + Pt{-2.5, 18}, 4, 4); }, 2);
    h.band(
        "c3", [=](cairo_t* cr) { ellipse(cr, ring, 11, 11); }, 3);
    h.line(
        [=](cairo_t* cr) {
            cairo_move_to(cr, ring.x - 8, ring.y + 8);
            cairo_line_to(cr, ring.x - 22, ring.y + 30);
        },
        2);
    h.part([=](cairo_t* cr) { heart(cr, ring + Pt{-25, 42}, 11); }, flat("c3", 2.2));
    h.in_fist();
    t.insert(t.end(), {"keys", "key ring"});
}

void handbag(const Held& h, Tags& t) {
    // The strap peaks at y = 6, in the fist. It is drawn first so that its ends, down at 80,
    // disappear behind the bag and flap, whose tops are near 74.
    h.band(
        "c2",
        [](cairo_t* cr) {
            smooth_open(cr, {{-34, 80}, {-14, 20}, {0, 6}, {14, 20}, {34, 80}});
        },
        7);
    auto bag = [](cairo_t* cr) {
        smooth_closed(
            cr,
            {{-44, 76}, {0, 74}, {44, 76}, {54, 140}, {40, 156}, {0, 158}, {-40, 156}, {-54, 140}});
    };
    h.part(bag);
    h.part(
        [](cairo_t* cr) {
            smooth_closed(cr, {{-45, 74}, {0, 72}, {45, 74}, {46, 96}, {0, 118}, {-46, 96}});
        },
        plain("c2"));
    h.part([](cairo_t* cr) { ellipse(cr, {0, 112}, 7, 7); }, flat("c3", 2.2));
    h.line_in(
        bag,
        [](cairo_t* cr) {
            for (int i = 0; i < 10; ++i) {  // stitches along the bottom
                const double x = -40 + i * 9;
                // The seam follows the bag's bottom, dropping slightly toward the corners: y is
                // 148.4 at x = -40 and close to 146 in the middle. Both ends of a stitch use the
                // same rule, so the dashes slope with it.
                cairo_move_to(cr, x, 146 + std::abs(x) * 0.06);
                cairo_line_to(cr, x + 5, 146 + std::abs(x + 5) * 0.06);
            }
        },
        1.8);
    h.in_fist();
    t.insert(t.end(), {"handbag", "bag", "purse"});
}

void teddy(const Held& h, Tags& t) {
    // Hanging from the hand by one raised paw.
    const Pt head{-8, 66}, body{-6, 128};
    // The raised arm starts at the fist and comes first, as head and body must cover the rest of
    // it. From here on the bear is built from back to front: other arm, feet, body, ears, head,
    // face and bow.
    h.part([](cairo_t* cr) { capsule(cr, {2, 6}, {16, 108}, 10, 11); });
    h.part([=](cairo_t* cr) { capsule(cr, body + Pt{-24, -8}, body + Pt{-34, 24}, 10, 10); });
    h.part([=](cairo_t* cr) {
        ellipse(cr, body + Pt{-16, 34}, 13, 12);
        ellipse(cr, body + Pt{16, 34}, 13, 12);
    });
    h.part([=](cairo_t* cr) { ellipse(cr, body, 28, 32); });
    h.fill("c2", [=](cairo_t* cr) { ellipse(cr, body + Pt{0, 8}, 15, 16); });
    h.part([=](cairo_t* cr) {
        ellipse(cr, head + Pt{-24, -22}, 11, 11);
        ellipse(cr, head + Pt{24, -22}, 11, 11);
    });
    // The inner ears must precede the head, which overlaps the lower part of both ears.
    h.fill("c2", [=](cairo_t* cr) {
        ellipse(cr, head + Pt{-24, -22}, 5.5, 5.5);
        ellipse(cr, head + Pt{24, -22}, 5.5, 5.5);
    });
    h.part([=](cairo_t* cr) { ellipse(cr, head, 30, 28); });
    h.part([=](cairo_t* cr) { ellipse(cr, head + Pt{0, 10}, 13, 10); }, flat("c2", 2.2));
    // Nose and eyes are filled on the line layer in the line tone, so they look like ink and not
    // like one of the coloured parts.
    h.part(
        [=](cairo_t* cr) {
            ellipse(cr, head + Pt{0, 5}, 4, 3);
            ellipse(cr, head + Pt{-11, -6}, 3, 3);
            ellipse(cr, head + Pt{11, -6}, 3, 3);
        },
        {.fill_layer = "lineart", .fill = LINE, .shade_layer = "", .line_w = 1});
    h.part(
        [=](cairo_t* cr) {
            const Pt k = head + Pt{0, 30};
            polygon(cr, {k, k + Pt{-16, -8}, k + Pt{-16, 8}});
            polygon(cr, {k, k + Pt{16, -8}, k + Pt{16, 8}});
        },
        flat("c3", 2));
    h.in_fist();
    t.insert(t.end(), {"teddy", "bear", "plush"});
}

void watch(const Held& h, int style, Tags& t) {
    // Styles 0 and 2 both give the watch with hands.
    const bool smart = style % 2 == 1;
    h.band(
        "c1",
        [](cairo_t* cr) {
            smooth_open(cr, {{-22, -34}, {0, -28}, {22, -34}});
        },
        12);
    if (smart) {
        h.part([](cairo_t* cr) { rounded_rect(cr, -14, -46, 28, 32, 7); }, plain("c2"));
        h.part([](cairo_t* cr) { rounded_rect(cr, -10, -42, 20, 24, 4); }, flat("c3", 2));
        h.line(
            [](cairo_t* cr) {
                cairo_move_to(cr, -7, -30);
                cairo_line_to(cr, -3, -30);
                cairo_line_to(cr, -1, -36);
                cairo_line_to(cr, 2, -25);
                cairo_line_to(cr, 4, -30);
                cairo_line_to(cr, 7, -30);
            },
            1.8);
        t.insert(t.end(), {"smartwatch"});
    } else {
        // The crown is drawn before the round case. It spans x = 13 to 19 and the case has radius
        // 15, so about 4 units stick out.
        h.part([](cairo_t* cr) { rounded_rect(cr, 13, -35, 6, 8, 2); }, flat("c2", 2));
        h.part([](cairo_t* cr) { ellipse(cr, {0, -31}, 15, 15); }, plain("c2"));
        h.part([](cairo_t* cr) { ellipse(cr, {0, -31}, 10.5, 10.5); }, flat("c3", 2));
        h.line(
            [](cairo_t* cr) {
                cairo_move_to(cr, 0, -38);
                cairo_line_to(cr, 0, -31);
                cairo_line_to(cr, 5, -28);
            },
            2);
        t.insert(t.end(), {"watch", "clock"});
    }
    t.insert(t.end(), {"wrist"});
}

void wrap(const Held& h, Tags& t) {
    // A fingerless glove: palm, thumb stub and cuff, the fingers left bare.
    auto glove = [](cairo_t* cr) {
        smooth_closed(cr, {{-20, -54},
                           {20, -54},
                           {21, -24},
                           {22, -4},
                           {16, 7},
                           {0, 9},
                           {-14, 7},
                           {-21, 1},
                           {-27, -8},
                           {-23, -19},
                           {-20, -28}});
    };
    h.part(glove);
    // The two trim bands are oversized rectangles cut to the glove. Their inner edges, -38 and 0,
    // are the heights of the two straight lines drawn next, so band and line have to move
    // together.
    h.fill_in("c2", glove, [](cairo_t* cr) { cairo_rectangle(cr, -30, -56, 60, 18); });
    h.fill_in("c2", glove, [](cairo_t* cr) { cairo_rectangle(cr, -30, 0, 60, 12); });
    h.line_in(
        glove,
        [](cairo_t* cr) {
            cairo_move_to(cr, -30, -38);
            cairo_line_to(cr, 30, -38);
            cairo_move_to(cr, -30, 0);
            cairo_line_to(cr, 30, 0);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, -24 + i * 10, -36);
                cairo_line_to(cr, -4 + i * 10, -2);
            }
        },
        2);
    h.fill_in(
        "c3", glove,
        [](cairo_t* cr) {
            // Four dots, 8 apart and centred on the hand, inside the upper trim band that ends at
            // -38.
            for (int i = 0; i < 4; ++i) ellipse(cr, {-12 + i * 8.0, -47}, 2.5, 2.5);
        },
        DETAIL);
    t.insert(t.end(), {"wrap", "fingerless", "glove"});
}

}  // namespace

// The only function here visible to other files. A new thing needs an entry in the enum before
// Count and a case below; a table number and a turn are optional.
void hand_accessory(const Piece& p, LayerSet& L, Tags& t) {
    const Pick pick = pick_of(p.number);
    const Thing what = pick.thing;
    const int style = pick.style;
    // The sign depends on which end is long. The wand reaches back past the wrist, so +0.5 swings
    // it outward; the sword's blade runs beyond the hand, so -0.5 does the same, taking its tip
    // from (0, 212) to about (102, 186) before the forearm's tilt.
    static const std::map<Thing, double> turns = {
        {Thing::Wand, 0.5},      {Thing::Flower, 0.5},     {Thing::Sword, -0.5},
        {Thing::Umbrella, -0.1}, {Thing::Fan, 0.12},       {Thing::Lollipop, 0.45},
        {Thing::IceCream, 0.45}, {Thing::Microphone, 0.4}, {Thing::Paintbrush, 0.5},
        {Thing::Phone, -0.12},   {Thing::Book, -0.05},     {Thing::LiddedCup, -0.06}};
    const auto turn = turns.find(what);
    // Things without an entry lie straight along the forearm. Those worn on the hand or wrist
    // depend on this, since their coordinates are fitted to the untwisted hand.
    const Held h(L, p.side, turn == turns.end() ? 0.0 : turn->second);
    switch (what) {
        case Thing::PaperCup:
            return paper_cup(L, p.side, t);
        case Thing::LiddedCup:
            return lidded_cup(h, t);
        case Thing::BubbleTea:
            return bubble_tea(h, t);
        case Thing::Mug:
            return mug(h, t);
        case Thing::Phone:
            return phone(h, style, t);
        case Thing::Book:
            return book(h, t);
        case Thing::Wand:
            return wand(h, t);
        case Thing::Flower:
            return flower(h, style, t);
        case Thing::Sword:
            return sword(h, style, t);
        case Thing::Umbrella:
            return umbrella(h, style, t);
        case Thing::Fan:
            return fan(h, t);
        case Thing::Bracelet:
            return bracelet(h, style, t);
        case Thing::Rings:
            return rings(h, style, t);
        case Thing::Balloon:
            return balloon(h, style, t);
        case Thing::Lollipop:
            return lollipop(h, t);
        case Thing::IceCream:
            return ice_cream(h, style, t);
        case Thing::Microphone:
            return microphone(h, t);
        case Thing::Paintbrush:
            return paintbrush(h, t);
        case Thing::Keys:
            return keys(h, t);
        case Thing::Handbag:
            return handbag(h, t);
        case Thing::Teddy:
            return teddy(h, t);
        case Thing::Watch:
            return watch(h, style, t);
        case Thing::Wrap:
            return wrap(h, t);
        // Count is not a thing, so it draws nothing and adds no tags.
        case Thing::Count:
            break;
    }
}

}  // namespace artgen::draw
