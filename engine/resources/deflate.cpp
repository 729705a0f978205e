#include "engine/resources/deflate.hpp"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace pt {

namespace {

constexpr size_t CHUNK = size_t{64} << 10;

class InflateStream {
public:
    explicit InflateStream(DeflateFraming framing) {
        // 15 = the largest window; +16 asks for the gzip header and trailer instead of zlib's.
        const int window_bits = framing == DeflateFraming::Gzip ? 15 + 16 : 15;
        _ok = inflateInit2(&_z, window_bits) == Z_OK;
    }
    ~InflateStream() {
        if (_ok) inflateEnd(&_z);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    bool ok() const { return _ok; }
    z_stream& z() { return _z; }

private:
    z_stream _z{};
    bool _ok = false;
};

// Grows `out` to hold `wanted` bytes, reserving exactly rather than letting the string double.
void grow_to(std::string& out, size_t wanted) {
    if (wanted <= out.capacity()) {
        out.resize(wanted);
        return;
    }
    std::string bigger;
    bigger.reserve(wanted);
    bigger.append(out);
    bigger.resize(wanted);
    out.swap(bigger);
}

}  // namespace

std::optional<std::string> inflate_bytes(std::string_view compressed, DeflateFraming framing,
                                         size_t max_output) {
    InflateStream stream(framing);
    if (!stream.ok() || compressed.size() > UINT_MAX) return std::nullopt;
    z_stream& z = stream.z();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());

    std::string out;
    size_t produced = 0;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() == max_output) {
                // Full: one more byte of output, if there is any, means the stream is too big.
                unsigned char probe;
                z.next_out = &probe;
                z.avail_out = 1;
                const int status = inflate(&z, Z_NO_FLUSH);
                if (status == Z_STREAM_END && z.avail_out == 1) break;
                if (z.avail_out == 0 || status != Z_OK) return std::nullopt;
                continue;
            }
            grow_to(out, std::min(max_output, std::max(out.size() * 2, CHUNK)));
        }
        const size_t room = std::min<size_t>(out.size() - produced, UINT_MAX);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        z.avail_out = static_cast<uInt>(room);
        const int status = inflate(&z, Z_NO_FLUSH);
        produced += room - z.avail_out;
        if (status == Z_STREAM_END) break;
        // Z_BUF_ERROR with input left and room to spare cannot happen; without input it is
        // a truncated stream.
        if (status != Z_OK) return std::nullopt;
        if (z.avail_in == 0 && z.avail_out != 0) return std::nullopt;
    }
    if (z.avail_in != 0) return std::nullopt;  // bytes after the end of the stream
    out.resize(produced);
    return out;
}

std::string deflate_zlib(std::string_view bytes, int level) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    const int status = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                                 reinterpret_cast<const Bytef*>(bytes.data()),
                                 static_cast<uLong>(bytes.size()), std::clamp(level, 0, 9));
    if (status != Z_OK) return {};
    out.resize(size);
    return out;
}

}  // namespace pt
