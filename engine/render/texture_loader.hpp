#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image_codec.hpp"
#include "engine/render/texture.hpp"

namespace pt {

enum class LoadStatus {
    Invalid,     // never requested (or already fetched), or a path that is not allowed
    InProgress,  // queued or decoding
    Loaded,      // ready to fetch
    Failed,      // missing file or undecodable
};

// Loads pictures of the data folder by relative path. Requests are polled from the main
// thread once per frame; results are textures made on the main thread.
class TextureLoader {
public:
    virtual ~TextureLoader() = default;

    // Starts a background load; false when the path is not allowed. A path already requested
    // and not yet fetched is not requested twice.
    virtual bool request(const std::string& path) = 0;
    virtual LoadStatus status(const std::string& path) = 0;
    // 0 to 1 for a request in flight, 1 once done, 0 when unknown.
    virtual float progress(const std::string& path) = 0;
    // The texture of a loaded request (which ends the request); nullptr otherwise.
    virtual TextureRef fetch(const std::string& path) = 0;

    // Whether the path names a file the loader can read.
    virtual bool exists(const std::string& path) = 0;
    // Whether a live texture of the path is held already (loading it is then free).
    virtual bool is_cached(const std::string& path) = 0;
    // Loads on the calling (main) thread, or returns the cached texture; nullptr on failure.
    virtual TextureRef load_now(const std::string& path) = 0;
};

// Textures stay cached while anyone holds them; the cache itself keeps no picture alive.
class TextureCache {
public:
    TextureRef find(const std::string& path);
    void store(const std::string& path, const TextureRef& texture);

private:
    std::map<std::string, std::weak_ptr<Texture>> _entries;
};

// Decodes on a pool of worker threads; status, fetch and load_now run on the main thread.
class ThreadedTextureLoader : public TextureLoader {
public:
    // threads 0 picks the machine's core count less one (at least one).
    ThreadedTextureLoader(std::filesystem::path root, unsigned threads = 0,
                          DecodeLimits limits = {});
    ~ThreadedTextureLoader() override;

    bool request(const std::string& path) override;
    LoadStatus status(const std::string& path) override;
    float progress(const std::string& path) override;
    TextureRef fetch(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool is_cached(const std::string& path) override;
    TextureRef load_now(const std::string& path) override;

    unsigned thread_count() const { return unsigned(_workers.size()); }
    // Blocks until no request is queued or decoding (for benchmarks and tests).
    void wait_idle();

private:
    struct Job {
        enum class Stage { Queued, Decoding, Decoded, Failed } stage = Stage::Queued;
        std::filesystem::path file;
        Image image;
        TextureRef texture;  // made on the main thread from image
    };

    void _work();

    std::filesystem::path _root;
    DecodeLimits _limits;
    TextureCache _cache;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::string> _queue;
    std::map<std::string, std::shared_ptr<Job>> _jobs;
    unsigned _busy = 0;
    bool _stop = false;
    std::vector<std::thread> _workers;
};

// A loader for tests: every request stays in progress until the test completes or fails it.
// "Files" are images the test puts in.
class FakeTextureLoader : public TextureLoader {
public:
    void add_file(const std::string& path, Image image);

    bool request(const std::string& path) override;
    LoadStatus status(const std::string& path) override;
    float progress(const std::string& path) override;
    TextureRef fetch(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool is_cached(const std::string& path) override;
    TextureRef load_now(const std::string& path) override;

    // Finishes one request: loaded when the file exists, else failed. False if not pending.
    bool complete(const std::string& path);
    bool fail(const std::string& path);
    void set_progress(const std::string& path, float progress);
    void complete_all();
    std::vector<std::string> pending() const;
    // Every request made, in order (repeats of a pending path are not counted).
    const std::vector<std::string>& requests() const { return _requests; }
    int load_now_calls() const { return _load_now_calls; }

private:
    struct Req {
        LoadStatus status = LoadStatus::InProgress;
        float progress = 0;
        TextureRef texture;
    };
    std::map<std::string, Image> _files;
    std::map<std::string, Req> _reqs;
    std::vector<std::string> _order;  // pending paths in request order
    std::vector<std::string> _requests;
    TextureCache _cache;
    int _load_now_calls = 0;
};

}  // namespace pt
