/*
 * GLWndProc writes the main window's messages into the program-wide state of state.h. SetGLMsg
 * feeds it at most one message per call, and SetGLKey reads the key table that key messages fill.
 * Active is set when the window is created and cleared when WM_DESTROY arrives, which also posts
 * the quit message.
 */
#include "velvik/window/wndproc.h"

#include "velvik/window/state.h"
#include "velvik/window/view.h"

namespace velvik {
namespace {

// Default processing: a message without WParam first lets the status bar repaint.
LRESULT Default(HWND Window, UINT AMessage, WPARAM WParam, LPARAM LParam) {
  // Only messages whose WParam is 0 trigger the status-bar update before default processing.
  if (WParam == 0) UpdateWindow(HStatus);
  return DefWindowProcA(Window, AMessage, WParam, LParam);
}

// Client coordinates of a mouse message, as unsigned 16-bit values.
inline std::int32_t MouseX(LPARAM LParam) { return LOWORD(static_cast<std::uintptr_t>(LParam)); }
inline std::int32_t MouseY(LPARAM LParam) { return HIWORD(static_cast<std::uintptr_t>(LParam)); }

// Virtual-key codes outside the key table are ignored.
inline bool InKeyTable(WPARAM code) { return code <= static_cast<WPARAM>(SetKey.high); }

}  // namespace

LRESULT GLWndProc(HWND Window, UINT AMessage, WPARAM WParam, LPARAM LParam) {
  switch (AMessage) {
    case WM_CREATE:
      Active = true;
      return 0;
    case WM_DESTROY:
      Active = false;
      PostQuitMessage(0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(Window, &ps);
      UpdateWindow(HStatus);
      EndPaint(Window, &ps);
      return 0;
    }
    case WM_KEYDOWN:
      if (WParam == static_cast<WPARAM>(VK_ESCAPE)) {
        // Escape sends WM_DESTROY straight to this procedure, clearing Active and posting the quit
        // message, and is not recorded in SetKey.
        SendMessageA(HWindow, WM_DESTROY, 0, 0);
        return 0;
      }
      if (InKeyTable(WParam)) SetKey[static_cast<int>(WParam)] = LongTrue;
      return Default(Window, AMessage, WParam, LParam);
    case WM_KEYUP:
      if (InKeyTable(WParam)) SetKey[static_cast<int>(WParam)] = LongFalse;
      // Releasing any key leaves mouse-look mode.
      MouseFree = false;
      return Default(Window, AMessage, WParam, LParam);
    case WM_COMMAND:
      if (ShowMenuBar && GetInputCommand) GetInputCommand(Window, AMessage, WParam, LParam);
      // Commands skip default processing, whether or not a hook takes them.
      return 0;
    case WM_CONTEXTMENU:
      if (ShowMenuBar && CreateMouseMenu) CreateMouseMenu();
      return Default(Window, AMessage, WParam, LParam);
    case WM_LBUTTONDOWN:
      // Capture keeps WM_MOUSEMOVE arriving while the button is held outside the client area, so
      // drags continue until release.
      ReleaseCapture();
      SetCapture(HWindow);
      ViewLeftPress(MouseX(LParam), MouseY(LParam));
      return Default(Window, AMessage, WParam, LParam);
    case WM_LBUTTONUP:
      ReleaseCapture();
      ViewLeftRelease();
      return Default(Window, AMessage, WParam, LParam);
    case WM_RBUTTONDOWN:
      ReleaseCapture();
      SetCapture(HWindow);
      ViewRightPress(MouseX(LParam), MouseY(LParam));
      return Default(Window, AMessage, WParam, LParam);
    case WM_RBUTTONUP:
      ReleaseCapture();
      ViewRightRelease();
      return Default(Window, AMessage, WParam, LParam);
    case WM_MOUSEMOVE:
      ViewMouseMove(MouseX(LParam), MouseY(LParam));
      return Default(Window, AMessage, WParam, LParam);
    default:
      return Default(Window, AMessage, WParam, LParam);
  }
}

void SetGLMsg() {
  // GetMessageA runs only after PeekMessageA finds a message, so a frame with an empty queue does
  // not wait.
  if (PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE)) {
    GetMessageA(&Msg_, 0, 0, 0);
    TranslateMessage(&Msg_);
    DispatchMessageA(&Msg_);
  }
}

// The unsigned-char cast keeps codes 128..255 from becoming negative indexes; 'A' reads entry 65.
bool SetGLKey(char Key) { return SetKey[static_cast<unsigned char>(Key)] != 0; }

}  // namespace velvik
