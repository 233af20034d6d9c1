/*
 * Turns the compiler's type names into readable ones and can cut them down to the part after the
 * last outer namespace.
 */
#include "shared/singleton/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

std::string TypeName::Demangle(const char* mangled) {
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status == 0 && readable) return readable.get();
#endif
    // MSVC's names are readable already, apart from the "class " / "struct " tag.
    std::string name = mangled;
    for (const char* tag : {"class ", "struct "})
        if (name.rfind(tag, 0) == 0) return name.substr(std::char_traits<char>::length(tag));
    return name;
}

std::string TypeName::WithoutNamespace(const std::string& fullName) {
    // Counts open angle brackets, so a "::" within template arguments is passed over:
    // "A::Box<B::C>" gives "Box<B::C>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return fullName.substr(start);
}
