#pragma once

namespace GamePlay {

// Registers the filing station's behaviour for templates.
void RegisterFilingComponents();

}  // namespace GamePlay
