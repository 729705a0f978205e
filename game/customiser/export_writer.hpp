#pragma once

// Where the pictures of one layer-sheet export go: a new folder of PNG files or one new ZIP
// file. Both are made under a hidden name beside their place and renamed to it when finished,
// so a kill mid-export never leaves a part of one under the export's name. Neither ever reuses
// an earlier export: the name gets "_2", "_3", ... until it is free.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_source;

namespace pt {

class ExportWriter {
public:
    virtual ~ExportWriter() = default;
    // Stores one file under `name`; false when it was not stored.
    virtual bool add(const std::string& name, std::vector<std::uint8_t> bytes) = 0;
    // Finishes the export and gives it its name; false when what was added did not reach the
    // disk whole (then nothing is left under the export's name).
    virtual bool close() = 0;
    // Removes the folder or ZIP with whatever it holds.
    virtual void discard() = 0;
    // The folder or ZIP file: its hidden working name until close() gave it its own.
    virtual const std::filesystem::path& path() const = 0;
};

// Longest file name the file systems we write to take, in bytes.
inline constexpr std::size_t EXPORT_NAME_MAX = 255;

class FolderExportWriter final : public ExportWriter {
public:
    // Makes a hidden working folder beside `base`; closing renames it to `base`, or `base`_2,
    // _3, ... None when that fails (`error` gets the system's error number).
    static std::unique_ptr<FolderExportWriter> create(const std::filesystem::path& base,
                                                      int* error = nullptr);
    bool add(const std::string& name, std::vector<std::uint8_t> bytes) override;
    bool close() override;
    void discard() override;
    const std::filesystem::path& path() const override { return _folder; }

private:
    FolderExportWriter(std::filesystem::path base, std::filesystem::path folder)
        : _base(std::move(base)), _folder(std::move(folder)) {}
    std::filesystem::path _base;
    std::filesystem::path _folder;
    bool _named = false;
};

class ZipExportWriter final : public ExportWriter {
public:
    // Creates a hidden working ZIP beside `base`; closing renames it to `base`.zip, or
    // `base`_2.zip, ... None when that fails (`error` gets the ZIP library's error number).
    static std::unique_ptr<ZipExportWriter> create(const std::filesystem::path& base,
                                                   int* error = nullptr);
    ~ZipExportWriter() override;
    bool add(const std::string& name, std::vector<std::uint8_t> bytes) override;
    bool close() override;
    void discard() override;
    const std::filesystem::path& path() const override { return _file; }

private:
    ZipExportWriter(zip* archive, zip_source* memory, std::filesystem::path base,
                    std::filesystem::path file)
        : _archive(archive), _memory(memory), _base(std::move(base)), _file(std::move(file)) {}
    zip* _archive;
    // The archive is built here and written to its file through Files when closed.
    zip_source* _memory;
    std::filesystem::path _base;
    std::filesystem::path _file;
    // The library reads entry data only when the archive is closed.
    std::deque<std::vector<std::uint8_t>> _held;
};

// Writes one file of a folder export atomically; false for a name no file system takes (empty,
// a path, longer than EXPORT_NAME_MAX) or a failed write.
bool write_export_file(const std::filesystem::path& folder, const std::string& name,
                       const std::vector<std::uint8_t>& bytes);

// Makes the writer of one export; tests put in writers that fail.
using ExportWriterFactory = std::function<std::unique_ptr<ExportWriter>(
    const std::filesystem::path& base, bool zipped, int* error)>;
std::unique_ptr<ExportWriter> make_export_writer(const std::filesystem::path& base, bool zipped,
                                                 int* error);

}  // namespace pt
