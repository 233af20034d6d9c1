/*
 * Turns request kinds and whole requests into text, the request's output going through the kind's,
 * which takes its word from NameOf.
 */
#include "core/data/CustomerRequestType.h"

#include <ostream>

#include "core/data/CustomerRequestData.h"

namespace GamePlay {

const char* NameOf(CustomerRequestType type) {
    // With no default case, compilers can warn about an unnamed kind.
    switch (type) {
        case CustomerRequestType::None: return "None";
        case CustomerRequestType::Shape: return "Shape";
        case CustomerRequestType::Color: return "Color";
        case CustomerRequestType::Stencil: return "Stencil";
        case CustomerRequestType::Accessory: return "Accessory";
        case CustomerRequestType::Marble: return "Marble";
    }
    return nullptr;
}

std::ostream& operator<<(std::ostream& out, CustomerRequestType type) {
    if (const char* name = NameOf(type)) return out << name;
    // Without the cast this operator would call itself; 9 prints as "CustomerRequestType(9)".
    return out << "CustomerRequestType(" << static_cast<std::int32_t>(type) << ")";
}

std::ostream& operator<<(std::ostream& out, const CustomerRequestData& request) {
    // The id is always written, so {None, -1} gives "None -1".
    return out << request.type << " " << request.id;
}

}  // namespace GamePlay
