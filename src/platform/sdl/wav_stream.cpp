/*
 * Parses a WAV header once, then streams the samples from the open file. Open walks the chunks up
 * to the data and leaves the stream at the first sample; Read hands out whole frames and counts
 * them against the chunk's size, and Rewind starts another pass.
 */
#include "platform/sdl/wav_stream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {
namespace {

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Each byte passes through uint8_t because a negative char would spread its sign over the high
// byte; 0x44 0xAC gives 0xAC44, 44100.
uint16_t U16(const char* p) { return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8); }
uint32_t U32(const char* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }

std::optional<SDL_AudioFormat> SampleFormat(uint16_t tag, uint16_t bits) {
  if (tag == kPcm && bits == 8) return AUDIO_U8;
  if (tag == kPcm && bits == 16) return AUDIO_S16LSB;
  if (tag == kPcm && bits == 32) return AUDIO_S32LSB;
  if (tag == kFloat && bits == 32) return AUDIO_F32LSB;
  return std::nullopt;
}

}  // namespace

std::optional<WavStream> WavStream::Open(const std::string& path) {
  WavStream wav;
  wav.in_.open(path, std::ios::binary);
  std::array<char, 12> riff{};
  if (!wav.in_.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  bool haveFormat = false;
  for (;;) {
    std::array<char, 8> chunk{};
    if (!wav.in_.read(chunk.data(), chunk.size())) return std::nullopt;
    const uint32_t size = U32(chunk.data() + 4);
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      std::array<char, 40> fmt{};
      if (size < 16 || size > fmt.size() || !wav.in_.read(fmt.data(), size)) return std::nullopt;
      uint16_t tag = U16(fmt.data());
      // An extensible header names the real format in the first two bytes of its sub-format.
      if (tag == kExtensible) tag = size >= 26 ? U16(fmt.data() + 24) : 0;
      const uint16_t channels = U16(fmt.data() + 2), bits = U16(fmt.data() + 14);
      const std::optional<SDL_AudioFormat> format = SampleFormat(tag, bits);
      if (!format || channels < 1 || channels > 8) return std::nullopt;
      wav.format_ = *format;
      wav.channels_ = channels;
      wav.rate_ = static_cast<int>(U32(fmt.data() + 4));
      // 16-bit stereo gives 4. The checks above rule out zero, which the remainders below divide
      // by.
      wav.frameBytes_ = channels * (bits / 8u);
      if (wav.rate_ < 1000 || wav.rate_ > 384000) return std::nullopt;
      if (size % 2) wav.in_.ignore(1);
      haveFormat = true;
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      if (!haveFormat) return std::nullopt;
      wav.dataStart_ = wav.in_.tellg();
      // A trailing partial frame is cut: 1003 bytes at 4 a frame become 1000.
      wav.dataBytes_ = size - size % wav.frameBytes_;
      return wav;
    } else {
      // Skipping past the end of the file makes the next header read fail, which ends the loop.
      wav.in_.ignore(static_cast<std::streamsize>(size) + size % 2);
    }
  }
}

size_t WavStream::Read(void* into, size_t bytes) {
  size_t want = std::min<size_t>(bytes, dataBytes_ - readBytes_);
  want -= want % frameBytes_;
  if (want == 0 || !in_) return 0;
  in_.read(static_cast<char*>(into), static_cast<std::streamsize>(want));
  size_t got = static_cast<size_t>(in_.gcount());
  // A file cut short leaves the stream failed, so later reads return 0 until Rewind.
  got -= got % frameBytes_;
  readBytes_ += static_cast<uint32_t>(got);
  return got;
}

bool WavStream::Rewind() {
  // Must come first: seekg does not move a stream whose fail bit is set.
  in_.clear();
  in_.seekg(dataStart_);
  readBytes_ = 0;
  return static_cast<bool>(in_);
}

}  // namespace platform
