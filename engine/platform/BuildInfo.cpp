#include "engine/platform/BuildInfo.h"

#ifndef VANTRY_VERSION
#error "the build passes the project version as VANTRY_VERSION"
#endif

namespace engine {
namespace {

bool& DevelopmentFlag() {
    static bool on = false;
    return on;
}

}  // namespace

bool BuildInfo::IsDevelopmentBuild() {
    return DevelopmentFlag();
}

void BuildInfo::SetDevelopmentBuild(bool on) {
    DevelopmentFlag() = on;
}

std::string_view BuildInfo::ApplicationIdentifier() {
    return "org.vantry.game";
}

std::string_view BuildInfo::Version() {
    return VANTRY_VERSION;
}

}  // namespace engine
