/*
 * Measures and places the children of rows, grids, margins, panels and centred boxes, and draws
 * flat boxes and colour rectangles. The containers work in two steps that must agree:
 * _content_min_size works out what the shown children need, and _layout_children later hands each
 * a rectangle through fit_child_in_rect, which applies the child's flags and lays out its subtree.
 * Both steps take their children from _shown_children, so a hidden child neither adds to the
 * minimum nor leaves a gap. A container's own size must be set before its children are placed.
 */
#include "engine/ui/containers.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

void Panel::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    tinted(box(box_name), m).draw(p, xf, local_rect());
}

void ColorRect::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    p.draw_rect(xf, local_rect(), color * m);
}

// Also leaves out nodes that are not controls and those queued for deletion, so a child on its way
// out gives up its room at the next layout. The pointers are borrowed from the child list.
std::vector<Control*> Container::_shown_children() const {
    std::vector<Control*> out;
    for (const auto& ch : children()) {
        auto* c = ch->as_control();
        if (c && c->visible() && !c->is_queued_for_deletion()) out.push_back(c);
    }
    return out;
}

Vector2 BoxContainer::_content_min_size() const {
    Vector2 m{};
    const auto kids = _shown_children();
    for (Control* c : kids) {
        const Vector2 s = c->combined_min_size();
        if (vertical) {
            m.y += s.y;
            m.x = std::max(m.x, s.x);
        } else {
            m.x += s.x;
            m.y = std::max(m.y, s.y);
        }
    }
    // Gaps lie between children only: three children at separation 8 add 16. The empty check
    // matters because size() - 1 is unsigned and would wrap to a huge number.
    if (!kids.empty()) (vertical ? m.y : m.x) += separation * float(kids.size() - 1);
    return m;
}

// Sums the minimum lengths and gaps first, then shares what is left. With 300 units, children of
// 50 and 70 and a gap of 8, 172 are left; expanding with ratios 1 and 3 they grow by 43 and 129 to
// 93 and 199, and the second starts at 101.
void BoxContainer::_layout_children() {
    const auto kids = _shown_children();
    const Vector2 sz = size();
    const float total = vertical ? sz.y : sz.x;
    float used = 0, ratio_sum = 0;
    for (Control* c : kids) {
        used += vertical ? c->combined_min_size().y : c->combined_min_size().x;
        const SizeFlags& f = vertical ? c->v_flags : c->h_flags;
        // A negative ratio counts as zero, so it cannot take room from the siblings.
        if (f.expand) ratio_sum += std::max(f.ratio, 0.0f);
    }
    if (!kids.empty()) used += separation * float(kids.size() - 1);
    const float extra = std::max(0.0f, total - used);
    float at = 0;
    // Alignment moves the row only when no child takes the spare room; a child that expands with
    // ratio 0 takes none.
    if (ratio_sum <= 0) {
        if (alignment == SizeFlags::Align::Center) at = std::floor(extra * 0.5f);
        if (alignment == SizeFlags::Align::End) at = extra;
    }
    for (Control* c : kids) {
        const Vector2 m = c->combined_min_size();
        const SizeFlags& f = vertical ? c->v_flags : c->h_flags;
        float len = vertical ? m.y : m.x;
        if (f.expand && ratio_sum > 0)
            len += std::floor(extra * std::max(f.ratio, 0.0f) / ratio_sum);
        const RectF r = vertical ? RectF(0, at, sz.x, len) : RectF(at, 0, len, sz.y);
        // The main axis is always filled; the cross axis follows the child's flags.
        SizeFlags keep = vertical ? c->v_flags : c->h_flags;
        (vertical ? c->v_flags : c->h_flags).fill = true;
        // fit_child_in_rect reads the flags from the child itself, so fill is switched on for this
        // call and the child's own setting is put back afterwards.
        fit_child_in_rect(*c, r);
        (vertical ? c->v_flags : c->h_flags) = keep;
        at += len + separation;
    }
}

Vector2 MarginContainer::_content_min_size() const {
    Vector2 m{};
    for (Control* c : _shown_children()) {
        const Vector2 s = c->combined_min_size();
        m = {std::max(m.x, s.x), std::max(m.y, s.y)};
    }
    return m + Vector2{margin[0] + margin[2], margin[1] + margin[3]};
}

void MarginContainer::_layout_children() {
    // Margins larger than the container make this rectangle negative, but fit_child_in_rect still
    // gives each child at least its minimum.
    const RectF r(margin[0], margin[1], size().x - margin[0] - margin[2],
                  size().y - margin[1] - margin[3]);
    for (Control* c : _shown_children()) fit_child_in_rect(*c, r);
}

