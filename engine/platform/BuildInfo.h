#pragma once

#include <string_view>

namespace engine {

// Facts about this build of the program.
namespace BuildInfo {

// The development-build flag (--dev): lets testers reach adverts and missions without the
// advertising SDK's cooperation. Off unless set.
bool IsDevelopmentBuild();
void SetDevelopmentBuild(bool on);

// Reverse-domain name of the application, as stores and share links use it.
std::string_view ApplicationIdentifier();
// The project version from CMake, e.g. "0.1.0".
std::string_view Version();

}  // namespace BuildInfo
}  // namespace engine
