/*
 * Turns relative picture paths into shared textures, in the background or at once. In the threaded
 * loader a request adds a job and queues its path, a worker decodes the file into the job's image,
 * and fetch makes the texture, caches it and ends the job. One mutex guards queue, jobs, busy
 * count and stop flag; the cache has no lock of its own, so the public calls that touch it belong
 * on one thread. The fake loader keeps the same request states without threads, and its test calls
 * move them along.
 */
#include "engine/render/texture_loader.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/resources/path_guard.hpp"

namespace pt {

namespace {

const char* failure_text(DecodeError error) {
    switch (error) {
        case DecodeError::None:
            return "no error";
        case DecodeError::Unreadable:
            return "missing or unreadable";
        case DecodeError::Empty:
            return "empty";
        case DecodeError::FileTooLarge:
            return "too large";
        case DecodeError::UnknownFormat:
            return "not a picture";
        case DecodeError::BadHeader:
            return "a broken header";
        case DecodeError::TooManyPixels:
            return "too many pixels";
        case DecodeError::Corrupt:
            return "corrupt";
        case DecodeError::OverBudget:
            return "over its memory bound";
    }
    // Reached only by a value outside the cases above; keeps the returned pointer valid for the
    // message.
    return "unreadable";
}

// A picture that does not load shows nothing; the log says why once per file, however often
// a screen asks for it again.
void warn_failed(const std::filesystem::path& file, DecodeError error) {
    Log::warning_once(file.string(),
                      "Textures: cannot load " + file.string() + " (" + failure_text(error) + ")");
}

}  // namespace

TextureRef TextureCache::find(const std::string& path) {
    auto it = _entries.find(path);
    if (it == _entries.end()) return nullptr;
    // An entry may outlive its texture, as it holds only a weak reference. A dead one is removed
    // here, on the next lookup of its path.
    TextureRef t = it->second.lock();
    if (!t) _entries.erase(it);
    return t;
}

void TextureCache::store(const std::string& path, const TextureRef& texture) {
    if (texture) _entries[path] = texture;
}

ThreadedTextureLoader::ThreadedTextureLoader(std::filesystem::path root, unsigned threads,
                                             DecodeLimits limits)
    : _root(std::move(root)), _limits(limits) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency() - 1);
    // The workers use the mutex, queue and conditions at once. _workers is declared last in the
    // class, so those members exist before the first thread starts.
    for (unsigned i = 0; i < threads; ++i) _workers.emplace_back([this] { _work(); });
}

// Waits for decodes already running, but paths still queued are dropped undecoded.
ThreadedTextureLoader::~ThreadedTextureLoader() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex so that a worker between testing its condition and going to sleep
        // cannot miss the wake-up.
        _stop = true;
    }
    _wake.notify_all();
    for (auto& t : _workers) t.join();
}

// Holds the mutex throughout except while decoding, so other threads see a job change stage only
// in whole steps.
void ThreadedTextureLoader::_work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
        if (_stop) return;
        std::string path = std::move(_queue.front());
        _queue.pop_front();
        auto it = _jobs.find(path);
        if (it == _jobs.end()) continue;
        // A reference of its own keeps the job alive while the lock is released, whatever happens
        // to the map.
        std::shared_ptr<Job> job = it->second;
        job->stage = Job::Stage::Decoding;
        // The path has left the queue but is not finished; without this count wait_idle would
        // return during the last decode.
        ++_busy;
        lock.unlock();
        // Reads job->file without the lock, which works because the path is set before the job is
        // queued and not changed after.
        DecodeResult r = decode_image_file(job->file, _limits);
        lock.lock();
        --_busy;
        if (r.ok()) {
            job->image = std::move(r.image);
            job->stage = Job::Stage::Decoded;
        } else {
            job->stage = Job::Stage::Failed;
            warn_failed(job->file, r.error);
        }
        // Only the worker that finishes last with nothing queued signals. With two decodes running
        // and an empty queue, the first to end leaves _busy at 1 and stays quiet.
        if (_queue.empty() && _busy == 0) _idle.notify_all();
    }
}