namespace {

struct GridSizes {
    std::vector<float> col, row;
    std::vector<bool> col_expand, row_expand;
};

// Children fill the grid row by row: with 3 columns, child 4 lands in row 1, column 1, counting
// from 0. A column count below 1 is taken as 1, which keeps the divisions valid.
GridSizes grid_sizes(const std::vector<Control*>& kids, int columns) {
    GridSizes g;
    const int cols = std::max(columns, 1);
    // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = int((kids.size() + std::size_t(cols) - 1) / std::size_t(cols));
    // Columns that no child reaches are left out, so 2 children in a 5-column grid make 2 columns
    // with one gap.
    g.col.assign(std::size_t(std::min<int>(cols, int(kids.size()))), 0);
    g.col_expand.assign(g.col.size(), false);
    g.row.assign(std::size_t(rows), 0);
    g.row_expand.assign(g.row.size(), false);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const std::size_t c = i % std::size_t(cols), r = i / std::size_t(cols);
        const Vector2 m = kids[i]->combined_min_size();
        g.col[c] = std::max(g.col[c], m.x);
        g.row[r] = std::max(g.row[r], m.y);
        // One expanding child is enough to make its whole column or row expand.
        if (kids[i]->h_flags.expand) g.col_expand[c] = true;
        if (kids[i]->v_flags.expand) g.row_expand[r] = true;
    }
    return g;
}

float sum(const std::vector<float>& v) {
    float s = 0;
    for (float x : v) s += x;
    return s;
}

// Splits evenly and ignores the children's ratios. An extra of 100 over 3 lines gives 33 each and
// leaves 1 unused; with no extra the lines keep their minimum.
void share_extra(std::vector<float>& lens, const std::vector<bool>& expand, float extra) {
    const auto n = std::count(expand.begin(), expand.end(), true);
    if (n == 0 || extra <= 0) return;
    for (std::size_t i = 0; i < lens.size(); ++i)
        if (expand[i]) lens[i] += std::floor(extra / float(n));
}

}  // namespace

Vector2 GridContainer::_content_min_size() const {
    const auto kids = _shown_children();
    if (kids.empty()) return {};
    GridSizes g = grid_sizes(kids, columns);
    return {sum(g.col) + h_separation * float(g.col.size() - 1),
            sum(g.row) + v_separation * float(g.row.size() - 1)};
}

void GridContainer::_layout_children() {
    const auto kids = _shown_children();
    if (kids.empty()) return;
    GridSizes g = grid_sizes(kids, columns);
    // Includes the gaps, so the size minus this is purely spare room.
    const Vector2 min = _content_min_size();
    share_extra(g.col, g.col_expand, size().x - min.x);
    share_extra(g.row, g.row_expand, size().y - min.y);
    // Must be the same clamp as in grid_sizes, or the index below would pick a child from another
    // cell.
    const std::size_t cols = std::size_t(std::max(columns, 1));
    float y = 0;
    for (std::size_t r = 0; r < g.row.size(); ++r) {
        float x = 0;
        for (std::size_t c = 0; c < g.col.size(); ++c) {
            const std::size_t i = r * cols + c;
            if (i >= kids.size()) break;
            fit_child_in_rect(*kids[i], RectF(x, y, g.col[c], g.row[r]));
            x += g.col[c] + h_separation;
        }
        y += g.row[r] + v_separation;
    }
}

Vector2 PanelContainer::_content_min_size() const {
    Vector2 m{};
    for (Control* c : _shown_children()) {
        const Vector2 s = c->combined_min_size();
        m = {std::max(m.x, s.x), std::max(m.y, s.y)};
    }
    // The inner margins added here are the room that content_rect takes off again in
    // _layout_children, so both must use the same box.
    return m + box(box_name).margin_size();
}

void PanelContainer::_layout_children() {
    const RectF r = box(box_name).content_rect(local_rect());
    for (Control* c : _shown_children()) fit_child_in_rect(*c, r);
}

void PanelContainer::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    tinted(box(box_name), m).draw(p, xf, local_rect());
}

Vector2 CenterContainer::_content_min_size() const {
    Vector2 m{};
    for (Control* c : _shown_children()) {
        const Vector2 s = c->combined_min_size();
        m = {std::max(m.x, s.x), std::max(m.y, s.y)};
    }
    return m;
}

void CenterContainer::_layout_children() {
    for (Control* c : _shown_children()) {
        const Vector2 m = c->combined_min_size();
        // Negative when the child is larger than the container: 130 units in 100 start at -15 and
        // stick out on both sides.
        const Vector2 at{std::floor((size().x - m.x) * 0.5f), std::floor((size().y - m.y) * 0.5f)};
        fit_child_in_rect(*c, RectF(at, m));
    }
}

}  // namespace pt
