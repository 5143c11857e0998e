/*
 * Gives the readable name of a type, falling back to the raw typeid name when demangling is
 * unavailable or fails.
 */
#include "platform/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace platform::detail {

std::string DemangledName(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    // The demangler allocates with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace platform::detail
