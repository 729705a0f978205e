/*
 * Folds a JSON value of any depth into one 64-bit number without keeping anything between calls.
 * hash_value recurses through lists and maps, sends texts and binary data through hash_bytes, and
 * finishes each branch with mix. item_signature then joins in the chest flag and hands the bits
 * back as a signed number.
 */
#include "game/figure/item_signature.hpp"

#include <bit>
#include <cstring>
#include <string>

namespace pt {

namespace {

// Each step can be undone (odd multipliers, xor-shifts, wrapping unsigned sums), so two different
// inputs never share an output.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::uint64_t hash_bytes(const void* data, std::size_t size, std::uint64_t seed) {
    // FNV-1a, finished by mix so short texts spread over all bits.
    std::uint64_t h = 0xcbf29ce484222325ull ^ seed;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return mix(h);
}

std::uint64_t hash_text(const std::string& s, std::uint64_t seed) {
    return hash_bytes(s.data(), s.size(), seed);
}

// The type tag enters every branch, so the integer 1 and the real 1.0 hash differently.
std::uint64_t hash_value(const Json& v) {
    const auto tag = static_cast<std::uint64_t>(v.type());
    switch (v.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return mix(tag);
        case Json::value_t::boolean:
            return mix(tag * 31 + (v.get<bool>() ? 1 : 0));
        case Json::value_t::number_integer:
            return mix(tag ^ std::bit_cast<std::uint64_t>(v.get<std::int64_t>()));
        case Json::value_t::number_unsigned:
            return mix(tag ^ v.get<std::uint64_t>());
        case Json::value_t::number_float:
            return mix(tag ^ std::bit_cast<std::uint64_t>(v.get<double>()));
        case Json::value_t::string:
            return hash_text(v.get_ref<const std::string&>(), tag);
        case Json::value_t::binary:
            return hash_bytes(v.get_binary().data(), v.get_binary().size(), tag);
        case Json::value_t::array: {
            std::uint64_t h = mix(tag + v.size());
            // Each element is folded into the running hash, so order counts here, unlike in an
            // object.
            for (const Json& e : v) h = mix(h ^ hash_value(e));
            return h;
        }
        case Json::value_t::object: {
            // A sum of member hashes: the same members in any order hash alike.
            std::uint64_t h = mix(tag + v.size());
            // Key and value are mixed as a pair before the sum, which ties them together: {a:1,
            // b:2} and {a:2, b:1} add different terms.
            for (auto it = v.begin(); it != v.end(); ++it)
                h += mix(hash_text(it.key(), 0x51) ^ (hash_value(it.value()) * 3));
            return mix(h);
        }
    }
    return 0;
}

}  // namespace

// The result may be negative, as bit_cast keeps all 64 bits unchanged.
std::int64_t item_signature(const Json& item, bool chest_flag) {
    return std::bit_cast<std::int64_t>(mix(hash_value(item) ^ (chest_flag ? 0x5bd1e995ull : 0)));
}

}  // namespace pt
