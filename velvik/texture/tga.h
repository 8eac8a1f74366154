// The TGA reader: uncompressed (type 2) and run-length-encoded (type 10) true-colour images
// of 24 or 32 bits, decoded into R, G, B(, A) bytes ready for glTexImage2D.
#pragma once

#include <cstdint>
#include <cstdio>

#include "velvik/types.h"

namespace velvik {

// One decoded image and the OpenGL texture made from it.
struct TGATexture {
  std::uint8_t* ImageData;  // Width x Height pixels of Bpp/8 bytes, no gaps between rows;
                            // allocated with std::calloc, released with std::free
  std::uint32_t Bpp;        // 24 or 32
  std::uint32_t Width;
  std::uint32_t Height;
  std::uint32_t TexID;      // the OpenGL texture name; the reader never touches it
  std::uint32_t Typ;        // GL_RGB (24 bits) or GL_RGBA (32 bits)
};

// The first 12 bytes of the file.
struct TTGAHeader {
  Array<std::uint8_t, 0, 11> Header;
};

// The 6-byte info header (file bytes 12 to 17) and the sizes derived from it.
struct TTGA {
  Array<std::uint8_t, 0, 5> Header;
  std::uint32_t BytesPerPixel;
  std::uint32_t ImageSize;
  std::uint32_t Typ;
  std::uint32_t Heigh;
  std::uint32_t Width;
  std::uint32_t Bpp;
};

// The only headers accepted: uncompressed and run-length-encoded true-colour.
inline constexpr Array<std::uint8_t, 0, 11> UTGACompare{{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr Array<std::uint8_t, 0, 11> CTGACompare{{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

// The largest image buffer the reader allocates (it must fit a signed 32-bit size);
// larger images are refused with "Could not allocate memory for image".
inline constexpr std::uint64_t TGA_MAX_IMAGE_SIZE = 0x7FFFFFFF;

// State of the load in progress; loads run one at a time.
inline std::FILE* FTGA = nullptr;  // open only during a load
inline TTGAHeader TGAHeader{};
inline TTGA TGA{};

// Decodes `FileName` into `Texture`. True when ImageData, Bpp, Width, Height and Typ hold
// the image (the caller then owns ImageData). False after a failure that has been shown
// in one message box; ImageData then holds no buffer released by the load.
bool LoadTGA(TGATexture& Texture, const char* FileName);

// The decoders, called by LoadTGA with FTGA positioned after the 12-byte header. On true
// they have closed FTGA; on false they leave it open for LoadTGA to close.
bool LoadUncompressedTGA(TGATexture& Texture, const char* FileName);
bool LoadCompressedTGA(TGATexture& Texture, const char* FileName);

}  // namespace velvik
