// gdi32: regions made of rectangles, built from RGNDATA buffers and united.
#pragma once

#include "../types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _RGNDATAHEADER {
  DWORD dwSize;    // 32
  DWORD iType;     // RDH_RECTANGLES
  DWORD nCount;    // rectangles that follow
  DWORD nRgnSize;  // bytes of rectangles, or 0
  RECT rcBound;
} RGNDATAHEADER, *PRGNDATAHEADER, *LPRGNDATAHEADER;
VELVIK_LAYOUT_CHECK(sizeof(RGNDATAHEADER) == 32, "RGNDATAHEADER is 32 bytes");

// The header followed by nCount rectangles.
typedef struct _RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
} RGNDATA, *PRGNDATA, *LPRGNDATA;

typedef struct tagXFORM {
  float eM11, eM12, eM21, eM22, eDx, eDy;
} XFORM, *PXFORM, *LPXFORM;

#define RDH_RECTANGLES 1

// CombineRgn modes.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// Region kinds returned by CombineRgn and GetWindowRgn.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

// A region of the rectangles in `data` (`bytes` long, header included). Rectangles are
// left, top, right, bottom with right and bottom exclusive; empty ones are skipped. Only
// the identity transform (null `xform`) is supported. 0 for a malformed buffer: wrong
// dwSize or iType, or more rectangles than `bytes` holds.
HRGN ExtCreateRegion(const XFORM* xform, DWORD bytes, const RGNDATA* data);
// A rectangular region (empty when right <= left or bottom <= top).
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// Stores the union (RGN_OR) or the copy of `src1` (RGN_COPY, `src2` unused) in `dest`, which
// may be one of the sources. The kind of the result, or ERROR (dest unchanged).
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
BOOL PtInRegion(HRGN rgn, int x, int y);
// The bounding rectangle of the region and its kind; ERROR for a dead handle.
int GetRgnBox(HRGN rgn, RECT* rect);

// Fills the rectangle; FALSE for a null pointer.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);

#ifdef __cplusplus
}  // extern "C"
#endif
