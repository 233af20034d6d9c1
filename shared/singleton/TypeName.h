#pragma once
#include <string>
#include <typeinfo>

// Readable names of C++ types, for the objects the singleton bases create and name after their type.
class TypeName final {
public:
    TypeName() = delete;

    // The full name with namespaces, e.g. "CoreSound::SoundManager".
    template <class T>
    static std::string Full() {
        return Demangle(typeid(T).name());
    }
    // The name without its namespaces, e.g. "SoundManager".
    template <class T>
    static std::string Short() {
        return WithoutNamespace(Full<T>());
    }

    static std::string Demangle(const char* mangled);
    // Drops every leading "ns::" outside template arguments.
    static std::string WithoutNamespace(const std::string& fullName);
};
