#include "velvik/texture/tga.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "velvik/platform/win32.h"

namespace velvik {
namespace {

void ShowError(const char* text, const char* caption = "ERROR") { MessageBoxA(0, text, caption, 0); }

// Releases a buffer of the load and forgets it, so nothing points at released memory.
void Release(std::uint8_t*& buffer) {
  std::free(buffer);
  buffer = nullptr;
}

// A read that fails for any reason (end of file or an error the system reports) is short.
bool ReadBytes(void* to, std::size_t count) { return std::fread(to, 1, count, FTGA) == count; }

void CloseTGA() {
  if (FTGA) {
    std::fclose(FTGA);
    FTGA = nullptr;
  }
}

// Exchanges red and blue of `count` pixels of `bytesPerPixel` bytes.
void SwapRedBlue(std::uint8_t* pixels, std::size_t count, std::uint32_t bytesPerPixel) {
  for (std::size_t i = 0; i < count; ++i, pixels += bytesPerPixel) std::swap(pixels[0], pixels[2]);
}

// The steps both decoders begin with: the info header, its checks, the image buffer.
bool ReadInfoHeader(TGATexture& Texture) {
  if (!ReadBytes(&TGA.Header[0], 6)) {
    ShowError("Could not read info header");
    return false;
  }
  Texture.Width = TGA.Header[0] + 256u * TGA.Header[1];
  Texture.Height = TGA.Header[2] + 256u * TGA.Header[3];
  Texture.Bpp = TGA.Header[4];
  TGA.Width = Texture.Width;
  TGA.Heigh = Texture.Height;
  TGA.Bpp = Texture.Bpp;
  if (Texture.Width == 0 || Texture.Height == 0 || (Texture.Bpp != 24 && Texture.Bpp != 32)) {
    ShowError("Invalid texture information");
    return false;
  }
  Texture.Typ = Texture.Bpp == 24 ? GL_RGB : GL_RGBA;
  TGA.BytesPerPixel = TGA.Bpp / 8;
  // Up to 65535 x 65535 x 4 bytes: computed wide, so it cannot wrap.
  const std::uint64_t size = std::uint64_t{TGA.Heigh} * TGA.Width * TGA.BytesPerPixel;
  if (size > TGA_MAX_IMAGE_SIZE) {
    TGA.ImageSize = 0;
    ShowError("Could not allocate memory for image");
    return false;
  }
  TGA.ImageSize = static_cast<std::uint32_t>(size);
  auto* buffer = static_cast<std::uint8_t*>(std::calloc(TGA.ImageSize, 1));
  if (!buffer) {
    ShowError("Could not allocate memory for image");
    return false;
  }
  Texture.ImageData = buffer;
  return true;
}

}  // namespace

bool LoadTGA(TGATexture& Texture, const char* FileName) {
  CloseTGA();
  FTGA = OpenWindowsFile(FileName, "rb");
  if (!FTGA) {
    ShowError("Could not open texture file");
    return false;
  }
  std::setvbuf(FTGA, nullptr, _IOFBF, 1 << 16);
  if (!ReadBytes(&TGAHeader.Header[0], 12)) {
    ShowError("Could not read file header");
    CloseTGA();
    return false;
  }
  const bool uncompressed = std::equal(TGAHeader.Header.begin(), TGAHeader.Header.end(), UTGACompare.begin());
  const bool compressed = std::equal(TGAHeader.Header.begin(), TGAHeader.Header.end(), CTGACompare.begin());
  if (!uncompressed && !compressed) {
    ShowError("TGA file be type 2 or type 10", "Invalid Image");
    CloseTGA();
    return false;
  }
  const bool loaded = uncompressed ? LoadUncompressedTGA(Texture, FileName) : LoadCompressedTGA(Texture, FileName);
  if (!loaded) CloseTGA();
  return loaded;
}

bool LoadUncompressedTGA(TGATexture& Texture, const char*) {
  if (!ReadInfoHeader(Texture)) return false;
  if (!ReadBytes(Texture.ImageData, TGA.ImageSize)) {
    ShowError("Could not read image data");
    Release(Texture.ImageData);
    return false;
  }
  SwapRedBlue(Texture.ImageData, std::size_t{TGA.Width} * TGA.Heigh, TGA.BytesPerPixel);
  CloseTGA();
  return true;
}

bool LoadCompressedTGA(TGATexture& Texture, const char*) {
  if (!ReadInfoHeader(Texture)) return false;
  const std::uint32_t bpp = TGA.BytesPerPixel;
  const std::size_t PixelCount = std::size_t{TGA.Heigh} * TGA.Width;
  std::size_t CurrentPixel = 0;
  std::uint8_t* CurrentByte = Texture.ImageData;

  auto* ColorBuffer = static_cast<std::uint8_t*>(std::calloc(bpp, 1));
  if (!ColorBuffer) {
    ShowError("Could not allocate memory for color buffer");
    Release(Texture.ImageData);
    return false;
  }
  auto fail = [&](const char* text) {
    ShowError(text);
    Release(Texture.ImageData);
    Release(ColorBuffer);
    return false;
  };

  while (CurrentPixel < PixelCount) {
    const int ChunkHeader = std::getc(FTGA);
    if (ChunkHeader == EOF) return fail("Could not read RLE header");
    const std::size_t remaining = PixelCount - CurrentPixel;
    if (ChunkHeader < 128) {
      // Raw packet: the pixels that fit are read straight into the image; a pixel beyond
      // the image is still read before it is refused, so a file ending there is short.
      const std::size_t count = std::size_t(ChunkHeader) + 1;
      const std::size_t fit = std::min(count, remaining);
      if (!ReadBytes(CurrentByte, fit * bpp)) return fail("Could not read image data");
      SwapRedBlue(CurrentByte, fit, bpp);
      CurrentByte += fit * bpp;
      CurrentPixel += fit;
      if (count > fit) {
        if (!ReadBytes(ColorBuffer, bpp)) return fail("Could not read image data");
        return fail("Too many pixels read");
      }
    } else {
      // Run packet: one value for ChunkHeader - 127 pixels.
      if (!ReadBytes(ColorBuffer, bpp)) return fail("Could not read from file");
      const std::size_t count = std::size_t(ChunkHeader) - 127;
      if (count > remaining) return fail("Too many pixels read");
      for (std::size_t i = 0; i < count; ++i, CurrentByte += bpp) {
        CurrentByte[0] = ColorBuffer[2];
        CurrentByte[1] = ColorBuffer[1];
        CurrentByte[2] = ColorBuffer[0];
        if (bpp == 4) CurrentByte[3] = ColorBuffer[3];
      }
      CurrentPixel += count;
    }
  }
  Release(ColorBuffer);
  CloseTGA();
  return true;
}

}  // namespace velvik
