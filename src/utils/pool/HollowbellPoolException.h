#pragma once

#include <exception>
#include <string>

namespace vantry {

namespace Hollowbell {

// What the object pool raises, after writing the same message as an error log line.
class HollowbellPoolException : public std::exception {
public:
    HollowbellPoolException() = default;
    explicit HollowbellPoolException(std::string message) : message_(std::move(message)) {}
    // Keeping the cause is not a throw that was forgotten.
    HollowbellPoolException(std::string message, std::exception_ptr inner)
        : message_(std::move(message)),
          inner_(std::move(inner)) {}  // NOLINT(bugprone-throw-keyword-missing)

    const char* what() const noexcept override { return message_.c_str(); }
    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::string message_;
    std::exception_ptr inner_;
};

}  // namespace Hollowbell

}  // namespace vantry
