#pragma once
#include <filesystem>
#include <string>

namespace Artgen {

// Synthesises every sound clip the game plays at 44.1 kHz mono and writes each into
// resourcesRoot/Sounds/ as <name>.ogg (Vorbis) or <name>.wav (16-bit PCM), whichever is smaller, removing
// the other one. The output is the same on every run. Returns false with a message naming the file when
// one cannot be written.
bool GenerateSounds(const std::filesystem::path& resourcesRoot, std::string& error);

}  // namespace Artgen
