#pragma once

#include <filesystem>
#include <optional>

namespace eng {

// Length in seconds of a sound file, read from its headers without decoding it: RIFF WAVE
// (PCM or float, from the data chunk and the byte rate) and Ogg Vorbis or Opus (from the
// last page's granule position).
std::optional<float> readClipLength(const std::filesystem::path& file);

}  // namespace eng
