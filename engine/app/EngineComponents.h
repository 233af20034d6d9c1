#pragma once

namespace Engine {

// Registers every engine component that templates may name, with its template fields. Pictures are
// named by resource path (see SpriteStore). Safe to call more than once.
void RegisterEngineComponents();

}  // namespace Engine