void ThreadedTextureLoader::wait_idle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [&] { return _queue.empty() && _busy == 0; });
}

// Jobs are keyed by the path text as given, not by the resolved file, so status and fetch need the
// same spelling.
bool ThreadedTextureLoader::request(const std::string& path) {
    auto file = PathGuard::resolve(_root, path);
    if (!file) return false;
    std::lock_guard lock(_mutex);
    auto it = _jobs.find(path);
    // A failed request is tried again; one in flight or waiting to be fetched is joined.
    if (it != _jobs.end() && it->second->stage != Job::Stage::Failed) return true;
    auto job = std::make_shared<Job>();
    job->file = *file;
    // A live texture skips the queue. The job holds it strongly, so it cannot expire before fetch.
    if (TextureRef cached = _cache.find(path)) {
        job->texture = cached;
        job->stage = Job::Stage::Decoded;
    } else {
        // Queued before the job is in _jobs, yet a woken worker cannot look it up too early: the
        // mutex is held until the function returns.
        _queue.push_back(path);
        _wake.notify_one();
    }
    _jobs[path] = std::move(job);
    return true;
}

LoadStatus ThreadedTextureLoader::status(const std::string& path) {
    std::lock_guard lock(_mutex);
    auto it = _jobs.find(path);
    if (it == _jobs.end()) return LoadStatus::Invalid;
    switch (it->second->stage) {
        case Job::Stage::Queued:
        case Job::Stage::Decoding:
            return LoadStatus::InProgress;
        case Job::Stage::Decoded:
            return LoadStatus::Loaded;
        case Job::Stage::Failed:
            return LoadStatus::Failed;
    }
    return LoadStatus::Invalid;
}

// A coarse figure from the stage alone: 0 queued, 0.5 decoding, 1 for both decoded and failed.
float ThreadedTextureLoader::progress(const std::string& path) {
    std::lock_guard lock(_mutex);
    auto it = _jobs.find(path);
    if (it == _jobs.end()) return 0.0f;
    switch (it->second->stage) {
        case Job::Stage::Queued:
            return 0.0f;
        case Job::Stage::Decoding:
            return 0.5f;
        default:
            return 1.0f;
    }
}

// Never waits: a job still queued or decoding gives nullptr and stays. A failed one also gives
// nullptr but is removed, so its status is Invalid afterwards.
TextureRef ThreadedTextureLoader::fetch(const std::string& path) {
    std::shared_ptr<Job> job;
    {
        std::lock_guard lock(_mutex);
        auto it = _jobs.find(path);
        if (it == _jobs.end()) return nullptr;
        if (it->second->stage == Job::Stage::Queued || it->second->stage == Job::Stage::Decoding)
            return nullptr;
        job = it->second;
        // Once out of the map in a finished stage, the job is no longer touched by any worker, so
        // the rest runs without the lock.
        _jobs.erase(it);
    }
    if (job->stage == Job::Stage::Failed) return nullptr;
    if (!job->texture) {
        // Another request may have made this texture meanwhile; share it.
        job->texture = _cache.find(path);
        if (!job->texture) job->texture = Texture::create(std::move(job->image));
        _cache.store(path, job->texture);
    }
    return job->texture;
}

bool ThreadedTextureLoader::exists(const std::string& path) {
    auto file = PathGuard::resolve(_root, path);
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing.
    return file && std::filesystem::is_regular_file(*file, ec);
}

bool ThreadedTextureLoader::is_cached(const std::string& path) {
    return _cache.find(path) != nullptr;
}

