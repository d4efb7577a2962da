#pragma once

#include <string>
#include <typeinfo>

namespace vantry {

namespace detail {
std::string Demangle(const char* mangled);
}

// The class name of T without its namespaces ("GameData" for Quillmarsh::Data::GameData).
template <class T>
std::string PlainTypeName() {
    std::string full = detail::Demangle(typeid(T).name());
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace vantry
