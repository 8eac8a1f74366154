#include "velvik/window/imagebutton.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "velvik/handle_value.h"
#include "velvik/window/state.h"

namespace velvik {
namespace {

// A logical palette of 256 entries, laid out as LOGPALETTE with its entries in place.
struct LogPalette256 {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[256];
};

// The picture file of a state: BmpType, the state's letter, ".BMP".
std::string PictureName(char Letter) { return BmpType + Letter + ".BMP"; }

// A surface: a screen-compatible memory device context holding the picture and its
// palette (realised). 0 when no device context can be made; the caller keeps the objects then.
HDC MakeSurface(HBITMAP Bmp, HPALETTE Pal) {
  const HDC Dc = CreateCompatibleDC(0);
  if (Dc == 0) return 0;
  SelectObject(Dc, Bmp);
  SelectPalette(Dc, Pal, FALSE);
  RealizePalette(Dc);
  return Dc;
}

// The surface of the picture file `Name`, 0 when it cannot be loaded.
HDC LoadSurface(const std::string& Name) {
  HPALETTE Pal = 0;
  const HBITMAP Bmp = LoadBmpFromFile(Name.c_str(), Pal);
  if (Bmp == 0) return 0;
  const HDC Dc = MakeSurface(Bmp, Pal);
  if (Dc == 0) {
    DeleteObject(Bmp);
    DeleteObject(Pal);
  }
  return Dc;
}

// A W x H device-independent section of 32 bits per pixel, rows stored bottom-up.
HBITMAP Create32BitSection(HDC Dc, int W, int H, void** Bits) {
  BITMAPINFO Bi = {};
  Bi.bmiHeader.biSize = 40;
  Bi.bmiHeader.biWidth = W;
  Bi.bmiHeader.biHeight = H;
  Bi.bmiHeader.biPlanes = 1;
  Bi.bmiHeader.biBitCount = 32;
  Bi.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(Dc, &Bi, DIB_RGB_COLORS, Bits, 0, 0);
}

// The face shown by a button whose normal picture cannot be loaded: a plain button-face
// rectangle with a dark frame, of the button's size. 0 for an empty size.
HDC PlainSurface(int W, int H) {
  if (W <= 0 || H <= 0) return 0;
  void* Bits = nullptr;
  const HBITMAP Bmp = Create32BitSection(0, W, H, &Bits);
  if (Bmp == 0) return 0;
  auto* Pixels = static_cast<std::uint32_t*>(Bits);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const bool Frame = X == 0 || Y == 0 || X == W - 1 || Y == H - 1;
      Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(X)] =
          Frame ? 0x00404040u : 0x00F0F0F0u;
    }
  const HDC Screen = GetDC(0);
  const HPALETTE Pal = CreateHalftonePalette(Screen);
  ReleaseDC(0, Screen);
  const HDC Dc = MakeSurface(Bmp, Pal);
  if (Dc == 0) {
    DeleteObject(Bmp);
    DeleteObject(Pal);
  }
  return Dc;
}

// Releases a surface together with the picture and the palette selected into it.
void ReleaseSurface(HDC Dc) {
  const HGDIOBJ Bmp = GetCurrentObject(Dc, OBJ_BITMAP);
  const HGDIOBJ Pal = GetCurrentObject(Dc, OBJ_PAL);
  DeleteDC(Dc);
  DeleteObject(Bmp);
  DeleteObject(Pal);
}

// Client coordinates of a mouse message, as unsigned 16-bit values.
inline int MouseX(LPARAM LParam) { return LOWORD(static_cast<std::uintptr_t>(LParam)); }
inline int MouseY(LPARAM LParam) { return HIWORD(static_cast<std::uintptr_t>(LParam)); }

void StoreState(HWND Wnd, std::uintptr_t State) { SetPropA(Wnd, HOVERMODE, HandleFromValue<HANDLE>(State)); }

void SetState(HWND Wnd, std::uintptr_t State) {
  StoreState(Wnd, State);
  InvalidateRect(Wnd, nullptr, FALSE);
}

// The surface kept under a property, 0 when there is none.
HDC Surface(HWND Wnd, const char* Name) { return static_cast<HDC>(GetPropA(Wnd, Name)); }

