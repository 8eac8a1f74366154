#include "velvik/texture/slots.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "velvik/platform/win32.h"

namespace velvik {
namespace {

bool IsMipmapFilter(std::int32_t filter) {
  return filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_NEAREST ||
         filter == GL_NEAREST_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR;
}

// Only a regular file (or a link to one) counts as a file of that name: a directory or a
// device is skipped like a missing file.
bool FileExists(const char* name) {
  if (!name) return false;
  const DWORD attributes = GetFileAttributesA(name);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void SetFilterAndWrap() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_Min_Filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_Mag_Filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// The unpack state for rows without gaps: every parameter at its initial value but the
// alignment, which is 1.
void GaplessUnpackState() {
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// Makes the unpack state read rows of `rowBytes` bytes with no gaps between them. True when
// the state had to change; the caller then restores it with glPopClientAttrib.
bool UnpackGaplessRows(std::uint64_t rowBytes) {
  GLint alignment = 4, rowLength = 0, skipRows = 0, skipPixels = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
  glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows);
  glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
  if (alignment > 0 && rowBytes % static_cast<std::uint64_t>(alignment) == 0 && rowLength == 0 &&
      skipRows == 0 && skipPixels == 0)
    return false;
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  GaplessUnpackState();
  return true;
}

}  // namespace

void TextureLoadID(const char* BmpFile, std::int32_t Num) {
  if (Num < 0 || Num > MAX_BMP_TEXTURE) return;
  std::int32_t Format = GetBmpDepth(BmpFile);

  // A file whose pixels cannot be loaded, or whose bitmap has another depth than its header
  // claims, is treated like any other depth: the texture gets no image.
  HBITMAP bitmap = 0;
  BITMAP bm{};
  if (Format == 24 || Format == 32)
    bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), BmpFile, IMAGE_BITMAP, 0, 0,
                        LR_CREATEDIBSECTION | LR_LOADTRANSPARENT | LR_LOADFROMFILE));
  if (!bitmap || GetObjectA(bitmap, sizeof bm, &bm) == 0 || bm.bmBitsPixel != Format) {
    Format = 0;
    bm = BITMAP{};
  }

  // B, G, R to R, G, B, row by row: the rows are padded to 4 bytes and the padding is no pixel.
  if (Format == 24) {
    auto* row = static_cast<std::uint8_t*>(bm.bmBits);
    for (LONG y = 0; y < bm.bmHeight; ++y, row += bm.bmWidthBytes) SwapRGB(row, bm.bmWidth);
  }

  glEnable(GL_TEXTURE_2D);
  glGenTextures(1, &TextureID2[Num]);
  glBindTexture(GL_TEXTURE_2D, TextureID2[Num]);

  // The bitmap's rows start on 4-byte boundaries.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);

  SetFilterAndWrap();

  if (Format == 24)
    glTexImage2D(GL_TEXTURE_2D, 0, 3, bm.bmWidth, bm.bmHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, bm.bmBits);
  else if (Format == 32)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bm.bmWidth, bm.bmHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, bm.bmBits);

  if (IsMipmapFilter(GL_Min_Filter)) AddMipmapsTexture(Format, bm.bmWidth, bm.bmHeight, bm.bmBits);

  // OpenGL keeps its own copy of the pixels.
  if (bitmap) DeleteObject(bitmap);
}

void TextureSelectID(std::int32_t Num) {
  if (Num < 0 || Num > MAX_BMP_TEXTURE) return;
  glBindTexture(GL_TEXTURE_2D, TextureID2[Num]);
}

void TextureLoadTGAID(const char* TGAFile, std::int32_t Num) {
  if (Num < 0 || Num > MAX_TGA_TEXTURE) return;
  if (!FileExists(TGAFile)) return;
  TGATexture& texture = TextureTGA2[Num];
  if (!LoadTGA(texture, TGAFile)) return;

  glEnable(GL_TEXTURE_2D);
  glGenTextures(1, &texture.TexID);
  glBindTexture(GL_TEXTURE_2D, texture.TexID);

  // The decoded rows have no gaps; 24-bit rows need not fill a multiple of 4 bytes.
  const bool restore = UnpackGaplessRows(std::uint64_t{texture.Width} * (texture.Bpp / 8));
  const GLsizei width = static_cast<GLsizei>(texture.Width);
  const GLsizei height = static_cast<GLsizei>(texture.Height);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(texture.Bpp / 8), width, height, 0, texture.Typ,
               GL_UNSIGNED_BYTE, texture.ImageData);
  SetFilterAndWrap();
  if (IsMipmapFilter(GL_Min_Filter)) {
    if (texture.Bpp == 24)
      AddMipmapsTexture(24, width, height, texture.ImageData);
    else
      gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texture.ImageData);
  }
  if (restore) glPopClientAttrib();

  std::free(texture.ImageData);
  texture.ImageData = nullptr;
}

