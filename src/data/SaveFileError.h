#pragma once

#include <stdexcept>

namespace vantry {

// The save file's content is damaged or is no save file of ours: bad header, checksum, encoding,
// record type or field. The message says what and where, for the log.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vantry
