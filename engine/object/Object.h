#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

// Identity of a live engine object. The generation changes when a slot is reused, so an id kept past
// its object's destruction never finds a newer object by accident.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool IsNone() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of everything a Ref can point at: game objects and their components.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return objectId; }
    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }

    // The live object behind an id, or null once it has been destroyed.
    static Object* Find(ObjectId id);
    // Number of live objects (leak checks in tests and the debug overlay).
    static std::size_t LiveCount();

protected:
    std::string objectName;

private:
    ObjectId objectId;
};

// A generation-checked handle: reads as null as soon as its object is destroyed. This is the only way
// the game keeps an object it does not own.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null handle converts from nullptr
    Ref(T* object) : targetId(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : targetId(other.id()) {}  // NOLINT: upcasts are free

    T* Get() const {
        if (targetId.IsNone()) return nullptr;
        return static_cast<T*>(Object::Find(targetId));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return targetId == other.targetId; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    ObjectId id() const { return targetId; }
    void Reset() { targetId = {}; }

private:
    ObjectId targetId;
};

}  // namespace Engine
