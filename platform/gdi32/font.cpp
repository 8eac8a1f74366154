// Logical fonts: a record of the attributes asked for. Nothing is matched or loaded here.
#include "platform/gdi32/font_object.h"

#include <cstring>
#include <memory>

#include "platform/gdi32/dc_object.h"

namespace {

// A value up to 255 keeps its byte. A larger one becomes 1, so truncating a request such as 256 to
// a BYTE can never read as 0 (off).
BYTE Flag(DWORD v) { return v > 0xFF ? 1 : static_cast<BYTE>(v); }

}  // namespace

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) return 0;
  auto object = std::make_unique<platform::Font>();
  object->logfont = *font;
  // Forces termination, so a face name that fills the caller's array still ends in a null byte.
  object->logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
  return platform::NewHandle(platform::Kind::Font, std::move(object));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face_name) {
  // Zero-initialised: a null face name leaves the name empty, and strncpy copies at most 31 bytes,
  // so the last byte stays 0.
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = Flag(italic);
  lf.lfUnderline = Flag(underline);
  lf.lfStrikeOut = Flag(strike_out);
  lf.lfCharSet = static_cast<BYTE>(char_set);
  lf.lfOutPrecision = static_cast<BYTE>(out_precision);
  lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
  if (face_name) std::strncpy(lf.lfFaceName, face_name, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

namespace platform {

HFONT DefaultFont() {
  static HFONT font = 0;
  // The default is created on first use and again whenever the cached handle no longer names a
  // live Font, for example after it was deleted.
  if (!Find<Font>(font)) font = CreateFontA(0, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET,
                                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, nullptr);
  return font;
}

HFONT CurrentFont(HDC dc) {
  DeviceContext* d = FindDC(dc);
  if (!d) return 0;
  return d->font ? d->font : DefaultFont();
}

HGDIOBJ SelectFont(DeviceContext* dc, HFONT font) {
  if (!dc || !Find<Font>(font)) return 0;
  // A device context with no font selected reports the default font as the one replaced, so 0 is
  // returned only on failure.
  HFONT previous = dc->font ? dc->font : DefaultFont();
  dc->font = font;
  return previous;
}

}  // namespace platform
