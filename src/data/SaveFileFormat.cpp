/*
 * Turns the save tree into a header plus CBOR payload, and back. Write encodes the tree first,
 * because the header carries the payload's length and checksum. Read checks size, magic tag,
 * version, length and checksum in that order, and only then passes the payload to ReadPayload,
 * which builds the tree through DepthLimitedSax. Content that fails a check ends in a
 * SaveFileError whose text gives the reason.
 */
#include "data/SaveFileFormat.h"

#include <array>
#include <vector>

#include <fmt/format.h>

#include "data/SaveFileError.h"

namespace vantry {

namespace {

using nlohmann::ordered_json;

// Entry n is what byte n leaves after eight shift steps, lowest bit first, so Crc32 can handle a
// whole byte per lookup. For n = 128, seven plain shifts bring c down to 1, and the eighth step
// yields 0xEDB88320.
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
    // Shifting puts the lowest byte first whatever the host's byte order: 20 becomes 14 00 00 00
    // in hex.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// The caller must make sure that four bytes exist from `at` on; nothing is checked here.
std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended where
        // char is signed, and would set all the higher bits.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// Builds the tree like nlohmann's own reader, but refuses nesting deeper than a save file
// needs: the CBOR reader recurses once per level, so a crafted file could exhaust the stack.
class DepthLimitedSax {
public:
    static constexpr std::size_t kMaxDepth = 32;

    explicit DepthLimitedSax(ordered_json& root) : dom_(root, /*allow_exceptions=*/false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(ordered_json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(ordered_json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(ordered_json::number_float_t v, const std::string& s) {
        return dom_.number_float(v, s);
    }
    bool string(std::string& v) { return dom_.string(v); }
    bool binary(ordered_json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return Enter() && dom_.start_object(n); }
    bool key(std::string& v) { return dom_.key(v); }
    bool end_object() {
        // Gives the level back, so the count follows the containers open at once and siblings do
        // not add up.
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Enter() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    // Runs before dom_ sees the container: 32 open levels pass, and the 33rd is refused unbuilt.
    // Returning false stops the parse without a call to parse_error, so the reason is stored here.
    bool Enter() {
        if (++depth_ <= kMaxDepth) return true;
        error_ = fmt::format("it nests deeper than {} levels", kMaxDepth);
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<ordered_json> dom_;
    std::size_t depth_ = 0;
    std::string error_;
};

}  // namespace

std::uint32_t SaveFileFormat::Crc32(std::string_view bytes) {
    // Starting from all ones makes leading zero bytes count. With the final inversion, empty input
    // gives 0.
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
    // Must precede the GetU32 calls below, which read at fixed offsets up to byte 19, and the
    // subtraction that yields `held`.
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
    // A 120-byte file holds 100 payload bytes: a stored length of 150 means it was cut short, one
    // of 90 means 10 stray bytes.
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
    return ReadPayload(payload);
}

ordered_json SaveFileFormat::ReadPayload(std::string_view payload) {
    ordered_json tree;
    DepthLimitedSax sax(tree);
    bool parsed = false;
    try {
        parsed = ordered_json::sax_parse(payload.begin(), payload.end(), &sax,
                                         ordered_json::input_format_t::cbor);
    } catch (const ordered_json::exception& e) {
        throw SaveFileError(fmt::format("the content is not valid CBOR: {}", e.what()));
    }
    // The builder was created with exceptions off, so syntax errors and too deep nesting arrive as
    // a false result, with the reason kept in the handler.
    if (!parsed) {
        throw SaveFileError(fmt::format("the content is not valid CBOR: {}",
                                        sax.Error().empty() ? "unreadable" : sax.Error()));
    }
    return tree;
}

}  // namespace vantry
