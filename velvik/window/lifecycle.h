// Creation and destruction of the framework's single main window and its rendering context.
#pragma once

#include <cstdint>

#include "velvik/platform/win32.h"

namespace velvik {

// Cursor choice codes for OGLWindowSetting's TypeCursor.
inline constexpr std::int32_t ARROW = 1;
inline constexpr std::int32_t IBEAM = 2;
inline constexpr std::int32_t WAIT = 3;
inline constexpr std::int32_t CROSS = 4;
inline constexpr std::int32_t UPARROW = 5;
inline constexpr std::int32_t SIZE = 6;
inline constexpr std::int32_t FILECURSOR = 7;
inline constexpr std::int32_t SIZENWSE = 8;
inline constexpr std::int32_t SIZENESW = 9;
inline constexpr std::int32_t SIZEWE = 10;
inline constexpr std::int32_t SIZENS = 11;
inline constexpr std::int32_t SIZEALL = 12;
inline constexpr std::int32_t NOCURSOR = 13;
inline constexpr std::int32_t HAND = 14;
inline constexpr std::int32_t APPSTARTING = 15;
inline constexpr std::int32_t HELP = 16;

// Icon choice codes for OGLWindowSetting's TypeIcon.
inline constexpr std::int32_t GENERIC = 1;
inline constexpr std::int32_t FILEICON = 2;

// Window styles of the two modes; neither can be resized or maximised by the user.
inline constexpr DWORD WINDOWED_STYLE = 0x96CA0000;    // popup, visible, clip, caption, sysmenu, minimise
inline constexpr DWORD FULLSCREEN_STYLE = 0x96880000;  // popup, visible, clip, border, sysmenu

// Pixel-format flags: the fixed set WindowInit asks for, and a set applications may put
// in Pixel_Format_Flags.
inline constexpr DWORD VELVIK_PIXEL_FORMAT = 0x1067;  // 4199
inline constexpr DWORD VELVIK_ACCELERATION = 8231;    // 0x2027

inline constexpr int STATUSBAR_ID = 30482;

// Records the cursor and icon choices; call before CreateOGLWindow. The file names are
// kept by reference and must outlive the window-class registration.
void OGLWindowSetting(std::int32_t TypeCursor, const char* CurFile, std::int32_t TypeIcon,
                      const char* IcoFile);
// Registers the classes, creates the main window and makes an OpenGL context current.
// Every failure is shown under "Error" and ends the process (exit code 1).
bool CreateOGLWindow(const char* AppName, std::int32_t AppWidth, std::int32_t AppHeight,
                     std::int32_t AppBits, bool AppFullScreen);
// Releases the rendering context and the device context and destroys the main window.
void DeleteOGLWindow();

// Shows PcErrorMessage in a message box captioned "Error" and ends the process with exit code 1.
[[noreturn]] void ThrowError(const char* PcErrorMessage);
bool WindowRegister();
HWND WindowCreate(const char* PcApplicationName);
bool WindowInit(HWND HParent);

}  // namespace velvik
