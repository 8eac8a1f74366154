// Logical palettes. The surfaces of this layer are true-colour, so a palette changes no
// pixel: it is kept, selected and reported, and blits read colours from colour tables.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gdi32/surface.h"

namespace platform {
namespace {

// The 20 reserved system colours: 10 at the start of a system palette, 10 at its end.
constexpr std::array<PALETTEENTRY, 20> kSystemColours = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

// The vector is taken by value and moved into the new object.
HPALETTE MakePalette(std::vector<PALETTEENTRY> entries) {
  auto p = std::make_unique<PaletteObject>();
  p->entries = std::move(entries);
  return NewHandle(Kind::Palette, std::move(p));
}

}  // namespace

HPALETTE DefaultPalette() {
  static HPALETTE palette = 0;
  // The default palette holds the 20 reserved colours. It is made again if the cached handle was
  // deleted.
  if (!Find<PaletteObject>(palette))
    palette = MakePalette(std::vector<PALETTEENTRY>(kSystemColours.begin(), kSystemColours.end()));
  return palette;
}

HGDIOBJ SelectPaletteObject(DeviceContext* dc, HPALETTE palette) {
  if (!dc || !Find<PaletteObject>(palette)) return 0;
  // The first palette selected into a DC reports the default palette as the one replaced.
  const HPALETTE previous = dc->palette ? dc->palette : DefaultPalette();
  dc->palette = palette;
  return previous;
}

}  // namespace platform

using platform::PaletteObject;

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  // Only version 0x300 is accepted, with 1 to 1024 entries.
  if (!palette || palette->palVersion != 0x300) return 0;
  const WORD n = palette->palNumEntries;
  if (n == 0 || n > 1024) return 0;
  std::vector<PALETTEENTRY> entries(n);
  // Copies n entries from the array that follows the header.
  std::memcpy(entries.data(), palette->palPalEntry, n * sizeof(PALETTEENTRY));
  return platform::MakePalette(std::move(entries));
}

HPALETTE CreateHalftonePalette(HDC dc) {
  if (dc && !platform::FindDC(dc)) return 0;
  std::vector<PALETTEENTRY> entries;
  entries.reserve(256);
  // The layout is 10 system colours, a 216-colour cube, 20 greys, then the last 10 system colours:
  // 10 + 216 + 20 + 10 = 256 entries.
  entries.insert(entries.end(), platform::kSystemColours.begin(), platform::kSystemColours.begin() + 10);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        entries.push_back({static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0});
  // Greys between the cube's own grey levels.
  for (int i = 1; i <= 20; ++i) {
    // Integer division: i = 1 gives 12, and i = 20 gives 5100 / 21 = 242.
    const BYTE v = static_cast<BYTE>(i * 255 / 21);
    entries.push_back({v, v, v, 0});
  }
  entries.insert(entries.end(), platform::kSystemColours.begin() + 10, platform::kSystemColours.end());
  return platform::MakePalette(std::move(entries));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const PaletteObject* p = platform::Find<PaletteObject>(palette);
  if (!p) return 0;
  const UINT size = static_cast<UINT>(p->entries.size());
  // A null buffer is a size query and returns the total entry count.
  if (!entries) return size;
  if (start >= size) return 0;
  // For example, a 256-entry palette with start 250 and count 10 copies n = 6 entries.
  const UINT n = std::min(count, size - start);
  std::memcpy(entries, p->entries.data() + start, n * sizeof(PALETTEENTRY));
  return n;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*forceBackground*/) {
  // forceBackground has no effect. The result is the palette replaced, or 0 when the DC or palette
  // is not live.
  return static_cast<HPALETTE>(platform::SelectPaletteObject(platform::FindDC(dc), palette));
}

UINT RealizePalette(HDC dc) {
  platform::DeviceContext* d = platform::FindDC(dc);
  if (!d) return GDI_ERROR;
  // Reports the entry count of the selected palette, or of the default palette when none was
  // selected. GDI_ERROR is returned only for a DC that is not live.
  const PaletteObject* p = platform::Find<PaletteObject>(d->palette ? d->palette : platform::DefaultPalette());
  return p ? static_cast<UINT>(p->entries.size()) : 0;
}
