#pragma once

namespace CoreUI {

// The furniture shop's behaviours, for templates.
void RegisterFurnitureComponents();
// Binds the FurnitureShopScreen slot to the shop's Init(isNewDay).
void BindFurnitureShopSlot();

}  // namespace CoreUI
