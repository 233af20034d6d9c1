#pragma once

namespace CoreUI {

// Registers the coin counter and the coin burst for templates. Once per process, before the first
// template is read.
void RegisterRewardComponents();

}  // namespace CoreUI
