// gdi32 fonts: logical fonts made from their requested attributes, and selecting GDI
// objects into device contexts. The face itself is chosen later, when outlines are built
// (platform/gdi32/font_face.h), through fontconfig.
#pragma once

#include "../types.h"

inline constexpr int LF_FACESIZE = 32;

// A logical font: the attributes asked for, kept exactly as given (flags as 0/1 or their
// byte value, see CreateFontA).
struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};

// ---- weights ----
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_EXTRALIGHT = 200;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_EXTRABOLD = 800;
inline constexpr int FW_HEAVY = 900;

// ---- character sets ----
inline constexpr DWORD ANSI_CHARSET = 0;
inline constexpr DWORD DEFAULT_CHARSET = 1;
inline constexpr DWORD SYMBOL_CHARSET = 2;
inline constexpr DWORD OEM_CHARSET = 255;

// ---- output precision ----
inline constexpr DWORD OUT_DEFAULT_PRECIS = 0;
inline constexpr DWORD OUT_STRING_PRECIS = 1;
inline constexpr DWORD OUT_CHARACTER_PRECIS = 2;
inline constexpr DWORD OUT_STROKE_PRECIS = 3;
inline constexpr DWORD OUT_TT_PRECIS = 4;
inline constexpr DWORD OUT_DEVICE_PRECIS = 5;
inline constexpr DWORD OUT_RASTER_PRECIS = 6;
inline constexpr DWORD OUT_TT_ONLY_PRECIS = 7;
inline constexpr DWORD OUT_OUTLINE_PRECIS = 8;

// ---- clip precision ----
inline constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLIP_CHARACTER_PRECIS = 1;
inline constexpr DWORD CLIP_STROKE_PRECIS = 2;

// ---- quality ----
inline constexpr DWORD DEFAULT_QUALITY = 0;
inline constexpr DWORD DRAFT_QUALITY = 1;
inline constexpr DWORD PROOF_QUALITY = 2;
inline constexpr DWORD NONANTIALIASED_QUALITY = 3;
inline constexpr DWORD ANTIALIASED_QUALITY = 4;

// ---- pitch (low two bits) and family (bits 4..7) ----
inline constexpr DWORD DEFAULT_PITCH = 0;
inline constexpr DWORD FIXED_PITCH = 1;
inline constexpr DWORD VARIABLE_PITCH = 2;
inline constexpr DWORD FF_DONTCARE = 0x00;
inline constexpr DWORD FF_ROMAN = 0x10;
inline constexpr DWORD FF_SWISS = 0x20;
inline constexpr DWORD FF_MODERN = 0x30;
inline constexpr DWORD FF_SCRIPT = 0x40;
inline constexpr DWORD FF_DECORATIVE = 0x50;

// A logical font with these attributes; never fails. Italic, underline and strike-out are
// on when non-zero (a value above 255 is kept as 1, so no non-zero request reads as off);
// character set, precisions, quality and pitch-and-family keep their low byte, as the
// LOGFONTA fields hold; a null face name means none (the system picks the face).
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face_name);
HFONT CreateFontIndirectA(const LOGFONTA* font);

// Selects `object` into `dc` and returns the object of the same kind it replaces (the
// device context's default font the first time a font is selected); 0 when `dc` or
// `object` is not a live handle or the kind cannot be selected.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
