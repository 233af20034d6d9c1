#pragma once

namespace GamePlay {

// Registers the effect and animation helpers with their template fields: SingleVFXController (ps),
// DoubleVFXController (ps1, ps2), TripleVFXController (ps1..ps3), SkeletonGraphicController
// (characterUI), SkeletonAnimatorController (myAnim, skeletonAnim), AutoFading (mySp, time),
// AutoMovingAnchorPosEffect (myRect, beginPos, endPos, duration) and AutoMovingEffect (beginPos,
// endPos, duration). Safe to call more than once.
void RegisterEffectComponents();

}  // namespace GamePlay