// Does not look at the jobs: a path being decoded in the background is decoded again here, and the
// later fetch then shares this texture if it is still alive. Failures are not remembered, so each
// call tries the file anew.
TextureRef ThreadedTextureLoader::load_now(const std::string& path) {
    if (TextureRef t = _cache.find(path)) return t;
    auto file = PathGuard::resolve(_root, path);
    if (!file) return nullptr;
    DecodeResult r = decode_image_file(*file, _limits);
    if (!r.ok()) {
        warn_failed(*file, r.error);
        return nullptr;
    }
    TextureRef t = Texture::create(std::move(r.image));
    _cache.store(path, t);
    return t;
}

// Replacing a file leaves a live cached texture of that path unchanged.
void FakeTextureLoader::add_file(const std::string& path, Image image) {
    _files[path] = std::move(image);
}

bool FakeTextureLoader::request(const std::string& path) {
    // Only the form of the path is tested. A path with no file is accepted and fails later, in
    // complete.
    if (!PathGuard::is_safe_relative(path)) return false;
    auto it = _reqs.find(path);
    if (it != _reqs.end() && it->second.status == LoadStatus::InProgress) return true;
    _reqs[path] = Req{};
    // _order loses the path when it is finished; _requests keeps it as a lasting record.
    _order.push_back(path);
    _requests.push_back(path);
    return true;
}

LoadStatus FakeTextureLoader::status(const std::string& path) {
    auto it = _reqs.find(path);
    return it == _reqs.end() ? LoadStatus::Invalid : it->second.status;
}

float FakeTextureLoader::progress(const std::string& path) {
    auto it = _reqs.find(path);
    return it == _reqs.end() ? 0.0f : it->second.progress;
}

TextureRef FakeTextureLoader::fetch(const std::string& path) {
    auto it = _reqs.find(path);
    if (it == _reqs.end() || it->second.status == LoadStatus::InProgress) return nullptr;
    TextureRef t = it->second.texture;
    _reqs.erase(it);
    return t;
}

bool FakeTextureLoader::exists(const std::string& path) {
    return _files.count(path) > 0;
}

bool FakeTextureLoader::is_cached(const std::string& path) {
    return _cache.find(path) != nullptr;
}

TextureRef FakeTextureLoader::load_now(const std::string& path) {
    // Counts calls, including those answered from the cache or finding no file.
    ++_load_now_calls;
    if (TextureRef t = _cache.find(path)) return t;
    auto it = _files.find(path);
    if (it == _files.end()) return nullptr;
    // Copies the image, so the file can be loaded again after the texture is gone.
    TextureRef t = Texture::create(it->second);
    _cache.store(path, t);
    return t;
}

// True means the request was pending and is now finished, even if it finished as failed.
bool FakeTextureLoader::complete(const std::string& path) {
    auto it = _reqs.find(path);
    if (it == _reqs.end() || it->second.status != LoadStatus::InProgress) return false;
    // Removes by value; a pending path is in the list once, because request does not add it again.
    std::erase(_order, path);
    auto file = _files.find(path);
    if (file == _files.end()) {
        it->second.status = LoadStatus::Failed;
        return true;
    }
    it->second.texture = _cache.find(path);
    if (!it->second.texture) it->second.texture = Texture::create(file->second);
    _cache.store(path, it->second.texture);
    it->second.status = LoadStatus::Loaded;
    it->second.progress = 1.0f;
    return true;
}

// Fails the request whether or not the file was added.
bool FakeTextureLoader::fail(const std::string& path) {
    auto it = _reqs.find(path);
    if (it == _reqs.end() || it->second.status != LoadStatus::InProgress) return false;
    std::erase(_order, path);
    it->second.status = LoadStatus::Failed;
    it->second.progress = 1.0f;
    return true;
}

void FakeTextureLoader::set_progress(const std::string& path, float progress) {
    auto it = _reqs.find(path);
    if (it != _reqs.end() && it->second.status == LoadStatus::InProgress)
        it->second.progress = progress;
}

void FakeTextureLoader::complete_all() {
    // A copy, because complete erases from _order and would upset a loop over it.
    auto order = _order;
    for (const auto& p : order) complete(p);
}

std::vector<std::string> FakeTextureLoader::pending() const {
    return _order;
}

}  // namespace pt
