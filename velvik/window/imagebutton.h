// Image buttons: child windows of the "IMAGEBUTTON" class showing a normal, a hover and a
// pressed picture read from BMP files, shaped like the normal picture without its key
// colour, posting WM_COMMAND with their identifier to their parent when clicked.
#pragma once

#include <cstdint>

#include "velvik/platform/win32.h"

namespace velvik {

// The class name, and the names of the properties each button keeps on its window.
inline constexpr const char* SZHOVERCLASS = "IMAGEBUTTON";
inline constexpr const char* NORMALBMP = "NORMALBITMAP";     // surface of the normal picture
inline constexpr const char* HOVERBMP = "HOVERBITMAP";       // surface of the hover picture
inline constexpr const char* PRESSBMP = "PRESSBITMAP";       // surface of the pressed picture
inline constexpr const char* HOVERMODE = "HOVERMODEBYTE";    // the state, 1..3
inline constexpr const char* BUTTONRGN = "HOVERBUTTONREGION";  // the hit-test region

// Button states, kept in the "HOVERMODEBYTE" property as the value of its handle.
inline constexpr std::uintptr_t BUTTON_NORMAL = 1;
inline constexpr std::uintptr_t BUTTON_HOVER = 2;
inline constexpr std::uintptr_t BUTTON_PRESSED = 3;

// Key colour of the buttons' pictures (RGB(255, 0, 255)) and its tolerance.
inline constexpr COLORREF BUTTON_TRANSCOLOR = 0x00FF00FF;
inline constexpr std::uint8_t BUTTON_TOLERANCE = 1;
// A new button is moved this far left and up from where it was created.
inline constexpr int BUTTON_OFFSET_X = 3;
inline constexpr int BUTTON_OFFSET_Y = 19;

// Region building: the rectangle buffer grows by ALLOC_UNIT rectangles; a batch becomes a
// region when it holds MAX_REGION_BATCH rectangles.
inline constexpr int ALLOC_UNIT = 100;
inline constexpr int MAX_REGION_BATCH = 2000;

// The state of a button (BUTTON_NORMAL .. BUTTON_PRESSED); 0 when it has none.
std::uintptr_t ButtonState(HWND Wnd);

// The window procedure of the "IMAGEBUTTON" class.
LRESULT HoverButtonHandler(HWND Wnd, UINT IMsg, WPARAM WParam, LPARAM LParam);

// Loads a BMP file as a bitmap section and makes a palette for it: its own colours (256
// entries, black past the colours it has) for 8 bits or fewer, the halftone palette
// otherwise. The bitmap, 0 on failure (Pal untouched then). The caller owns both.
HBITMAP LoadBmpFromFile(const char* FileName, HPALETTE& Pal);

// A region of the picture's pixels that are not of the key colour: red, green and blue
// each within the key's value .. value + Tolerance (capped at 255). Horizontal runs one
// pixel high, origin at the top-left corner. 0 when the file cannot be loaded or a device
// context or bitmap cannot be made. The caller owns the region.
HRGN BitmapToRegion(const char* BmpName, COLORREF TransColor, std::uint8_t Tolerance);

}  // namespace velvik
