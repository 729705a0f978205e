#include "game/customiser/export_writer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <system_error>

#include "engine/resources/files.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/time_source.hpp"

namespace pt {

namespace {

// Enough for every export one person can start within the same second.
constexpr int MAX_NAME_TRIES = 1000;

std::filesystem::path numbered(const std::filesystem::path& base, int n, std::string_view ext) {
    std::string name = base.filename().string();
    if (n > 1) name += "_" + std::to_string(n);
    return base.parent_path() / (name + std::string(ext));
}

// A name beside `base` no export takes and the per-user sweep knows: a leading dot, then
// ".tmp-<pid>-<n>", made exclusively by the caller.
std::filesystem::path working_name(const std::filesystem::path& base, int n, std::string_view ext) {
    return base.parent_path() / ("." + base.filename().string() + std::string(ext) + ".tmp-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(n));
}

// Renames the finished export to the first of `base`, `base`_2, ... that is free; the path it
// now has, or nothing.
std::optional<std::filesystem::path> give_export_name(const std::filesystem::path& from,
                                                      const std::filesystem::path& base,
                                                      std::string_view ext) {
    for (int n = 1; n <= MAX_NAME_TRIES; ++n) {
        const std::filesystem::path to = numbered(base, n, ext);
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) continue;
        if (Files::rename(from, to)) return to;
        return std::nullopt;
    }
    return std::nullopt;
}

// Every byte of a source; nothing when it cannot be read.
std::optional<std::string> read_all(zip_source_t* source) {
    if (zip_source_open(source) < 0) return std::nullopt;
    std::string bytes;
    char chunk[1 << 16];
    zip_int64_t got = 0;
    while ((got = zip_source_read(source, chunk, sizeof chunk)) > 0) {
        bytes.append(chunk, std::size_t(got));
    }
    zip_source_close(source);
    if (got < 0) return std::nullopt;
    return bytes;
}

bool fits_as_file_name(const std::string& name) {
    return !name.empty() && name.size() <= EXPORT_NAME_MAX && PathGuard::is_safe_relative(name) &&
           name.find('/') == std::string::npos;
}

}  // namespace

// --- folder -----------------------------------------------------------------------------------

std::unique_ptr<FolderExportWriter> FolderExportWriter::create(const std::filesystem::path& base,
                                                               int* error) {
    int last = EEXIST;
    for (int n = 1; n <= MAX_NAME_TRIES; ++n) {
        const std::filesystem::path folder = working_name(base, n, "");
        // One level only: the export root is made beforehand.
        if (::mkdir(folder.c_str(), 0777) == 0)
            return std::unique_ptr<FolderExportWriter>(new FolderExportWriter(base, folder));
        last = errno;
        if (last != EEXIST) break;
    }
    if (error) *error = last;
    return nullptr;
}

bool FolderExportWriter::close() {
    if (_named) return true;
    std::optional<std::filesystem::path> named = give_export_name(_folder, _base, "");
    if (!named) return false;
    _folder = std::move(*named);
    _named = true;
    return true;
}

bool write_export_file(const std::filesystem::path& folder, const std::string& name,
                       const std::vector<std::uint8_t>& bytes) {
    if (!fits_as_file_name(name) || bytes.empty()) return false;
    return Files::write_atomic(
        folder / name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool FolderExportWriter::add(const std::string& name, std::vector<std::uint8_t> bytes) {
    return write_export_file(_folder, name, bytes);
}

void FolderExportWriter::discard() {
    Files::remove_tree(_folder);
}

// --- ZIP --------------------------------------------------------------------------------------

std::unique_ptr<ZipExportWriter> ZipExportWriter::create(const std::filesystem::path& base,
                                                         int* error) {
    int last = ZIP_ER_EXISTS;
    for (int n = 1; n <= MAX_NAME_TRIES; ++n) {
        const std::filesystem::path file = working_name(base, n, ".zip");
        // The working name is claimed first, so two exports never share it; the library then
        // writes into the empty file.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            last = ZIP_ER_OPEN;
            break;
        }
        ::close(fd);
        // Built in memory and written through Files when closed, so it reaches its file as
        // every other save does: the library writing the file itself would leave a temporary
        // file of its own naming, which no start-up sweep knows, when killed meanwhile.
        zip_error_t zerror;
        zip_error_init(&zerror);
        zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &zerror);
        zip* archive = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &zerror) : nullptr;
        if (archive) {
            // The archive owns the source now; kept past zip_close, which frees it, to read
            // the finished archive back.
            zip_source_keep(memory);
            zip_error_fini(&zerror);
            return std::unique_ptr<ZipExportWriter>(
                new ZipExportWriter(archive, memory, base, file));
        }
        if (memory) zip_source_free(memory);
        last = zip_error_code_zip(&zerror);
        zip_error_fini(&zerror);
        std::error_code ec;
        std::filesystem::remove(file, ec);
        break;
    }
    if (error) *error = last;
    return nullptr;
}

ZipExportWriter::~ZipExportWriter() {
    if (_archive) discard();
}

bool ZipExportWriter::add(const std::string& name, std::vector<std::uint8_t> bytes) {
    if (!_archive || !fits_as_file_name(name) || bytes.empty()) return false;
    _held.push_back(std::move(bytes));
    const auto& kept = _held.back();
    zip_source_t* source = zip_source_buffer(_archive, kept.data(), kept.size(), 0);
    if (!source) {
        _held.pop_back();
        return false;
    }
    const zip_int64_t index = zip_file_add(_archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        _held.pop_back();
        return false;
    }
    // Dated by the game's clock, as the export's name is.
    zip_file_set_mtime(_archive, zip_uint64_t(index), time_t(TimeSource::current().unix_seconds()),
                       0);
    return true;
}

bool ZipExportWriter::close() {
    if (!_archive) return false;
    if (zip_close(_archive) != 0) {
        discard();
        return false;
    }
    _archive = nullptr;
    _held.clear();
    const std::optional<std::string> bytes = read_all(_memory);
    zip_source_free(_memory);
    _memory = nullptr;
    if (!bytes || bytes->empty() || !Files::write_atomic(_file, *bytes)) {
        discard();
        return false;
    }
    std::optional<std::filesystem::path> named = give_export_name(_file, _base, ".zip");
    if (!named) {
        discard();
        return false;
    }
    _file = std::move(*named);
    return true;
}

void ZipExportWriter::discard() {
    if (_archive) zip_discard(_archive);
    _archive = nullptr;
    if (_memory) zip_source_free(_memory);
    _memory = nullptr;
    _held.clear();
    std::error_code ec;
    std::filesystem::remove(_file, ec);
}

std::unique_ptr<ExportWriter> make_export_writer(const std::filesystem::path& base, bool zipped,
                                                 int* error) {
    if (zipped) return ZipExportWriter::create(base, error);
    return FolderExportWriter::create(base, error);
}

}  // namespace pt
