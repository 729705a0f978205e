// ArtBank on a bank file of fuzzed bytes: load, find every key, read every blob. A blob is the
// very bytes of the file at its place, and nothing past the end of the file is ever read.
#include "engine/resources/files.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/assets/art_bank.hpp"

#include <cstring>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pt;
    static const std::filesystem::path file = fuzz::scratch_folder() / "fuzz.bank";
    FUZZ_CHECK(Files::write_atomic(file, fuzz::as_text(data, size)));

    ArtBank bank;
    const ArtBank::LoadResult result = bank.load(file);
    FUZZ_CHECK(bank.loaded() == (result == ArtBank::LoadResult::Loaded));
    if (!bank.loaded()) {
        FUZZ_CHECK(bank.find("") == nullptr);
        return 0;
    }
    FUZZ_CHECK(bank.base() >= 8 && bank.base() <= size);

    std::set<std::string_view> seen;
    for (const std::string& key : bank.keys()) {
        FUZZ_CHECK(seen.insert(key).second);
        const ArtBank::Entry* entry = bank.find(key);
        FUZZ_CHECK(entry != nullptr);
        FUZZ_CHECK(bank.find("data:" + key) == entry);
        const auto blob = bank.read_blob(*entry);
        if (!blob) continue;
        FUZZ_CHECK(entry->offset && entry->length && blob->size() == *entry->length);
        FUZZ_CHECK(bank.base() + *entry->offset + *entry->length <= size);
        FUZZ_CHECK(blob->empty() || std::memcmp(blob->data(), data + bank.base() + *entry->offset,
                                                blob->size()) == 0);
    }
    return 0;
}
