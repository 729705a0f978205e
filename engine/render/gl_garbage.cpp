/*
 * Collects the names of freed GL textures and framebuffers under a mutex, so they can be reported
 * from a thread without a current context and deleted later by whoever takes them.
 */
#include "engine/render/gl_garbage.hpp"

#include <mutex>

namespace pt {

namespace {
struct Entry {
    std::uint64_t context;
    unsigned name;
    bool framebuffer;
};
std::mutex g_mutex;
std::vector<Entry> g_entries;
}  // namespace

void gl_garbage_texture(std::uint64_t context, unsigned name) {
    std::lock_guard lock(g_mutex);
    g_entries.push_back({context, name, false});
}

void gl_garbage_framebuffer(std::uint64_t context, unsigned name) {
    std::lock_guard lock(g_mutex);
    g_entries.push_back({context, name, true});
}

GlGarbage gl_garbage_take(std::uint64_t context) {
    GlGarbage out;
    std::lock_guard lock(g_mutex);
    for (const Entry& e : g_entries) {
        // A name is valid only in its own context; elsewhere the same number may be a live object.
        if (e.context != context) continue;
        (e.framebuffer ? out.framebuffers : out.textures).push_back(e.name);
    }
    g_entries.clear();
    return out;
}

}  // namespace pt
