/*
 * Holds the drawable size that applies until Set replaces it.
 */
#include "engine/base/Screen.h"

namespace Engine {
int Screen::width = 1080;
int Screen::height = 1920;
}  // namespace Engine
