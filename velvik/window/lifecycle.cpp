/*
 * Builds the framework's single main window in a fixed order. OGLWindowSetting records the cursor
 * and icon choices that WindowRegister reads. CreateOGLWindow then stores the size, bit depth and
 * mode, registers the "GLWindow" and "IMAGEBUTTON" classes, and creates and shows the window. It
 * adds the optional menu and status bar and makes an OpenGL context current on the device context
 * kept in DCWindow. DeleteOGLWindow undoes the context, device-context and window steps in reverse
 * order, and every start-up failure goes through ThrowError, which ends the process.
 */
#include "velvik/window/lifecycle.h"

#include <cstdlib>
#include <cstring>

#include "velvik/render/recorder.h"
#include "velvik/window/imagebutton.h"
#include "velvik/window/state.h"
#include "velvik/window/statusbar.h"
#include "velvik/window/wndproc.h"

namespace velvik {
namespace {

constexpr WORD APPLICATION_ICON_ID = 32512;  // IDI_APPLICATION

// System cursor resource number for each cursor code (IDC_ARROW is 32512, ...);
// FILECURSOR and unknown codes have none (0).
WORD CursorId(std::int32_t code) {
  switch (code) {
    case ARROW: return 32512;        // IDC_ARROW
    case IBEAM: return 32513;        // IDC_IBEAM
    case WAIT: return 32514;         // IDC_WAIT
    case CROSS: return 32515;        // IDC_CROSS
    case UPARROW: return 32516;      // IDC_UPARROW
    case SIZE: return 32640;         // IDC_SIZE
    case SIZENWSE: return 32642;     // IDC_SIZENWSE
    case SIZENESW: return 32643;     // IDC_SIZENESW
    case SIZEWE: return 32644;       // IDC_SIZEWE
    case SIZENS: return 32645;       // IDC_SIZENS
    case SIZEALL: return 32646;      // IDC_SIZEALL
    case NOCURSOR: return 32648;     // IDC_NO
    case HAND: return 32649;         // IDC_HAND
    case APPSTARTING: return 32650;  // IDC_APPSTARTING
    case HELP: return 32651;         // IDC_HELP
    default: return 0;
  }
}

HCURSOR ClassCursor() {
  // A FILECURSOR choice loads CursorFile; any code without a system number leaves the class with
  // no cursor (0).
  if (SetTypeCursor == FILECURSOR) return LoadCursorFromFileA(CursorFile);
  const WORD id = CursorId(SetTypeCursor);
  return id ? LoadCursorA(0, MAKEINTRESOURCEA(id)) : 0;
}

HICON ApplicationIcon() { return LoadIconA(0, MAKEINTRESOURCEA(APPLICATION_ICON_ID)); }

HICON ClassIcon() {
  // GENERIC gives the system application icon; codes other than GENERIC and FILEICON give 0.
  if (SetTypeIcon == GENERIC) return ApplicationIcon();
  if (SetTypeIcon == FILEICON) return LoadCursorFromFileA(IconFile);
  return 0;
}

}  // namespace

void OGLWindowSetting(std::int32_t TypeCursor, const char* CurFile, std::int32_t TypeIcon,
                      const char* IcoFile) {
  // In mouse-look mode the cursor starts at the point that ViewMouseMove keeps re-centring it to:
  // Width / 2 by Height / 2 in screen coordinates.
  if (MouseFree) SetCursorPos(Width / 2, Height / 2);
  SetTypeCursor = TypeCursor;
  CursorFile = CurFile;
  SetTypeIcon = TypeIcon;
  IconFile = IcoFile;
  GLVert3FRemove = false;
  GLVert3FEnableEdit = false;
}

bool WindowRegister() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);

  WNDCLASSA wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = GLWndProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = instance;
  wc.hIcon = ClassIcon();
  wc.hCursor = ClassCursor();
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = "GLWindow";
  // Only the main class's registration decides the result; the button class's outcome is not
  // reported.
  const bool registered = RegisterClassA(&wc) != 0;

  // The button class is registered only when this lookup fails, so a second call leaves an
  // existing class as it is; a successful lookup fills WindowClassEx instead.
  if (!GetClassInfoExA(0, SZHOVERCLASS, &WindowClassEx)) {
    // The record's own size: 48 bytes in 32-bit Win32, 80 in 64-bit Win32, which refuses
    // any other.
    WindowClassEx.cbSize = sizeof(WNDCLASSEXA);
    WindowClassEx.style = 0;
    WindowClassEx.lpfnWndProc = HoverButtonHandler;
    WindowClassEx.cbClsExtra = 0;
    WindowClassEx.cbWndExtra = 0;
    WindowClassEx.hInstance = instance;
    WindowClassEx.hIcon = ApplicationIcon();
    WindowClassEx.hIconSm = WindowClassEx.hIcon;
    WindowClassEx.hCursor = LoadCursorA(0, MAKEINTRESOURCEA(CursorId(ARROW)));
    WindowClassEx.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    WindowClassEx.lpszMenuName = nullptr;
    WindowClassEx.lpszClassName = SZHOVERCLASS;
    RegisterClassExA(&WindowClassEx);
  }
  return registered;
}

