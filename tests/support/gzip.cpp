/*
 * Compresses a string in memory with zlib in a single deflate call.
 */
#include "tests/support/gzip.hpp"

#include <zlib.h>

#include <stdexcept>

namespace pt::testing {

std::string gzip(const std::string& bytes) {
    z_stream z{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its
    // own.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Thrown only after deflateEnd, so the stream's memory is already released.
    if (status != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    return out;
}

}  // namespace pt::testing
