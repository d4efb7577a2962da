#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vantry {

// The bytes of the save file: a fixed header, then the record list tree as CBOR.
//
//   offset  size  content
//        0     8  magic tag "VNTRYSAV"
//        8     4  format version, unsigned, little-endian
//       12     4  payload length in bytes, unsigned, little-endian
//       16     4  CRC-32 of the payload (the IEEE polynomial of zlib and PNG), little-endian
//       20     n  payload: CBOR of the tree
//
// The checksum catches any damage to the payload; the length catches truncation and trailing
// bytes; the header fields catch damage to themselves, so every flipped bit is noticed.
namespace SaveFileFormat {

inline constexpr std::string_view kMagic = "VNTRYSAV";
inline constexpr std::uint32_t kFormatVersion = 1;
inline constexpr std::size_t kHeaderSize = 20;

std::string Write(const nlohmann::ordered_json& tree);
// The tree of a file's bytes; throws SaveFileError saying what is wrong with them.
nlohmann::ordered_json Read(std::string_view bytes);
// The tree of a payload alone (CBOR, at most 32 levels deep); throws SaveFileError.
nlohmann::ordered_json ReadPayload(std::string_view payload);

std::uint32_t Crc32(std::string_view bytes);

}  // namespace SaveFileFormat

}  // namespace vantry
