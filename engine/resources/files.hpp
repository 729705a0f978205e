#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// File system operations on real paths (build them with Paths / PathGuard). Failures never
// throw: they return false, nothing or an empty list.
class Files {
public:
    static constexpr size_t DEFAULT_READ_CAP = size_t{256} << 20;  // 256 MiB

    struct Entry {
        std::string name;
        bool is_folder = false;

        bool operator==(const Entry&) const = default;
    };

    static bool exists(const std::filesystem::path& path);
    static bool is_file(const std::filesystem::path& path);
    static bool is_folder(const std::filesystem::path& path);

    // The whole file as bytes; nothing when it cannot be read or is larger than `max_bytes`.
    static std::optional<std::string> read(const std::filesystem::path& path,
                                           size_t max_bytes = DEFAULT_READ_CAP);

    // Replaces the file whole and atomically: the bytes go to a temporary file in the same
    // folder (".<name>.tmp-<pid>-<n>", which no "<stem>.json" pattern matches), which is flushed
    // to disk and renamed over the target. On any failure the old file stays as it was, the
    // temporary file is removed and false is returned. The folder must exist.
    static bool write_atomic(const std::filesystem::path& path, std::string_view bytes);

    // One file of write_atomic_batch.
    struct PendingWrite {
        std::filesystem::path path;
        std::string bytes;
    };
    // Writes each file as write_atomic does, whole and atomic, but with one wait for the disk
    // for the lot instead of one per file: every temporary file is written, all are flushed
    // together, and only then is each renamed over its target and the folders flushed. So a
    // kill at any moment leaves each target as it was or whole with its new bytes. Gives one
    // error number per file, in order: 0 when it was written, else the failing call's errno
    // (the old file stays).
    static std::vector<int> write_atomic_batch(const std::vector<PendingWrite>& files);

    // Renames a file or folder, replacing a file at `to`.
    static bool rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes the folder and every missing parent; true when the folder exists afterwards.
    static bool make_folders(const std::filesystem::path& path);
    // Names in the folder sorted by byte order; empty when it is not a readable folder.
    static std::vector<Entry> list(const std::filesystem::path& folder);
    // Deletes one file (not a folder); true when it is gone afterwards.
    static bool remove_file(const std::filesystem::path& path);
    // Deletes a folder with everything in it (or a single file); true when it is gone.
    static bool remove_tree(const std::filesystem::path& path);

    // Removes what write_atomic left behind when its process was killed: files named exactly
    // ".<name>.tmp-<pid>-<n>" whose process no longer runs, in `folder` and every folder below
    // it (links are not followed), and folders of that name (an unfinished export's) with
    // what they hold. Gives how many were removed.
    static int sweep_temporaries(const std::filesystem::path& folder);
    // Whether `name` has the form of write_atomic's temporary files; gives its pid when it has.
    static std::optional<long> temporary_owner(std::string_view name);

    // Test hook: every later write_atomic fails after writing `bytes` bytes of its temporary
    // file, as a full disk would. nullopt switches it off.
    static void set_write_fault(std::optional<size_t> bytes);
    // Test hook for crash tests: the `step`-th file-system step from now (1 is the next one)
    // kills the process with SIGKILL instead of running. Steps: opening a temporary file, each
    // write into it, its fsync (a batch's flush of all its files is one step), a rename, an
    // unlink, making a folder. nullopt switches it off.
    static void set_kill_at_step(std::optional<unsigned> step);
};

// Switches the write fault on for one scope.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(size_t bytes) { Files::set_write_fault(bytes); }
    ~ScopedWriteFault() { Files::set_write_fault(std::nullopt); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

}  // namespace pt
