/*
 * Gathers the pictures of the drawing modules into one sorted list and either writes them to disk
 * or lays the written files out on a contact sheet. The generating pass checks its paths, clears
 * the old output, makes the folders and then lets threads claim pictures from a shared counter.
 * The sheet builds the same list but takes just the paths from it: the images are read back from
 * disk, so it shows what an earlier generating pass left there.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "tools/uiart/kit.hpp"
#include "tools/uiart/picture.hpp"

namespace fs = std::filesystem;

namespace uiart {

// The order of the calls does not matter, because the list is sorted by path at the end. That
// gives a fixed order and puts the files of a folder side by side on the sheet.
std::vector<Picture> all_pictures(const Fonts& fonts) {
    std::vector<Picture> out;
    add_logos(out, fonts);
    add_backgrounds(out);
    add_cards(out);
    add_icons(out);
    add_chat(out);
    add_glyphs(out);
    add_colour(out);
    std::sort(out.begin(), out.end(),
              [](const Picture& a, const Picture& b) { return a.path < b.path; });
    return out;
}

// Entries are compared with picture paths as plain text prefixes and are also joined to the output
// root for deletion, so an entry may be a folder or a single file. A picture drawn somewhere new
// needs an entry here, or the run stops before it writes anything.
const std::vector<std::string>& owned_paths() {
    // Textures/mainui itself also holds the empty-slot mark of the art step, so only the
    // parts of it drawn here are named.
    static const std::vector<std::string> paths = {
        "Graphics",
        "data/Backgrounds",
        "Textures/mainui/uimenus",
        "Textures/mainui/sub",
        "Textures/mainui/colourmenu",
        "Textures/mainui/whitebox.png",
        "Textures/mainui/colourbtn.png",
    };
    return paths;
}

// Returns 0 when the pictures were written and 1 on a stray path or a failed write. The path check
// covers the whole list before the first deletion, so a stray path leaves the old output
// untouched.
int generate(const fs::path& out, const Fonts& fonts, int jobs) {
    const std::vector<Picture> pics = all_pictures(fonts);
    for (const auto& p : pics) {
        bool owned = false;
        for (const auto& o : owned_paths()) owned = owned || p.path.starts_with(o);
        if (!owned) {
            std::cerr << "uiart: " << p.path << " lies outside the paths this step clears\n";
            return 1;
        }
    }
    // With an error code, remove_all reports trouble through it instead of throwing, and an entry
    // that does not exist yet counts as nothing removed.
    std::error_code ec;
    for (const auto& o : owned_paths()) fs::remove_all(out / o, ec);
    // An output stream does not create folders, so they must all exist before the threads start.
    for (const auto& p : pics) fs::create_directories((out / p.path).parent_path());

    // Largest pictures first, so no thread is left with a big one at the end.
    std::vector<const Picture*> order;
    // The pointers refer to elements of pics, which is const and outlives the threads.
    for (const auto& p : pics) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(),
                     [](const Picture* a, const Picture* b) { return a->w * a->h > b->w * b->h; });
    // A count of zero or less means one thread per hardware thread; hardware_concurrency may
    // itself return 0, hence the floor of 1.
    if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex err_mu;
    auto work = [&] {
        // The atomic increment hands each index to one thread only. With 3 pictures and 2 threads,
        // indexes 0 to 2 are drawn and each thread stops on its first index of 3 or more.
        for (size_t i = next++; i < order.size(); i = next++) {
            const Picture& p = *order[i];
            const auto bytes = encode(render(p), p.w, p.h, p.store);
            std::ofstream f(out / p.path, std::ios::binary);
            f.write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<std::streamsize>(bytes.size()));
            // An empty encoding counts as a failure just like a bad stream. The thread then goes
            // on with the next picture, so one run reports several failures.
            if (bytes.empty() || !f) {
                std::lock_guard<std::mutex> lock(err_mu);
                std::cerr << "uiart: cannot write " << (out / p.path) << "\n";
                failed = true;
            }
        }
    };
    // Each thread gets a copy of the closure, but its captures are references to the locals here,
    // so the joins must come before the function returns.
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    return failed ? 1 : 0;
}

int sheet(const fs::path& data_root, const fs::path& out_png, const Fonts& fonts) {
    const std::vector<Picture> pics = all_pictures(fonts);
    constexpr int COLS = 8, TILE_W = 300, TILE_H = 230, PIC_H = 180, GAP = 12;
    // Rounds up, so a part-filled last row still gets its space: 17 pictures give (17 + 7) / 8 = 3
    // rows.
    const int rows = static_cast<int>((pics.size() + COLS - 1) / COLS);
    const int W = COLS * TILE_W + (COLS + 1) * GAP, H = rows * TILE_H + (rows + 1) * GAP;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    set(cr, pal::PAGE_FILL);
    cairo_paint(cr);
    Lettering label(fonts.logo);
    for (size_t i = 0; i < pics.size(); ++i) {
        // Picture 9 falls in column 1 of row 1, so its tile starts at x = 12 + 312 = 324 and y =
        // 12 + 242 = 254.
        const int tx = GAP + static_cast<int>(i % COLS) * (TILE_W + GAP);
        const int ty = GAP + static_cast<int>(i / COLS) * (TILE_H + GAP);
        // A checker behind each picture shows what is see-through.
        for (int cy = 0; cy < PIC_H; cy += 12)
            for (int cx = 0; cx < TILE_W; cx += 12) {
                cairo_rectangle(cr, tx + cx, ty + cy, 12, 12);
                fill(cr, ((cx + cy) / 12) % 2 ? grey_col(0.8) : grey_col(0.92));
            }
        int w = 0, h = 0;
        const auto rgba = decode_file(data_root / pics[i].path, w, h);
        std::string caption = pics[i].path;
        // White layers the game tints are shown tinted, so their shapes can be seen.
        const std::string& path = pics[i].path;
        const Col tint = path.ends_with("_lineart.png") ? pal::INK
                         : path.ends_with("_c2.png")    ? pal::PINK
                                                        : pal::WHITE;
        if (!rgba.empty()) {
            cairo_surface_t* pic = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            unsigned char* d = cairo_image_surface_get_data(pic);
            const int stride = cairo_image_surface_get_stride(pic);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Decoded pixels are straight RGBA, while cairo's ARGB32 wants native-endian
                    // words with colour already multiplied by alpha. A channel of 200 at alpha 128
                    // under a white tint becomes 100.
                    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
                    const uint32_t a = p[3];
                    auto pm = [&](uint8_t c, double k) {
                        return static_cast<uint32_t>(std::lround(c * k * a / 255.0));
                    };
                    reinterpret_cast<uint32_t*>(d + y * stride)[x] =
                        (a << 24) | (pm(p[0], tint.r) << 16) | (pm(p[1], tint.g) << 8) |
                        pm(p[2], tint.b);
                }
            // Cairo has to be told that the pixels were changed behind its back before the surface
            // is used as a source.
            cairo_surface_mark_dirty(pic);
            // Shrinks to fit but never enlarges. An 800x340 picture gets min(300/800, 180/340) =
            // 0.375 and is drawn 300 wide and 127.5 high, centred in its area.
            const double k = std::min(1.0, std::min(double(TILE_W) / w, double(PIC_H) / h));
            cairo_save(cr);
            cairo_translate(cr, tx + (TILE_W - w * k) / 2, ty + (PIC_H - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(pic);
            caption += " " + std::to_string(w) + "x" + std::to_string(h);
        } else {
            caption += " MISSING";
        }
        // Looks for the last slash before the first space, which splits
        // "Textures/mainui/whitebox.png 64x64" into the folder and "whitebox.png 64x64". Without a
        // slash, npos + 1 wraps to 0 and the whole caption goes on the second line.
        const auto slash = caption.rfind('/', caption.find(' '));
        const std::string dir = caption.substr(0, slash + 1), rest = caption.substr(slash + 1);
        label.path(cr, dir, tx + TILE_W / 2.0, ty + PIC_H + 20, 14);
        fill(cr, pal::SOFT);
        label.path(cr, rest, tx + TILE_W / 2.0, ty + PIC_H + 40, 16);
        fill(cr, pal::INK);
    }
    cairo_destroy(cr);
    // The result reflects the sheet's own write; a picture marked MISSING does not make it fail.
    const bool ok = cairo_surface_write_to_png(s, out_png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok ? 0 : 1;
}

}  // namespace uiart