LRESULT OnCreate(HWND Wnd) {
  const std::string Normal = PictureName('N');
  HPALETTE Pal = 0;
  const HBITMAP Bmp = LoadBmpFromFile(Normal.c_str(), Pal);

  // The button takes the normal picture's size; without a picture it keeps its own.
  RECT R = {}, P = {};
  GetWindowRect(Wnd, &R);
  GetWindowRect(GetParent(Wnd), &P);
  int W = R.right - R.left, H = R.bottom - R.top;
  BITMAP Bm = {};
  if (Bmp != 0 && GetObjectA(Bmp, sizeof Bm, &Bm) != 0) {
    W = Bm.bmWidth;
    H = Bm.bmHeight;
  }
  MoveWindow(Wnd, R.left - P.left - BUTTON_OFFSET_X, R.top - P.top - BUTTON_OFFSET_Y, W, H, FALSE);

  HDC NormalDc = 0;
  if (Bmp != 0) {
    NormalDc = MakeSurface(Bmp, Pal);
    if (NormalDc == 0) {
      DeleteObject(Bmp);
      DeleteObject(Pal);
    }
  } else {
    NormalDc = PlainSurface(W, H);
  }
  if (NormalDc != 0) SetPropA(Wnd, NORMALBMP, NormalDc);
  if (const HDC Hover = LoadSurface(PictureName('H'))) SetPropA(Wnd, HOVERBMP, Hover);
  if (const HDC Press = LoadSurface(PictureName('P'))) SetPropA(Wnd, PRESSBMP, Press);
  StoreState(Wnd, BUTTON_NORMAL);

  if (const HRGN Shape = BitmapToRegion(Normal.c_str(), BUTTON_TRANSCOLOR, BUTTON_TOLERANCE)) {
    if (SetWindowRgn(Wnd, Shape, FALSE) == 0) DeleteObject(Shape);
    if (const HRGN Hit = BitmapToRegion(Normal.c_str(), BUTTON_TRANSCOLOR, BUTTON_TOLERANCE))
      SetPropA(Wnd, BUTTONRGN, Hit);
  }
  return 0;
}

LRESULT OnDestroy(HWND Wnd) {
  RemovePropA(Wnd, HOVERMODE);
  if (const HANDLE Hit = GetPropA(Wnd, BUTTONRGN)) DeleteObject(Hit);
  RemovePropA(Wnd, BUTTONRGN);
  for (const char* Name : {PRESSBMP, HOVERBMP, NORMALBMP}) {
    if (const HDC Dc = Surface(Wnd, Name)) ReleaseSurface(Dc);
    RemovePropA(Wnd, Name);
  }
  return 0;
}

LRESULT OnPaint(HWND Wnd) {
  RECT R = {};
  GetWindowRect(Wnd, &R);
  const std::uintptr_t State = ButtonState(Wnd);
  HDC Shown = 0;
  if (State == BUTTON_NORMAL) Shown = Surface(Wnd, NORMALBMP);
  else if (State == BUTTON_HOVER) Shown = Surface(Wnd, HOVERBMP);
  else if (State == BUTTON_PRESSED) Shown = Surface(Wnd, PRESSBMP);
  // A hover or pressed state without its own picture shows the normal one.
  if (Shown == 0 && (State == BUTTON_HOVER || State == BUTTON_PRESSED)) Shown = Surface(Wnd, NORMALBMP);
  // The paint is validated in every case, so a button with nothing to show does not
  // receive WM_PAINT over and over.
  PAINTSTRUCT Ps;
  const HDC Dc = BeginPaint(Wnd, &Ps);
  if (Shown != 0) BitBlt(Dc, 0, 0, R.right - R.left, R.bottom - R.top, Shown, 0, 0, SRCCOPY);
  EndPaint(Wnd, &Ps);
  return 0;
}

LRESULT OnMouseMove(HWND Wnd, WPARAM WParam, LPARAM LParam) {
  const HRGN Hit = static_cast<HRGN>(GetPropA(Wnd, BUTTONRGN));
  const std::uintptr_t State = ButtonState(Wnd);
  if (Hit == 0 || State == 0) return 0;
  if (PtInRegion(Hit, MouseX(LParam), MouseY(LParam))) {
    if (State == BUTTON_NORMAL) {
      SetState(Wnd, (WParam & (MK_LBUTTON | MK_RBUTTON)) != 0 ? BUTTON_PRESSED : BUTTON_HOVER);
      SetCapture(Wnd);
    }
  } else {
    StoreState(Wnd, BUTTON_NORMAL);
    ReleaseCapture();
    InvalidateRect(Wnd, nullptr, FALSE);
  }
  return 0;
}

}  // namespace

