// Device-independent bitmap sections made from a header, and their colour tables.
#include <algorithm>
#include <cstring>

#include "platform/gdi32/bitmap_object.h"
#include "platform/gdi32/surface.h"

// Accepts only single-plane, uncompressed headers with a positive height, DIB_RGB_COLORS and no
// section handle; anything else returns 0 and leaves *bits null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD /*offset*/) {
  // Clearing the out pointer first means every early return leaves the caller with null rather
  // than a stale value.
  if (bits) *bits = nullptr;
  if (dc && !platform::FindDC(dc)) return 0;
  if (!info || usage != DIB_RGB_COLORS || section) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB) return 0;
  if (h.biHeight <= 0) return 0;

  auto bmp = std::make_unique<platform::BitmapObject>();
  if (!bmp->Allocate(h.biWidth, h.biHeight, h.biBitCount)) return 0;
  if (h.biBitCount <= 8) {
    // For example, 4 bits a pixel gives most = 16: a biClrUsed of 0 takes all 16 entries, and a
    // biClrUsed of 20 is clamped to 16.
    const DWORD most = 1u << h.biBitCount;
    const DWORD count = h.biClrUsed ? std::min(h.biClrUsed, most) : most;
    // The table follows the header, which may be larger than the 40 bytes declared here.
    const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
    bmp->Colors.assign(table, table + count);
    for (RGBQUAD& c : bmp->Colors) c.rgbReserved = 0;
  } else if (h.biBitCount == 16) {
    bmp->RedMask = 0x7C00;
    bmp->GreenMask = 0x03E0;
    bmp->BlueMask = 0x001F;
  } else if (h.biBitCount == 32) {
    bmp->RedMask = 0x00FF0000;
    bmp->GreenMask = 0x0000FF00;
    bmp->BlueMask = 0x000000FF;
    bmp->AlphaMask = 0xFF000000;
  }
  // The address is read before the move, because bmp is empty once NewHandle owns the object.
  void* address = bmp->Bits.get();
  const HBITMAP handle = platform::NewHandle(platform::Kind::Bitmap, std::move(bmp));
  if (bits) *bits = address;
  return handle;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
  platform::DeviceContext* d = platform::FindDC(dc);
  if (!d || !colors) return 0;
  const auto* bmp = platform::Find<platform::BitmapObject>(d->bitmap);
  if (!bmp || bmp->BitsPerPixel > 8 || start >= bmp->Colors.size()) return 0;
  // For example, a 256-entry table with start 250 and count 10 copies n = 6 entries.
  const UINT n = std::min<UINT>(count, static_cast<UINT>(bmp->Colors.size()) - start);
  std::memcpy(colors, bmp->Colors.data() + start, n * sizeof(RGBQUAD));
  return n;
}
