#pragma once

namespace CoreUI {

// Registers the nail shop's and the collection's behaviours with their template fields.
void RegisterNailShopComponents();
// Binds the nail shop to its spawn slot (UIManager::nailShopScr, Init).
void BindNailShopSlot();

}  // namespace CoreUI
