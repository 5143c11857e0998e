#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

namespace platform {

namespace detail {
std::string DemangledName(const std::type_info& type);
}

// A readable, stable name of a C++ type for log lines and messages: the demangled name as the compiler
// spells it ("TorvelSDK::AdSdk", "int", "float const&"), with std::string itself shown as "std::string"
// rather than its library spelling. References and const are kept: they are part of a signature.
template <class T>
std::string TypeName() {
    using Bare = std::remove_cvref_t<T>;
    std::string name = std::is_same_v<Bare, std::string> ? "std::string" : detail::DemangledName(typeid(Bare));
    if constexpr (std::is_const_v<std::remove_reference_t<T>>) name += " const";
    if constexpr (std::is_lvalue_reference_v<T>) name += "&";
    if constexpr (std::is_rvalue_reference_v<T>) name += "&&";
    return name;
}

}  // namespace platform
