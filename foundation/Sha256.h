// SHA-256, to tell a file's content again later without keeping it.
#pragma once

#include <string>
#include <string_view>

namespace tavrix {

// The SHA-256 digest of Bytes, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view Bytes);

}  // namespace tavrix
