// gdi32 fonts: logical fonts made from their requested attributes, and selecting GDI
// objects into device contexts. The face itself is chosen later, when outlines are built
// (platform/gdi32/font_face.h), through fontconfig.
#pragma once

#include "../types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LF_FACESIZE 32

// A logical font: the attributes asked for, kept exactly as given (flags as 0/1 or their
// byte value, see CreateFontA).
typedef struct tagLOGFONTA {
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
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;

// ---- weights ----
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

// ---- character sets ----
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255

// ---- output precision ----
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8

// ---- clip precision ----
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2

// ---- quality ----
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4

// ---- pitch (low two bits) and family (bits 4..7) ----
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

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

#ifdef __cplusplus
}  // extern "C"
#endif