HWND WindowCreate(const char* PcApplicationName) {
  // Full-screen mode replaces the requested size with the screen's, so Width and Height then hold
  // the screen's pixels.
  if (FullScreen) {
    Width = GetSystemMetrics(SM_CXSCREEN);
    Height = GetSystemMetrics(SM_CYSCREEN);
  }
  const DWORD style = FullScreen ? FULLSCREEN_STYLE : WINDOWED_STYLE;
  // A window's size is its outer size: a windowed one asks for the frame around a client
  // area of Width x Height (and the menu bar's room when the program makes one).
  RECT outer = {0, 0, static_cast<LONG>(Width), static_cast<LONG>(Height)};
  if (!FullScreen) AdjustWindowRectEx(&outer, style, ShowMenuBar && CreateMenuBar ? TRUE : FALSE, 0);
  const HWND wnd = CreateWindowExA(0, "GLWindow", PcApplicationName, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                   outer.right - outer.left, outer.bottom - outer.top, 0, 0,
                                   GetModuleHandleA(nullptr), nullptr);
  if (wnd) {
    ShowWindow(wnd, SW_SHOWDEFAULT);
    UpdateWindow(wnd);
  }
  return wnd;
}

bool WindowInit(HWND HParent) {
  int failure = 0;
  // This device context stays in DCWindow for the whole run and is released only by
  // DeleteOGLWindow.
  DCWindow = GetDC(HParent);

  PIXELFORMATDESCRIPTOR pfd;
  std::memset(&pfd, 0, sizeof pfd);
  // The one bit count, truncated to a byte, is asked for every buffer: Bits 24 requests 24 colour,
  // alpha, accumulation, depth, stencil and auxiliary bits.
  const BYTE bits = static_cast<BYTE>(Bits);
  pfd.nSize = 40;
  pfd.nVersion = 1;
  // Application flags from Pixel_Format_Flags are or-ed into the fixed set, so they can add flags
  // but not remove any.
  pfd.dwFlags = static_cast<DWORD>(Pixel_Format_Flags) | VELVIK_PIXEL_FORMAT;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = bits;
  pfd.cAlphaBits = bits;
  pfd.cAccumBits = bits;
  pfd.cDepthBits = bits;
  pfd.cStencilBits = bits;
  pfd.cAuxBuffers = bits;
  pfd.iLayerType = PFD_OVERLAY_PLANE;

  const int format = ChoosePixelFormat(DCWindow, &pfd);
  // ChoosePixelFormat returns 0 when nothing matches; the failure codes only matter as zero or
  // non-zero, and a later one overwrites an earlier one.
  if (format == 0) failure = 1;
  SetPixelFormat(DCWindow, format, &pfd);

  RCWindow = wglCreateContext(DCWindow);
  if (RCWindow == 0) failure = 2;
  // Making the context current on this thread lets later GL calls, such as SetGLMouseMove's, act
  // on this window.
  wglMakeCurrent(DCWindow, RCWindow);
  return failure == 0;
}

bool CreateOGLWindow(const char* AppName, std::int32_t AppWidth, std::int32_t AppHeight,
                     std::int32_t AppBits, bool AppFullScreen) {
  Width = AppWidth;
  Height = AppHeight;
  Bits = AppBits;
  FullScreen = AppFullScreen;

  if (!WindowRegister()) ThrowError("Errore di registro per la rispettiva applicazione!");
  HWindow = WindowCreate(AppName);
  if (ShowMenuBar && CreateMenuBar) CreateMenuBar();
  // The status bar is a child of HWindow and is kept in HStatus, which the window procedure
  // repaints.
  if (ShowStatusBar) HStatus = CreateStatusBar(HWindow);
  if (HWindow == 0) ThrowError("Impossibile creare la finestra per la rispettiva applicazione!");
  if (!WindowInit(HWindow)) ThrowError("la rispettiva applicazione non \xE8 stata inizilizata!");
  // Reaching here means no step failed, since every failure ended the process, so the result is
  // always true.
  return true;
}

void DeleteOGLWindow() {
  // The context is detached from the thread before it is deleted, and the device context is
  // released while its window still exists.
  wglMakeCurrent(DCWindow, 0);
  wglDeleteContext(RCWindow);
  ReleaseDC(HWindow, DCWindow);
  DestroyWindow(HWindow);
}

void ThrowError(const char* PcErrorMessage) {
  MessageBoxA(0, PcErrorMessage, "Error", MB_OK);
  // A fatal start-up failure is reported to the caller of the program as a failure.
  std::exit(1);
}

}  // namespace velvik
