#include "data/SaveFileFormat.h"

#include <array>
#include <vector>

#include <fmt/format.h>

#include "data/SaveFileError.h"

namespace {

using nlohmann::ordered_json;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

}  // namespace

std::uint32_t SaveFileFormat::Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes)
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string SaveFileFormat::Write(const ordered_json& tree) {
    const std::vector<std::uint8_t> cbor = ordered_json::to_cbor(tree);
    const std::string_view payload(reinterpret_cast<const char*>(cbor.data()), cbor.size());
    std::string out;
    out.reserve(kHeaderSize + payload.size());
    out.append(kMagic);
    PutU32(out, kFormatVersion);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, Crc32(payload));
    out.append(payload);
    return out;
}

ordered_json SaveFileFormat::Read(std::string_view bytes) {
    if (bytes.empty()) throw SaveFileError("the file is empty");
    if (bytes.size() < kHeaderSize) {
        throw SaveFileError(fmt::format("the file is cut short: {} bytes, not even a header of {}",
                                        bytes.size(), kHeaderSize));
    }
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        throw SaveFileError("the file is not a Vantry save file (wrong magic tag)");
    }
    const std::uint32_t version = GetU32(bytes, 8);
    if (version != kFormatVersion) {
        throw SaveFileError(
            fmt::format("the file has format version {}; this build reads version {}", version,
                        kFormatVersion));
    }
    const std::uint32_t length = GetU32(bytes, 12);
    const std::size_t held = bytes.size() - kHeaderSize;
    if (held < length) {
        throw SaveFileError(
            fmt::format("the file is cut short: {} of {} payload bytes", held, length));
    }
    if (held > length) {
        throw SaveFileError(fmt::format("the file has {} stray bytes after its {} payload bytes",
                                        held - length, length));
    }
    const std::string_view payload = bytes.substr(kHeaderSize);
    const std::uint32_t stored = GetU32(bytes, 16);
    const std::uint32_t actual = Crc32(payload);
    if (stored != actual) {
        throw SaveFileError(
            fmt::format("the file is damaged: checksum {:08x} does not match its content ({:08x})",
                        stored, actual));
    }
    try {
        return ordered_json::from_cbor(payload.begin(), payload.end());
    } catch (const ordered_json::exception& e) {
        throw SaveFileError(fmt::format("the content is not valid CBOR: {}", e.what()));
    }
}
