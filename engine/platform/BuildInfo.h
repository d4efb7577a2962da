#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Facts about this build of the program.
namespace BuildInfo {

// The development-build flag (--dev): lets testers reach adverts and missions without the
// advertising SDK's cooperation. Off unless set.
bool IsDevelopmentBuild();
void SetDevelopmentBuild(bool on);

// The store or portal a build is made for. Only a few buttons differ: the Amazon store build
// hides the objects marked for it and swaps a few pictures, a web-portal build hides the objects
// marked for the web. Everything else is the same program.
enum class Variant {
    Phone,        // the Android phone build; the default
    AmazonStore,  // the Android build for Amazon's store
    WebPortal,    // a build that runs inside a web portal's page
};
// The variant the build was configured for (CMake's VANTRY_STORE_VARIANT; web builds default
// to WebPortal, others to Phone).
Variant ConfiguredVariant();
// The variant in force: the configured one unless a test or tool set another.
Variant BuildVariant();
void SetBuildVariant(Variant variant);
// "Phone", "AmazonStore", "WebPortal": the names the build option takes.
std::string_view VariantName(Variant variant);
// The variant of that name, or nothing for any other text.
std::optional<Variant> ParseVariant(std::string_view name);

// Whether the program can end itself: a desktop build can; a build running in a web page
// cannot (the page is closed by the browser), so it offers no Quit. Neither does the web-portal
// variant, wherever it runs.
bool CanQuit();

// Reverse-domain name of the application, as stores and share links use it.
std::string_view ApplicationIdentifier();
// The project version from CMake, e.g. "0.1.0".
std::string_view Version();

}  // namespace BuildInfo
}  // namespace engine
