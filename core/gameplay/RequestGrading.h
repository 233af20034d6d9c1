#pragma once
#include "core/data/AccessoryData.h"
#include "core/data/CustomerRequestData.h"
#include "core/data/MarbleData.h"
#include "core/data/NailFullData.h"
#include "core/data/StencilData.h"

namespace GamePlay {

// The finished design as the grading reads it: only ids count, never colours, positions or strokes.
struct GradedDesign {
    NailFullData nailData;
    StencilData stencilData;
    AccessoryData accessoryData;
    MarbleData marbleData;
};

// Whether a design meets the customer's request, and what she pays for it. The sequencer stores the
// pay as pending when her last station ends, and the grading screen shows the same grade, so both
// read it here.
class RequestGrading {
public:
    static constexpr int CORRECT_BONUS = 320;
    static constexpr int WRONG_BONUS = 260;

    // A request with no id (or of type None) is always met. A colour request is met only by a normal
    // powder of that id, never by the glow powder that shares it; a decoration request only by that
    // decoration applied (a stencil request answered with marble has no stencil, id -1).
    static bool IsRequestMet(const CustomerRequestData& request, const GradedDesign& design);
    // 320 for a met request, 260 otherwise; a VIP pays double.
    static int BonusMoney(bool isRequestMet, bool isVip);
};

}  // namespace GamePlay