std::uintptr_t ButtonState(HWND Wnd) { return ValueOfHandle(GetPropA(Wnd, HOVERMODE)); }

LRESULT HoverButtonHandler(HWND Wnd, UINT IMsg, WPARAM WParam, LPARAM LParam) {
  switch (IMsg) {
    case WM_CREATE:
      return OnCreate(Wnd);
    case WM_DESTROY:
      return OnDestroy(Wnd);
    case WM_PAINT:
      return OnPaint(Wnd);
    case WM_MOUSEMOVE:
      return OnMouseMove(Wnd, WParam, LParam);
    case WM_LBUTTONDOWN:
      SetCapture(Wnd);
      SetState(Wnd, BUTTON_PRESSED);
      return 0;
    case WM_LBUTTONUP: {
      if (ButtonState(Wnd) == BUTTON_PRESSED) {
        const WORD Id = static_cast<WORD>(GetDlgCtrlID(Wnd));
        PostMessageA(GetParent(Wnd), WM_COMMAND, MAKEWPARAM(Id, 0), 0);
      }
      StoreState(Wnd, BUTTON_NORMAL);
      ReleaseCapture();
      InvalidateRect(Wnd, nullptr, FALSE);
      return 0;
    }
    default:
      return DefWindowProcA(Wnd, IMsg, WParam, LParam);
  }
}

HBITMAP LoadBmpFromFile(const char* FileName, HPALETTE& Pal) {
  const HBITMAP Bmp = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), FileName, IMAGE_BITMAP, 0, 0,
                                                      LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (Bmp == 0) return 0;
  BITMAP Bm = {};
  GetObjectA(Bmp, sizeof Bm, &Bm);
  if (Bm.bmPlanes * Bm.bmBitsPixel <= 8) {
    RGBQUAD Colors[256] = {};
    UINT Count = 0;
    if (const HDC Dc = CreateCompatibleDC(0)) {
      const HGDIOBJ Old = SelectObject(Dc, Bmp);
      Count = GetDIBColorTable(Dc, 0, 256, Colors);
      SelectObject(Dc, Old);
      DeleteDC(Dc);
    }
    LogPalette256 Log = {};
    Log.palVersion = 0x300;
    Log.palNumEntries = 256;
    for (UINT I = 0; I < Count && I < 256; ++I)
      Log.palPalEntry[I] = {Colors[I].rgbRed, Colors[I].rgbGreen, Colors[I].rgbBlue, 0};
    Pal = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&Log));
  } else {
    const HDC Screen = GetDC(0);
    Pal = CreateHalftonePalette(Screen);
    ReleaseDC(0, Screen);
  }
  return Bmp;
}

