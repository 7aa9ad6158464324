#pragma once
// A PNG of an RGB picture, written without a compression library: the image data goes in
// stored (uncompressed) deflate blocks, which every PNG reader accepts. Charts are small,
// so the size does not matter and the tool needs nothing beyond the standard library.
#include <cstdint>
#include <string>
#include <vector>

namespace bot {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // rows top first

  Image(int w, int h, Rgb fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  // Clipped to the picture.
  void Fill(int x, int y, int w, int h, Rgb colour);
};

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size);

// The bytes of the PNG file.
std::string EncodePng(const Image& image);

}  // namespace bot
