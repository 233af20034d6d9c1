#pragma once
#include <filesystem>
#include <string>

namespace Artgen {

// Synthesises every sound clip the game plays and writes them as 16-bit PCM WAV files at 44.1 kHz
// into resourcesRoot/Sounds/<name>.wav. The output is the same on every run. Returns false with a
// message naming the file when one cannot be written.
bool GenerateSounds(const std::filesystem::path& resourcesRoot, std::string& error);

}  // namespace Artgen
