#pragma once

#include <string>
#include <string_view>

namespace engine {

// The code points of UTF-8 text. A malformed sequence becomes U+FFFD and decoding goes on
// after its first byte.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
