/*
 * Keeps the table that turns object ids into pointers, so a Ref can notice that its object is
 * gone. Construction takes a slot, destruction frees it and raises its generation, and Find
 * compares generations.
 */
#include "engine/object/Object.h"

#include <vector>

namespace Engine {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // index 0 is never handed out
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};

Registry& TheRegistry() {
    // Never freed: objects may be torn down by static destructors at exit.
    static Registry* registry = new Registry();
    return *registry;
}
}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    std::uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    objectId = {index, r.slots[index].generation};
    ++r.live;
}

// An object with id {5, 1} leaves slot 5 at generation 2, so a kept {5, 1} no longer matches, even
// after the slot is reused.
Object::~Object() {
    Registry& r = TheRegistry();
    Slot& slot = r.slots[objectId.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;  // 0 means "no object"
    r.freeList.push_back(objectId.index);
    --r.live;
}

// The default id {0, 0} gives null too, since slot 0 stays at generation 1.
Object* Object::Find(ObjectId id) {
    const Registry& r = TheRegistry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace Engine
