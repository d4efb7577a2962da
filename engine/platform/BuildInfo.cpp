/*
 * Answers questions about the running build from values fixed at compile time plus two settings
 * that can change while the program runs. Each setting lives in a function-local static, so it is
 * ready on first use whatever order other globals are constructed in. Outside the browser, CanQuit
 * follows the variant in force, so SetBuildVariant changes its answer too.
 */
#include "engine/platform/BuildInfo.h"

#ifndef VANTRY_VERSION
#error "the build passes the project version as VANTRY_VERSION"
#endif
#ifndef VANTRY_STORE_VARIANT
#error "the build passes its store variant as VANTRY_STORE_VARIANT (Phone, AmazonStore, WebPortal)"
#endif

namespace engine {
namespace {

bool& DevelopmentFlag() {
    static bool on = false;
    return on;
}

BuildInfo::Variant& VariantSetting() {
    static BuildInfo::Variant variant = BuildInfo::ConfiguredVariant();
    return variant;
}

}  // namespace

BuildInfo::Variant BuildInfo::ConfiguredVariant() {
    // The macro's text is pasted in as an enumerator's name, so a build option that matches none
    // of them fails to compile.
    return Variant::VANTRY_STORE_VARIANT;
}

std::string_view BuildInfo::VariantName(Variant variant) {
    switch (variant) {
        case Variant::Phone:
            return "Phone";
        case Variant::AmazonStore:
            return "AmazonStore";
        case Variant::WebPortal:
            return "WebPortal";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    // ParseVariant never compares with it, so the text "?" parses to nothing.
    return "?";
}

std::optional<BuildInfo::Variant> BuildInfo::ParseVariant(std::string_view name) {
    for (Variant v : {Variant::Phone, Variant::AmazonStore, Variant::WebPortal}) {
        if (VariantName(v) == name) return v;
    }
    return std::nullopt;
}

BuildInfo::Variant BuildInfo::BuildVariant() {
    return VariantSetting();
}

void BuildInfo::SetBuildVariant(Variant variant) {
    VariantSetting() = variant;
}

bool BuildInfo::IsDevelopmentBuild() {
    return DevelopmentFlag();
}

void BuildInfo::SetDevelopmentBuild(bool on) {
    DevelopmentFlag() = on;
}

bool BuildInfo::CanQuit() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    // The web portal's build seen on the desktop shows what the portal's players see.
    return BuildVariant() != Variant::WebPortal;
#endif
}

std::string_view BuildInfo::ApplicationIdentifier() {
    return "org.vantry.game";
}

std::string_view BuildInfo::Version() {
    return VANTRY_VERSION;
}

}  // namespace engine
