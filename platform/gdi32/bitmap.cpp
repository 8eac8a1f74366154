/*
 * Loads BMP files into bitmap handles and describes them. LoadImageA reads the whole file with
 * ReadWholeFile, hands the bytes to ReadBmp, and stores the resulting BitmapObject under a new
 * Bitmap handle. GetObjectA looks up that handle and copies the width, height, stride, depth and
 * pixel pointer into a BITMAP record.
 */
#include "platform/gdi32/bitmap.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gdi32/bitmap_object.h"
#include "platform/gdi32/bmp_reader.h"
#include "platform/handles.h"
#include "platform/kernel32/file_names.h"

namespace {

// No BMP the reader accepts needs more than its pixel limit plus headers, tables and
// run-length overhead; larger files are refused without being read.
constexpr std::uint64_t kMaxFileBytes = platform::BitmapObject::kMaxBytes * 2;

bool ReadWholeFile(const char* name, std::vector<std::uint8_t>& out) {
  std::FILE* f = std::fopen(platform::FindFileName(name).c_str(), "rb");
  if (!f) return false;
  struct stat st {};
  // Only regular files up to the size limit are read, so nothing is allocated for larger ones. A
  // short read fails the load.
  bool ok = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
            static_cast<std::uint64_t>(st.st_size) <= kMaxFileBytes;
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  return ok;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  // Only loads from a file at the image's own size are accepted; resource identifiers are refused
  // below.
  if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || cx != 0 || cy != 0) return 0;
  if (!name || IS_INTRESOURCE(name)) return 0;
  std::vector<std::uint8_t> file;
  if (!ReadWholeFile(name, file)) return 0;
  std::unique_ptr<platform::BitmapObject> bmp =
      platform::ReadBmp(file.data(), file.size(), (flags & LR_LOADTRANSPARENT) != 0);
  if (!bmp) return 0;
  return platform::NewHandle(platform::Kind::Bitmap, std::move(bmp));
}

int GetObjectA(HGDIOBJ object, int size, void* buffer) {
  const platform::BitmapObject* bmp = platform::Find<platform::BitmapObject>(object);
  if (!bmp) return 0;
  // A null buffer asks only for the size. A buffer that is too small gets nothing written, and 0
  // is returned.
  if (!buffer) return static_cast<int>(sizeof(BITMAP));
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP bm{};
  bm.bmType = 0;
  bm.bmWidth = bmp->Width;
  bm.bmHeight = bmp->Height;
  bm.bmWidthBytes = bmp->Stride;
  bm.bmPlanes = 1;
  bm.bmBitsPixel = bmp->BitsPerPixel;
  bm.bmBits = bmp->Bits.get();
  std::memcpy(buffer, &bm, sizeof bm);
  return static_cast<int>(sizeof(BITMAP));
}
