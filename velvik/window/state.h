// The framework's window, input and view state: one set of program-wide variables for
// its single main window. The window procedure and the view-control rules write most of
// them; applications read Active, DCWindow and FullScreen directly.
#pragma once

#include <cstdint>
#include <string>

#include "velvik/platform/win32.h"
#include "velvik/types.h"

namespace velvik {

// ---- window and rendering context ----
inline HWND HWindow = 0;          // the main window
inline HDC DCWindow = 0;          // its device context, kept for the whole run
inline HGLRC RCWindow = 0;        // the OpenGL rendering context
inline std::int32_t Width = 0;    // outer width of the main window, pixels
inline std::int32_t Height = 0;   // outer height of the main window, pixels
inline std::int32_t Bits = 0;     // bits requested for every buffer of the pixel format
inline bool FullScreen = false;   // full-screen mode chosen
inline bool Active = false;       // the main window exists and the program should keep running
inline MSG Msg_ = {};             // the last message taken from the queue
inline WNDCLASSEXA WindowClassEx = {};  // the "IMAGEBUTTON" class record

// ---- window settings chosen before the window is created ----
inline std::int32_t SetTypeCursor = 0;     // cursor code ARROW (1) .. HELP (16)
inline const char* CursorFile = nullptr;   // cursor file for FILECURSOR (7); the caller's text
inline std::int32_t SetTypeIcon = 0;       // icon code GENERIC (1) or FILEICON (2)
inline const char* IconFile = nullptr;     // icon file for FILEICON; the caller's text
inline std::int32_t Pixel_Format_Flags = 0;  // extra pixel-format flags or-ed into the fixed set

// ---- optional menu bar and status bar ----
using TMenuProc = void (*)();
inline bool ShowMenuBar = false;
inline TMenuProc CreateMenuBar = nullptr;
inline TMenuProc CreateMouseMenu = nullptr;
inline WNDPROC GetInputCommand = nullptr;
inline bool ShowStatusBar = false;
inline HWND HStatus = 0;          // the status bar, 0 when there is none
inline HWND AWnd = 0;             // the status bar as just created
using TFileName = char[261];
inline TFileName FileName = {};   // initial status-bar text
inline Array<std::int32_t, 1, 20> StatusItem = {};  // right edge of each status-bar part
inline std::int32_t MaxStatusItem = 0;              // number of status-bar parts, 0..20
inline Array<std::int32_t, 1, 20> Edges = {};       // part edges handed to the status bar

// ---- keyboard ----
inline Array<LongBool, 0, 500> SetKey = {};  // held state per virtual-key code

// ---- mouse ----
inline bool LeftMouseDown = false;
inline bool RightMouseDown = false;
inline bool LeftMouseDown2 = false;
inline bool RightMouseDown2 = false;
inline bool MouseFree = false;    // mouse-look mode
inline std::int32_t XCoord = 0, YCoord = 0;  // anchor of the left drag, client pixels
inline std::int32_t ZCoord = 0;              // anchor of the right drag (vertical)
inline std::int32_t SetMX = 0, SetMY = 0;    // position of the last left press; 0 when up
inline std::int32_t SetOMX = 0, SetOMY = 0;  // latest pointer position
inline POINT MPos = {0, 0};                  // cursor position read in mouse-look mode
inline std::int32_t MSpeed = 0;              // mouse sensitivity

// ---- view ----
inline float XRot = 0.0f;
inline float YRot = 0.0f;
inline float Depth = 0.0f;
inline float XRot2 = 0.0f;
inline float YRot2 = 0.0f;
inline float Depth2 = 0.0f;
inline TGLVertex My = {0.0f, 0.0f, 0.0f};   // the translation SetGLMouseMove applied last

// ---- image buttons ----
inline std::string BmpType;  // prefix of the image buttons' bitmap file names

// ---- framework version ----
inline constexpr const char* VelvikVersion = "1.0";

}  // namespace velvik
