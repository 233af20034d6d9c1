#pragma once

// Registers the rating prompt with its template fields.
void RegisterRatingComponents();
// Binds the rating prompt to its spawn slot (UIManager::rateView, Show).
void BindRatingSlot();
