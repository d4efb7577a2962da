#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-decoding of URI-escaped text: every "%XX" (two hex digits, either case) becomes the
// byte it names. A '%' not followed by two hex digits stays as it is, and '+' stays a '+' (it
// means a space only in form data, which this is not).
std::string UriUnescape(std::string_view text);

}  // namespace engine