void TextureTGASelectID(std::int32_t Num) {
  if (Num < 0 || Num > MAX_TGA_TEXTURE) return;
  glBindTexture(GL_TEXTURE_2D, TextureTGA2[Num].TexID);
}

void TextureOn() { glEnable(GL_TEXTURE_2D); }

void TextureOff() { glDisable(GL_TEXTURE_2D); }

std::int32_t GetBmpDepth(const char* BmpFile) {
  if (!FileExists(BmpFile)) return 0;
  std::FILE* f = OpenWindowsFile(BmpFile, "rb");
  if (!f) return 0;
  std::uint8_t fileHeader[14];
  std::uint8_t infoHeader[40];
  std::int32_t depth = 0;
  // A file too short for either header, or whose read fails, cannot serve.
  if (std::fread(fileHeader, 1, sizeof fileHeader, f) == sizeof fileHeader &&
      (fileHeader[0] | (fileHeader[1] << 8)) == 0x4D42 &&
      std::fread(infoHeader, 1, sizeof infoHeader, f) == sizeof infoHeader) {
    const std::uint32_t biSize = infoHeader[0] | (infoHeader[1] << 8) | (infoHeader[2] << 16) |
                                 (static_cast<std::uint32_t>(infoHeader[3]) << 24);
    if (biSize != 12) depth = infoHeader[14] | (infoHeader[15] << 8);
  }
  std::fclose(f);
  return depth;
}

void SwapRGB(std::uint8_t* Data, std::int32_t Size) {
  if (!Data) return;
  for (std::int32_t i = 0; i < Size; ++i, Data += 3) std::swap(Data[0], Data[2]);
}

void AddMipmapsTexture(std::int32_t Format, std::int32_t Width, std::int32_t Height, const void* Bits) {
  if (Format != 24 && Format != 32) return;
  const GLenum format = Format == 24 ? GL_RGB : GL_BGRA;
  const GLint components = Format / 8;
  if (Width <= 0 || Height <= 0 || !Bits) {
    gluBuild2DMipmaps(GL_TEXTURE_2D, components, Width, Height, format, GL_UNSIGNED_BYTE, Bits);
    return;
  }
  // GLU packs the smaller levels it makes tightly but uploads them with the caller's unpack
  // state, which misreads every level whose rows are not a multiple of the alignment (a 2 x 2
  // level of 3-byte pixels, for one), and a row length or skip set by the caller would make it
  // read past the pixels. So the chain is built from rows without padding, read with the
  // gapless unpack state, and the caller's state is restored afterwards.
  // The pixels' rows are padded to the caller's alignment, as a bitmap's are to 4 bytes.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  if (alignment < 1) alignment = 1;
  const std::size_t rowBytes = static_cast<std::size_t>(Width) * static_cast<std::size_t>(components);
  const std::size_t stride = (rowBytes + static_cast<std::size_t>(alignment) - 1) /
                             static_cast<std::size_t>(alignment) * static_cast<std::size_t>(alignment);
  const void* pixels = Bits;
  std::vector<std::uint8_t> gapless;
  if (stride != rowBytes) {
    gapless.resize(rowBytes * static_cast<std::size_t>(Height));
    const auto* from = static_cast<const std::uint8_t*>(Bits);
    for (std::int32_t y = 0; y < Height; ++y)
      std::memcpy(gapless.data() + static_cast<std::size_t>(y) * rowBytes, from + static_cast<std::size_t>(y) * stride,
                  rowBytes);
    pixels = gapless.data();
  }
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  GaplessUnpackState();
  gluBuild2DMipmaps(GL_TEXTURE_2D, components, Width, Height, format, GL_UNSIGNED_BYTE, pixels);
  glPopClientAttrib();
}

}  // namespace velvik
