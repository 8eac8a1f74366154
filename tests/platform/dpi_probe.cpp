// A Win32 program on a desktop of more dots per inch than 96. It declares its awareness as
// MODE says (nothing, SetProcessDPIAware, SetProcessDpiAwarenessContext with per-monitor
// version 2, or, built with the manifest's stand-in, a second declaration that must fail),
// prints what it then sees of the screen and of a pop-up window it shows at 100,80 with a
// 400 x 300 client area, whose picture (drawn with OpenGL, into framebuffer 0 bound as a
// program that also draws off the screen binds it) is a checkerboard of single pixels. Then it reports its input, as lines on standard output:
//   click X Y, cursor X Y, in client X Y   for a left click: the message's point, GetCursorPos
//                                          and that through ScreenToClient
//   warped                                 after W, which puts the cursor at 150,130
//   dpi changed D, suggested L T R B       for WM_DPICHANGED, whose rectangle it then takes
//   client W H                             after each WM_SIZE
// Escape ends it.
//
// Usage: dpi_probe unaware|system|context|manifest
#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/platform/probe_class.h"

namespace {

HDC dc = nullptr;
std::vector<unsigned char> pixels;

void Print(const char* format, long a = 0, long b = 0, long c = 0, long d = 0) {
  std::printf(format, a, b, c, d);
  std::printf("\n");
  std::fflush(stdout);
}

// The checkerboard over the whole client area: pixel (x, y) from the top-left corner white
// where x + y is even. (OpenGL's rows go upwards.)
void Draw(HWND wnd) {
  RECT client = {};
  GetClientRect(wnd, &client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return;
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      const unsigned char v = (x + height - 1 - row) % 2 == 0 ? 255 : 0;
      unsigned char* p = &pixels[(static_cast<std::size_t>(row) * width + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  // As a program that also draws off the screen goes back to its window: framebuffer 0.
  static const auto bindFramebuffer =
      reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(reinterpret_cast<void (*)()>(wglGetProcAddress("glBindFramebuffer")));
  if (bindFramebuffer) bindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRasterPos2f(-1, -1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  SwapBuffers(dc);
}

LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(wnd, &ps);
      EndPaint(wnd, &ps);
      if (dc) Draw(wnd);
      return 0;
    }
    case WM_SIZE:
      Print("client %ld %ld", LOWORD(lParam), HIWORD(lParam));
      InvalidateRect(wnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN: {
      POINT cursor = {};
      GetCursorPos(&cursor);
      POINT inside = cursor;
      ScreenToClient(wnd, &inside);
      std::printf("click %d %d, cursor %ld %ld, in client %ld %ld\n", static_cast<short>(LOWORD(lParam)),
                  static_cast<short>(HIWORD(lParam)), static_cast<long>(cursor.x), static_cast<long>(cursor.y),
                  static_cast<long>(inside.x), static_cast<long>(inside.y));
      std::fflush(stdout);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == 'W') {
        SetCursorPos(150, 130);
        Print("warped");
      } else if (wParam == VK_ESCAPE) {
        DestroyWindow(wnd);
      }
      return 0;
    case WM_DPICHANGED: {
      const RECT* r = reinterpret_cast<const RECT*>(lParam);
      std::printf("dpi changed %u, suggested %ld %ld %ld %ld\n", static_cast<unsigned>(LOWORD(wParam)),
                  static_cast<long>(r->left), static_cast<long>(r->top), static_cast<long>(r->right),
                  static_cast<long>(r->bottom));
      std::fflush(stdout);
      SetWindowPos(wnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(wnd, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* mode = argv[1];
  // The declaration and its answer (FALSE comes with the reason in GetLastError).
  BOOL declared = TRUE;
  SetLastError(0);
  if (std::strcmp(mode, "system") == 0) {
    declared = SetProcessDPIAware();
  } else if (std::strcmp(mode, "context") == 0) {
    declared = SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  } else if (std::strcmp(mode, "manifest") == 0) {
    // The manifest declared the awareness before the program ran: a call cannot change it.
    declared = SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_UNAWARE);
  } else if (std::strcmp(mode, "unaware") != 0) {
    return 2;
  }
  const DWORD error = declared ? 0 : GetLastError();
  Print("declared %ld error %ld", declared, static_cast<long>(error));
  Print("aware %ld, awareness %ld", IsProcessDPIAware(),
        GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()));
  const HDC screen = GetDC(nullptr);
  Print("system dpi %ld, device %ld %ld", static_cast<long>(GetDpiForSystem()), GetDeviceCaps(screen, LOGPIXELSX),
        GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  Print("screen %ld %ld", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));

  if (!RegisterProbeClass("DpiProbe", Proc)) return 1;
  const HWND wnd = CreateWindowExA(0, "DpiProbe", "DPI probe", WS_POPUP, 100, 80, 400, 300, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
  if (!wnd) return 3;
  dc = GetDC(wnd);
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cDepthBits = 24;
  if (!SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd)) return 4;
  const HGLRC rc = wglCreateContext(dc);
  if (!rc || !wglMakeCurrent(dc, rc)) return 5;
  ShowWindow(wnd, SW_SHOW);
  UpdateWindow(wnd);
  SetForegroundWindow(wnd);

  RECT client = {}, outer = {};
  GetClientRect(wnd, &client);
  GetWindowRect(wnd, &outer);
  Print("window dpi %ld, awareness %ld", static_cast<long>(GetDpiForWindow(wnd)),
        GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(wnd)));
  Print("window %ld %ld %ld %ld", outer.left, outer.top, outer.right, outer.bottom);
  Print("shown %ld %ld", client.right, client.bottom);
  RunMessageLoop();
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
  ReleaseDC(wnd, dc);
  Print("ended");
  return 0;
}
