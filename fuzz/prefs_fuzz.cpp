// The settings file's text as the store reads it. Whatever it keeps must write back (without
// exhausting the stack) and read again as the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/PrefsText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::PrefsText read = engine::ReadPrefsText(text);
    const std::string written = engine::WritePrefsText(read.values);
    const engine::PrefsText again = engine::ReadPrefsText(written);
    if (again.verdict != engine::PrefsText::Verdict::Settings) std::abort();
    // Bytes that are not UTF-8 are replaced on writing; other values come back the same.
    if (engine::WritePrefsText(again.values) != written) std::abort();
    return 0;
}
