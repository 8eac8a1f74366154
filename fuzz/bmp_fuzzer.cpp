// Feeds arbitrary bytes to the BMP reader that LoadImageA uses.
#include <cstdint>
#include <cstdlib>

#include "platform/gdi32/bmp_reader.h"

namespace {

constexpr std::uint64_t kMaxFuzzPixels = std::uint64_t{1} << 20;

std::uint64_t Side(const std::uint8_t* p) {
  const std::int64_t v = static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24);
  return static_cast<std::uint64_t>(v < 0 ? -v : v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Headers of huge pictures only exercise the size guard, which the unit tests cover; under
  // ASan every such allocation costs seconds, so they are left out to keep the runs fast.
  if (size >= 26 && Side(data + 18) * Side(data + 22) > kMaxFuzzPixels) return 0;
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
