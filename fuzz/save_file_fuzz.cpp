// The save file's bytes as the game reads them: the envelope, then the record list. Anything
// but a SaveFileError escaping, a crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/SaveFileError.h"
#include "data/SaveFileFormat.h"
#include "data/SaveRecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        vantry::SaveRecordCodec::Decode(vantry::SaveFileFormat::Read(bytes));
    } catch (const vantry::SaveFileError&) {
    }
    return 0;
}