HRGN BitmapToRegion(const char* BmpName, COLORREF TransColor, std::uint8_t Tolerance) {
  HPALETTE Pal = 0;
  const HBITMAP InBmp = LoadBmpFromFile(BmpName, Pal);
  if (InBmp == 0) return 0;
  const HDC MemDC = CreateCompatibleDC(0);
  if (MemDC == 0) {
    DeleteObject(Pal);
    DeleteObject(InBmp);
    return 0;
  }
  BITMAP Bm = {};
  GetObjectA(InBmp, sizeof Bm, &Bm);
  const int W = Bm.bmWidth, H = Bm.bmHeight;

  void* Bits32 = nullptr;
  const HBITMAP Section = Create32BitSection(MemDC, W, H, &Bits32);
  if (Section == 0) {
    DeleteDC(MemDC);
    DeleteObject(Pal);
    DeleteObject(InBmp);
    return 0;
  }
  const HGDIOBJ OldMemBmp = SelectObject(MemDC, Section);

  // The picture converted to 32 bits per pixel. Without a second device context there is
  // nothing to convert from, and a shape of the blank section would be wrong: fail.
  const HDC Dc = CreateCompatibleDC(MemDC);
  bool Copied = false;
  if (Dc != 0) {
    const HGDIOBJ OldBmp = SelectObject(Dc, InBmp);
    const HPALETTE OldPal = SelectPalette(Dc, Pal, TRUE);
    RealizePalette(Dc);
    Copied = BitBlt(MemDC, 0, 0, W, H, Dc, 0, 0, SRCCOPY) != FALSE;
    SelectPalette(Dc, OldPal, FALSE);
    SelectObject(Dc, OldBmp);
    DeleteDC(Dc);
  }

  BITMAP Sb = {};
  GetObjectA(Section, sizeof Sb, &Sb);
  const HGLOBAL HData = Copied ? GlobalAlloc(GMEM_MOVEABLE, sizeof(RGNDATAHEADER) + sizeof(RECT) * ALLOC_UNIT) : 0;
  auto* Data = static_cast<RGNDATA*>(HData ? GlobalLock(HData) : nullptr);
  auto Release = [&] {
    if (HData) {
      if (Data) GlobalUnlock(HData);
      GlobalFree(HData);
    }
    SelectObject(MemDC, OldMemBmp);
    DeleteObject(Section);
    DeleteDC(MemDC);
    DeleteObject(Pal);
    DeleteObject(InBmp);
  };
  if (Data == nullptr || Sb.bmBits == nullptr) {
    Release();
    return 0;
  }

  // Key-colour range, reaching upwards from the key only.
  const int Lr = GetRValue(TransColor), Lg = GetGValue(TransColor), Lb = GetBValue(TransColor);
  const int Hr = std::min(255, Lr + Tolerance), Hg = std::min(255, Lg + Tolerance),
            Hb = std::min(255, Lb + Tolerance);
  auto Transparent = [&](std::uint32_t Px) {
    const int B = Px & 0xFF, G = (Px >> 8) & 0xFF, R = (Px >> 16) & 0xFF;
    return R >= Lr && R <= Hr && G >= Lg && G <= Hg && B >= Lb && B <= Hb;
  };

  DWORD Room = ALLOC_UNIT;
  auto ResetBatch = [&] {
    Data->rdh.dwSize = sizeof(RGNDATAHEADER);
    Data->rdh.iType = RDH_RECTANGLES;
    Data->rdh.nCount = 0;
    Data->rdh.nRgnSize = 0;
    SetRect(&Data->rdh.rcBound, 2147483647, 2147483647, 0, 0);
  };
  HRGN Result = 0;
  auto Flush = [&] {
    const HRGN Batch =
        ExtCreateRegion(nullptr, static_cast<DWORD>(sizeof(RGNDATAHEADER) + sizeof(RECT) * Room), Data);
    if (Result != 0) {
      CombineRgn(Result, Result, Batch, RGN_OR);
      DeleteObject(Batch);
    } else {
      Result = Batch;
    }
  };
  ResetBatch();

  const auto* Base = static_cast<const std::uint8_t*>(Sb.bmBits);
  for (int Y = 0; Y < H; ++Y) {
    // Rows lie bottom-up: picture row Y is memory row H - 1 - Y.
    const auto* Row = reinterpret_cast<const std::uint32_t*>(
        Base + static_cast<std::size_t>(H - 1 - Y) * static_cast<std::size_t>(Sb.bmWidthBytes));
    int X = 0;
    while (X < W) {
      const int X0 = X;
      while (X < W && !Transparent(Row[X])) ++X;
      if (X > X0) {
        if (Data->rdh.nCount >= Room) {
          GlobalUnlock(HData);
          Room += ALLOC_UNIT;
          const bool Grown =
              GlobalReAlloc(HData, sizeof(RGNDATAHEADER) + sizeof(RECT) * Room, GMEM_MOVEABLE) != 0;
          Data = static_cast<RGNDATA*>(GlobalLock(HData));
          if (!Grown || Data == nullptr) {
            if (Result != 0) DeleteObject(Result);
            Release();
            return 0;
          }
        }
        RECT* Rects = reinterpret_cast<RECT*>(Data->Buffer);
        SetRect(&Rects[Data->rdh.nCount], X0, Y, X, Y + 1);
        RECT& Bound = Data->rdh.rcBound;
        Bound.left = std::min<LONG>(Bound.left, X0);
        Bound.top = std::min<LONG>(Bound.top, Y);
        Bound.right = std::max<LONG>(Bound.right, X);
        Bound.bottom = std::max<LONG>(Bound.bottom, Y + 1);
        ++Data->rdh.nCount;
        if (Data->rdh.nCount == MAX_REGION_BATCH) {
          Flush();
          ResetBatch();
        }
      }
      ++X;  // over the transparent pixel that ended the run
    }
  }
  Flush();
  Release();
  return Result;
}

}  // namespace velvik
