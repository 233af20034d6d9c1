#pragma once

namespace Pinaveli {

// A small scene drawn through the engine, shown until the game's own scenes take over the start:
// a pastel backdrop, a row of nails, one of them bobbing on a tween, and a masked stripe pattern.
void BuildSampleScene();

}  // namespace Pinaveli
