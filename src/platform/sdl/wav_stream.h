#pragma once
// A PCM WAV file read a little at a time as it plays, so a long clip (a music loop) never sits
// in memory whole. Only plain integer or float PCM streams; anything else (ADPCM, say) is
// refused here and loads whole through SDL instead.
#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace platform {

class WavStream {
 public:
  // Null when the file cannot be read or is not plain PCM.
  static std::optional<WavStream> Open(const std::string& path);

  SDL_AudioFormat format() const { return format_; }
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  uint32_t frameBytes() const { return frameBytes_; }
  // Up to `bytes` bytes of samples (whole frames) from where the last read ended; fewer at
  // the end of the data, 0 after it (or on a read fault).
  size_t Read(void* into, size_t bytes);
  // Back to the first sample.
  bool Rewind();

 private:
  WavStream() = default;

  std::ifstream in_;
  SDL_AudioFormat format_ = AUDIO_S16LSB;
  int channels_ = 0, rate_ = 0;
  uint32_t frameBytes_ = 0;
  std::streamoff dataStart_ = 0;
  uint32_t dataBytes_ = 0, readBytes_ = 0;
};

}  // namespace platform
