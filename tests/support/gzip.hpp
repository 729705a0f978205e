#pragma once

#include <string>

namespace pt::testing {

// A gzip stream made by zlib itself: the game only reads this framing (old codes), so tests
// need their own writer for it.
std::string gzip(const std::string& bytes);

}  // namespace pt::testing
