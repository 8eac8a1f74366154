// Numbered tables of OpenGL 2D textures loaded from BMP and TGA files, and the switches of
// 2D texturing. Everything but GetBmpDepth and SwapRGB needs a current rendering context.
#pragma once

#include <cstdint>

#include "velvik/texture/tga.h"
#include "velvik/types.h"

namespace velvik {

inline constexpr std::int32_t MAX_BMP_TEXTURE = 500;
inline constexpr std::int32_t MAX_TGA_TEXTURE = 200;

// BMP slots: texture names, 0 until loaded.
inline Array<std::uint32_t, 0, MAX_BMP_TEXTURE> TextureID2{};
// TGA slots: after a load, TexID is the texture name and Bpp, Width, Height and Typ describe
// the image; the pixels have been released (ImageData is null).
inline Array<TGATexture, 0, MAX_TGA_TEXTURE> TextureTGA2{};

// Filters every load sets on its texture (GL_LINEAR initially). A minification filter with
// mipmaps makes the load build the mipmap chain.
inline std::int32_t GL_Min_Filter = 0x2601;
inline std::int32_t GL_Mag_Filter = 0x2601;

// Slot numbers outside the tables are ignored by loads and selects alike.

// Loads a 24- or 32-bit BMP file into slot Num (0..500). Never shows a message: a file that
// cannot serve gives the slot a fresh texture without an image.
void TextureLoadID(const char* BmpFile, std::int32_t Num);
// Binds BMP slot Num; does not enable texturing.
void TextureSelectID(std::int32_t Num);
// Loads a TGA file into slot Num (0..200). A missing file is skipped silently; a file that
// fails to decode shows the reader's message; either way the slot keeps its texture name.
void TextureLoadTGAID(const char* TGAFile, std::int32_t Num);
// Binds TGA slot Num; does not enable texturing.
void TextureTGASelectID(std::int32_t Num);

void TextureOn();
void TextureOff();

// The bits per pixel a BMP file records, 0 when the file is missing, not a BMP, an OS/2
// bitmap or too short for its headers.
std::int32_t GetBmpDepth(const char* BmpFile);
// Exchanges the first and third byte of each of Size 3-byte pixels, in place.
void SwapRGB(std::uint8_t* Data, std::int32_t Size);
// Builds the mipmap chain of the bound 2D texture: Format 24 from R, G, B pixels, 32 from
// B, G, R, A pixels; any other Format does nothing. Each row of Bits starts on a multiple
// of the current unpack alignment. Leaves the unpack state as it was.
void AddMipmapsTexture(std::int32_t Format, std::int32_t Width, std::int32_t Height, const void* Bits);

}  // namespace velvik
