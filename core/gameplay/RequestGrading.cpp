/*
 * Grades a design in two stateless steps: IsRequestMet picks the one part of the design that the
 * request type names and compares ids, then BonusMoney turns that answer into pay.
 */
#include "core/gameplay/RequestGrading.h"

#include "core/data/ColorDataSO.h"
#include "core/data/NailDataSO.h"

namespace GamePlay {
namespace {

// An id below 1, such as -1 for no stencil, never matches.
bool Applied(int designId, int requestId) { return designId >= 1 && designId == requestId; }

}  // namespace

bool RequestGrading::IsRequestMet(const CustomerRequestData& request, const GradedDesign& design) {
    if (request.id <= 0) return true;
    switch (request.type) {
        case CustomerRequestType::None: return true;
        case CustomerRequestType::Shape: return design.nailData.nailSO && design.nailData.nailSO->id == request.id;
        case CustomerRequestType::Color:
            return design.nailData.colorSO && !design.nailData.colorSO->isGlowColor &&
                   design.nailData.colorSO->id == request.id;
        case CustomerRequestType::Stencil: return Applied(design.stencilData.id, request.id);
        case CustomerRequestType::Accessory: return Applied(design.accessoryData.id, request.id);
        case CustomerRequestType::Marble: return Applied(design.marbleData.id, request.id);
    }
    // Reached only when type holds a value outside the cases above.
    return true;
}

int RequestGrading::BonusMoney(bool isRequestMet, bool isVip) {
    const int bonus = isRequestMet ? CORRECT_BONUS : WRONG_BONUS;
    // A VIP whose request was missed still pays 260 * 2 = 520.
    return isVip ? bonus * 2 : bonus;
}

}  // namespace GamePlay
