// Feeds arbitrary bytes to the BMP reader that LoadImageA uses.
#include <cstdint>
#include <cstdlib>

#include "platform/gdi32/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (bool transparent : {false, true}) {
    std::unique_ptr<platform::BitmapObject> bmp = platform::ReadBmp(data, size, transparent);
    if (!bmp) continue;
    // The whole pixel memory must be there, rows of Stride bytes (ASan checks the bounds).
    if (bmp->Width <= 0 || bmp->Height <= 0 || bmp->Stride % 4 != 0) std::abort();
    if (static_cast<std::uint64_t>(bmp->Stride) < platform::BitmapObject::RowBytes(bmp->Width, bmp->BitsPerPixel))
      std::abort();
    const BYTE* last = bmp->Row(bmp->Height - 1);
    volatile BYTE sink = last[bmp->Stride - 1];
    sink = bmp->Row(0)[0];
    (void)sink;
    if (bmp->BitsPerPixel <= 8 && bmp->Colors.size() > (1u << bmp->BitsPerPixel)) std::abort();
  }
  return 0;
}
