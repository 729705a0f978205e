/*
 * Drives a whole App with a hidden window, so it needs a working video and render setup. Events
 * are put into SDL's queue and take effect only when frame or run pumps them; the tests then look
 * at the notices, the input sink and the running state. The drawing test captures frames and reads
 * single pixels to check where the canvas lands in the window.
 */
#include <gtest/gtest.h>

#include "engine/platform/app.hpp"
#include "engine/platform/app_notices.hpp"
#include "engine/render/sprite.hpp"

namespace pt {
namespace {

WindowConfig hidden(int w = 640, int h = 360) {
    WindowConfig c;
    c.hidden = true;
    c.width = w;
    c.height = h;
    // Without vsync a frame does not wait for the display to refresh.
    c.vsync = false;
    return c;
}

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

TEST(App, EventPumpSendsNoticesToTheServiceAndInputToTheSink) {
    App app(hidden());
    ASSERT_TRUE(app.ok());
    AppNotices notices;
    app.set_notices(&notices);
    std::vector<std::string> seen;
    notices.on_low_memory([&] { seen.push_back("low memory"); });
    notices.on_close_request([&] { seen.push_back("save"); });
    std::vector<Uint32> input;
    app.set_input_sink([&](const SDL_Event& e) { input.push_back(e.type); });

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.x = 10;
    SDL_PushEvent(&click);
    push(SDL_APP_LOWMEMORY);
    // Registering after a push is early enough, as queued events are handled only in frame. With
    // this handler in place Escape becomes a back request and must not reach the input sink as
    // well.
    notices.on_back_request([&] { seen.push_back("back"); });
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&esc);
    app.frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"low memory", "back"}));
    EXPECT_EQ(std::count(input.begin(), input.end(), Uint32(SDL_KEYDOWN)), 0);
    // Counts by type instead of comparing the whole list, since SDL may queue window events of its
    // own.
    ASSERT_EQ(std::count(input.begin(), input.end(), Uint32(SDL_MOUSEBUTTONDOWN)), 1);
    EXPECT_EQ(std::count(input.begin(), input.end(), Uint32(SDL_APP_LOWMEMORY)), 0)
        << "notices do not reach the input sink";
    EXPECT_TRUE(app.running());

    push(SDL_QUIT);
    app.frame();
    EXPECT_EQ(seen.back(), "save") << "the close request runs the saves";
    EXPECT_FALSE(app.running());
    EXPECT_EQ(app.run(), 0) << "the loop ends at once";
}

TEST(App, QuitWithoutNoticesEndsTheLoop) {
    App app(hidden());
    ASSERT_TRUE(app.ok());
    // Already queued when run starts; otherwise the loop would have nothing to end it.
    push(SDL_QUIT);
    EXPECT_EQ(app.run(), 0);
    EXPECT_FALSE(app.running());
}

TEST(App, FramesDrawTheTreeAndCaptureTheWindow) {
    App app(hidden(480, 360));
    ASSERT_TRUE(app.ok());
    // 480 x 360 is taller than 16:9: scale 0.25, margin 180 units above and below.
    EXPECT_FLOAT_EQ(app.viewport().scale, 0.25f);
    EXPECT_EQ(app.viewport().pad, Vector2(0, 180));
    EXPECT_EQ(app.canvas_origin(), Vector2(0, 180));
    // Divides by the scale: 240 / 0.25 = 960 and 45 / 0.25 = 180. Screen units include the margin,
    // so window row 45 is where the canvas begins.
    EXPECT_EQ(app.window_to_screen({240, 45}), Vector2(960, 180));
    app.tree().root()->make<FlatRect>("Area", Vector2{1920, 1080}, Color{0, 0, 1, 1});
    int drawn = 0;
    app.tree().frame_drawn.connect([&] { ++drawn; });
    // Must be on before the frames are drawn, or last_frame would have no picture of them.
    app.set_capture_frames(true);
    app.frame();
    app.frame();
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(app.renderer().frames_drawn(), 2u);
    EXPECT_GE(app.renderer().draw_calls_last_frame(), 1u);
    const Image& f = app.last_frame();
    // The canvas covers window rows 45 to 315, as (180 + 1080) * 0.25 = 315. The samples sit one
    // row to either side of each edge, so rounding on the edge itself does not matter.
    EXPECT_EQ(f.pixel(240, 44), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(f.pixel(240, 46), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(f.pixel(240, 314), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(f.pixel(240, 316), (Rgba8{0, 0, 0, 255}));

    // Moves the canvas to the top, so row 2, black until now, shows the blue area.
    app.set_canvas_origin({0, 0});
    app.frame();
    EXPECT_EQ(app.last_frame().pixel(240, 2), (Rgba8{0, 0, 255, 255}))
        << "the game may place the main canvas itself";
    EXPECT_GT(app.renderer().max_texture_size(), 2047);
    EXPECT_EQ(Texture::max_size(), app.renderer().max_texture_size());
}

}  // namespace
}  // namespace pt
