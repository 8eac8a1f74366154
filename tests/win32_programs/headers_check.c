/* The layer's Win32 headers as a program written for Windows includes them, compiled as C
   (the compiler's default and C99) and as C++ (11, 14, 17, 20 and the compiler's default):
   handles, the casts classic programs write, windef.h's spellings, tchar.h's generic text,
   the DPI names, display modes and wglext.h's entry-point types and tokens, each checked for
   the value it gives. The program has a
   main of its own (through tchar.h's _tmain) beside a WinMain: built through
   Velvik::windows, its main is the one that runs. It makes a window with an OpenGL context
   the classic way, prints one line per failed check, "main ran" at the end, and ends with
   the number of failed checks. */
#include <windows.h>
/* min and max as windows.h defines them, read before other headers: libstdc++'s take both
   back after any windows.h (mingw-w64's windows.h includes them itself in C++). */
#if defined(max) && defined(min)
#define MIN_MAX_DEFINED 1
static const int kLarger = max(3, 7), kSmaller = min(-3, 7);
#elif !defined(__cplusplus)
#error "windows.h defines min and max unless NOMINMAX is defined"
#endif
#include <mmsystem.h>
#include <tchar.h>
#include <GL/gl.h>
#include <GL/wglext.h>
#include <stddef.h>
#include <stdio.h>

#if !defined(WGL_EXT_swap_control) || !defined(WGL_EXT_extensions_string) || !defined(WGL_ARB_extensions_string) || \
    !defined(WGL_ARB_pixel_format) || !defined(WGL_ARB_multisample)
#error "GL/wglext.h names the WGL extensions the layer has"
#endif
#ifndef GL_VERSION
#error "GL/gl.h is the system's"
#endif

static int failures = 0;

#define CHECK(condition)                                                 \
    do {                                                                 \
        if (!(condition)) {                                              \
            printf("line %d: %s does not hold\n", __LINE__, #condition); \
            ++failures;                                                  \
        }                                                                \
    } while (0)

/* Declared with every calling-convention spelling a classic program uses. */
static int WINAPI ByWinapi(int n) { return n + 1; }
static int CALLBACK ByCallback(int n) { return n + 2; }
static int APIENTRY ByApientry(int n) { return n + 3; }
static int __stdcall ByStdcall(int n) { return n + 4; }
static int __cdecl ByCdecl(int n) { return n + 5; }
static int PASCAL ByPascal(int n) { return n + 6; }

static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

/* The entry a WinMain program would have: never called here, where main is the program's own. */
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    UNREFERENCED_PARAMETER(hInstance);
    UNREFERENCED_PARAMETER(hPrevInstance);
    UNREFERENCED_PARAMETER(lpCmdLine);
    UNREFERENCED_PARAMETER(nCmdShow);
    printf("WinMain ran\n");
    return 100;
}

static void Handles(void)
{
    HWND hWnd = NULL;
    HDC hDC = NULL;
    HGLRC hRC = NULL;
    HINSTANCE hInstance = GetModuleHandle(NULL);
    HMODULE hModule = hInstance;
    HBRUSH window = (HBRUSH)(COLOR_WINDOW + 1);
    /* The classic spelling adds one to the pointer: a step of the handle's one-int struct,
       so it names the colour sizeof(int) further on, as with windows.h. */
    HBRUSH classic = (HBRUSH)COLOR_WINDOW + 1;
    HBRUSH face = (HBRUSH)(COLOR_BTNFACE + 1);
    HANDLE any = (HANDLE)window;
    HGDIOBJ object = (HGDIOBJ)GetStockObject(BLACK_BRUSH);
    HCURSOR arrow = LoadCursor(NULL, IDC_ARROW);

    CHECK(hWnd == NULL && hDC == NULL && hRC == NULL);
    CHECK(hModule != NULL);
    CHECK(sizeof *window == sizeof(int));
    CHECK((UINT_PTR)window == 6);
    CHECK((UINT_PTR)classic == COLOR_WINDOW + sizeof(int));
    CHECK((UINT_PTR)classic == COLOR_WINDOWTEXT + 1);
    CHECK((UINT_PTR)face == 16);
    CHECK(any == (HANDLE)6);
    CHECK(object != NULL);
    CHECK(arrow != NULL);
    CHECK(IDC_ARROW == MAKEINTRESOURCE(32512));
    CHECK(IS_INTRESOURCE(IDC_ARROW));
    CHECK(HWND_TOP == NULL && HWND_TOPMOST == (HWND)-1 && HWND_NOTOPMOST == (HWND)-2 && HWND_BOTTOM == (HWND)1);

    /* The system colours a class background of (HBRUSH)(COLOR_x + 1) paints (the others,
       Windows 10's, are checked on the screen). */
    CHECK(GetSysColor(COLOR_WINDOW) == RGB(255, 255, 255));
    CHECK(GetSysColor(COLOR_WINDOWTEXT) == RGB(0, 0, 0));
    CHECK(GetSysColor(COLOR_MENUBAR + 1) == 0 && GetSysColor(-1) == 0);
    CHECK(GetSysColorBrush(COLOR_WINDOW) != NULL);
    CHECK(GetSysColorBrush(COLOR_3DFACE) == GetSysColorBrush(COLOR_BTNFACE));
    CHECK(GetSysColorBrush(COLOR_MENUBAR + 1) == NULL);
    /* A system brush survives DeleteObject; a colour index is no object at all. */
    DeleteObject(GetSysColorBrush(COLOR_WINDOW));
    CHECK(GetSysColorBrush(COLOR_WINDOW) != NULL);
    CHECK(!DeleteObject(window));
}

static void Spellings(void)
{
    BOOL done = FALSE;
    BOOLEAN flag = TRUE;
    byte small = 200;
    BYTE large = 255;
    CONST char FAR *farText = "far";
    CONST char NEAR *nearText = "near";
    char far *lowFar = NULL;
    char near *lowNear = NULL;
    LPVOID anything = &done;
    LPCVOID constant = anything;
    PROC proc = NULL;
    FARPROC farProc = NULL;
    LARGE_INTEGER count;
    __int64 ticks = 0;
    RECT rect;
    POINT point = {3, 4};
    char path[MAX_PATH];
    MSG msg;

    CHECK(!done && flag == 1 && small == 200 && large == 255);
    CHECK(farText[0] == 'f' && nearText[0] == 'n' && lowFar == NULL && lowNear == NULL);
    CHECK(constant == anything && proc == NULL && farProc == NULL);
    CHECK(sizeof(BYTE) == 1 && sizeof(WORD) == 2 && sizeof(DWORD) == 4 && sizeof(LONG) == 4);
    CHECK(sizeof(UINT) == 4 && sizeof(INT) == 4 && sizeof(SHORT) == 2 && sizeof(BOOL) == 4);
    CHECK(sizeof(WPARAM) == sizeof(void *) && sizeof(LPARAM) == sizeof(void *));
    CHECK(sizeof(LRESULT) == sizeof(void *) && sizeof(UINT_PTR) == sizeof(void *));
    CHECK(sizeof(LONG_PTR) == sizeof(void *) && sizeof(DWORD_PTR) == sizeof(void *));
    CHECK(sizeof(HANDLE) == sizeof(void *) && sizeof(HWND) == sizeof(void *));
    CHECK(sizeof(LARGE_INTEGER) == 8 && sizeof(PIXELFORMATDESCRIPTOR) == 40);
    CHECK((LONG)-1 < 0 && (DWORD)-1 > 0);

    CHECK(ByWinapi(0) == 1 && ByCallback(0) == 2 && ByApientry(0) == 3);
    CHECK(ByStdcall(0) == 4 && ByCdecl(0) == 5 && ByPascal(0) == 6);

    CHECK(LOWORD(0x12345678) == 0x5678 && HIWORD(0x12345678) == 0x1234);
    CHECK(LOBYTE(0x1234) == 0x34 && HIBYTE(0x1234) == 0x12);
    CHECK(MAKEWORD(0x34, 0x12) == 0x1234);
    CHECK(MAKELONG(0x5678, 0x1234) == 0x12345678);
    CHECK(MAKEWPARAM(1, 2) == 0x20001 && MAKELPARAM(0xFFFF, 0) == 0xFFFF);
    CHECK(LOWORD(MAKELPARAM(-3, 7)) == 0xFFFD && (short)LOWORD(MAKELPARAM(-3, 7)) == -3);
    CHECK(RGB(1, 2, 3) == 0x030201);
    CHECK(GetRValue(0x030201) == 1 && GetGValue(0x030201) == 2 && GetBValue(0x030201) == 3);
#ifdef MIN_MAX_DEFINED
    CHECK(kLarger == 7 && kSmaller == -3);
#endif

    count.QuadPart = 0x100000002LL;
    CHECK(count.LowPart == 2 && count.HighPart == 1 && count.u.LowPart == 2 && count.u.HighPart == 1);
    CHECK(sizeof path == 260);
    CHECK(sizeof ticks == 8 && QueryPerformanceCounter((LARGE_INTEGER *)&ticks) && ticks != 0);
    ZeroMemory(&rect, sizeof rect);
    CHECK(rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0);
    SetRect(&rect, 1, 2, 30, 40);
    CopyMemory(&msg.pt, &point, sizeof point);
    CHECK(rect.right == 30 && msg.pt.x == 3 && msg.pt.y == 4);

    CHECK(WM_KEYDOWN == 0x0100 && VK_ESCAPE == 0x1B && WS_OVERLAPPEDWINDOW == 0xCF0000);
    CHECK(CW_USEDEFAULT == (int)0x80000000 && SW_SHOWNORMAL == 1 && PM_REMOVE == 1);
    CHECK(GWL_STYLE == -16 && MB_ICONEXCLAMATION == 0x30 && PFD_SUPPORT_OPENGL == 0x20);
    CHECK(timeGetTime() - GetTickCount() < 1000);
    CHECK(SND_SYNC == 0 && SND_ASYNC == 1 && SND_NODEFAULT == 2 && SND_MEMORY == 4 && SND_LOOP == 8);
    CHECK(SND_NOSTOP == 0x10 && SND_PURGE == 0x40 && SND_NOWAIT == 0x2000 && SND_ALIAS == 0x10000);
    CHECK(SND_FILENAME == 0x20000);
    /* Nothing plays: stopping it succeeds, sound device or not. */
    CHECK(PlaySound(NULL, NULL, 0) && PlaySound(NULL, NULL, SND_PURGE));
}

static void GenericText(void)
{
    TCHAR text[16] = _T("classic");
    _TCHAR copy[16];
    LPCTSTR same = TEXT("classic");
    LPTSTR writable = text;

    CHECK(sizeof(TCHAR) == 1 && sizeof(_TCHAR) == 1);
    CHECK(_tcslen(text) == 7 && _tcscmp(writable, same) == 0);
    _tcscpy(copy, _TEXT("win"));
    _tcscat(copy, __T("32"));
    CHECK(_tcscmp(copy, _T("win32")) == 0 && _tcschr(copy, _T('3')) == copy + 3);
    _stprintf(copy, _T("%d"), 1998);
    CHECK(_ttoi(copy) == 1998);
}

/* The DPI names: an awareness context is a handle of its own, its values casts of small
   negative numbers; the desktops the checks run on are at 96 dpi. (What a program that
   declares nothing is told differs under Wine 8, which has every program aware.) */
static void Dpi(void)
{
    DPI_AWARENESS_CONTEXT context = DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2;
    DPI_AWARENESS awareness = GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
    HDC screen = GetDC(NULL);

    CHECK(USER_DEFAULT_SCREEN_DPI == 96 && WM_DPICHANGED == 0x02E0 && LOGPIXELSX == 88 && LOGPIXELSY == 90);
    CHECK(context == (DPI_AWARENESS_CONTEXT)-4 && DPI_AWARENESS_CONTEXT_UNAWARE == (DPI_AWARENESS_CONTEXT)-1);
    CHECK(IsValidDpiAwarenessContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE));
    CHECK(!IsValidDpiAwarenessContext((DPI_AWARENESS_CONTEXT)-9));
    CHECK(awareness == DPI_AWARENESS_SYSTEM_AWARE && DPI_AWARENESS_INVALID == -1);
    CHECK(!AreDpiAwarenessContextsEqual(DPI_AWARENESS_CONTEXT_UNAWARE, context));
    CHECK(GetDpiForSystem() == USER_DEFAULT_SCREEN_DPI);
    CHECK(GetDeviceCaps(screen, LOGPIXELSY) == USER_DEFAULT_SCREEN_DPI);
    ReleaseDC(NULL, screen);
}

/* The names classic programs use around their window: the cursor's counter, the 32-bit
   window values (GWL_USERDATA where windows.h has it: not in 64-bit Windows'), the stock
   icons, WaitMessage, and the values of WM_ACTIVATE's and WM_SYSCOMMAND's words. */
static void ClassicNames(HWND hWnd)
{
    MSG msg;

    CHECK(ShowCursor(FALSE) == -1 && ShowCursor(TRUE) == 0);
    CHECK((GetWindowLong(hWnd, GWL_STYLE) & WS_POPUP) != 0);
#ifndef _WIN64
    CHECK(SetWindowLong(hWnd, GWL_USERDATA, 42) == 0 && GetWindowLong(hWnd, GWL_USERDATA) == 42);
#endif
    CHECK(LoadIcon(NULL, IDI_WINLOGO) != NULL && LoadIcon(NULL, IDI_ERROR) == LoadIcon(NULL, IDI_HAND));
    CHECK(PostMessage(hWnd, WM_USER, 0, 0) && WaitMessage() && PeekMessage(&msg, hWnd, WM_USER, WM_USER, PM_REMOVE));
    CHECK(WA_INACTIVE == 0 && WA_ACTIVE == 1 && WA_CLICKACTIVE == 2 && HWND_DESKTOP == NULL);
    CHECK(SC_SCREENSAVE == 0xF140 && SC_MONITORPOWER == 0xF170 && CS_OWNDC == 0x0020);
}

/* DEVMODE laid out as Win32's, the display-mode names' values, and the mode in force: the
   screen's size, which CDS_TEST accepts. */
static void DisplayModes(void)
{
    DEVMODE mode;
    CHECK(sizeof(DEVMODE) == 156);
    CHECK(offsetof(DEVMODE, dmFields) == 40 && offsetof(DEVMODE, dmPosition) == 44);
    CHECK(offsetof(DEVMODE, dmBitsPerPel) == 104 && offsetof(DEVMODE, dmPelsWidth) == 108);
    CHECK(offsetof(DEVMODE, dmPelsHeight) == 112 && offsetof(DEVMODE, dmDisplayFrequency) == 120);
    CHECK(DM_BITSPERPEL == 0x40000 && DM_PELSWIDTH == 0x80000 && DM_PELSHEIGHT == 0x100000);
    CHECK(DM_DISPLAYFREQUENCY == 0x400000 && DM_DISPLAYFLAGS == 0x200000);
    CHECK(CDS_UPDATEREGISTRY == 1 && CDS_TEST == 2 && CDS_FULLSCREEN == 4 && CDS_RESET == 0x40000000);
    CHECK(DISP_CHANGE_SUCCESSFUL == 0 && DISP_CHANGE_RESTART == 1 && DISP_CHANGE_FAILED == -1);
    CHECK(DISP_CHANGE_BADMODE == -2 && DISP_CHANGE_NOTUPDATED == -3 && DISP_CHANGE_BADFLAGS == -4);
    CHECK(DISP_CHANGE_BADPARAM == -5);
    CHECK(ENUM_CURRENT_SETTINGS == (DWORD)-1 && ENUM_REGISTRY_SETTINGS == (DWORD)-2);

    ZeroMemory(&mode, sizeof mode);
    mode.dmSize = sizeof mode;
    CHECK(EnumDisplaySettings(NULL, ENUM_CURRENT_SETTINGS, &mode));
    CHECK((int)mode.dmPelsWidth == GetSystemMetrics(SM_CXSCREEN) && (int)mode.dmPelsHeight == GetSystemMetrics(SM_CYSCREEN));
    CHECK(mode.dmBitsPerPel >= 16);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    CHECK(ChangeDisplaySettings(&mode, CDS_TEST) == DISP_CHANGE_SUCCESSFUL);
}

/* A window with an OpenGL context, the classic way, and the WGL extensions through
   wglGetProcAddress into wglext.h's types. (A PROC is cast to its type through
   void (*)(void), which -Wextra takes as a cast to any function type, with windows.h too.) */
static void Extensions(void)
{
    static PIXELFORMATDESCRIPTOR pfd = {
        sizeof(PIXELFORMATDESCRIPTOR), 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
        PFD_TYPE_RGBA, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};
    WNDCLASS wc;
    HINSTANCE hInstance = GetModuleHandle(NULL);
    HWND hWnd;
    HDC hDC;
    HGLRC hRC;
    int format;
    PFNWGLGETEXTENSIONSSTRINGEXTPROC wglGetExtensionsStringEXT;
    PFNWGLGETEXTENSIONSSTRINGARBPROC wglGetExtensionsStringARB;
    PFNWGLSWAPINTERVALEXTPROC wglSwapIntervalEXT;
    PFNWGLGETSWAPINTERVALEXTPROC wglGetSwapIntervalEXT;
    PFNWGLCHOOSEPIXELFORMATARBPROC wglChoosePixelFormatARB;

    ZeroMemory(&wc, sizeof wc);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = (WNDPROC)WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = TEXT("HeadersCheck");
    CHECK(RegisterClass(&wc) != 0);
    hWnd = CreateWindowEx(0, TEXT("HeadersCheck"), TEXT("Headers check"), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          0, 0, 64, 48, NULL, NULL, hInstance, NULL);
    CHECK(hWnd != NULL);
    if (!hWnd) return;
    hDC = GetDC(hWnd);
    format = ChoosePixelFormat(hDC, &pfd);
    CHECK(format != 0 && SetPixelFormat(hDC, format, &pfd));
    hRC = wglCreateContext(hDC);
    CHECK(hRC != NULL && wglMakeCurrent(hDC, hRC));
    CHECK(glGetString(GL_VERSION) != NULL);

    wglGetExtensionsStringEXT =
        (PFNWGLGETEXTENSIONSSTRINGEXTPROC)(void (*)(void))wglGetProcAddress("wglGetExtensionsStringEXT");
    wglGetExtensionsStringARB =
        (PFNWGLGETEXTENSIONSSTRINGARBPROC)(void (*)(void))wglGetProcAddress("wglGetExtensionsStringARB");
    wglSwapIntervalEXT = (PFNWGLSWAPINTERVALEXTPROC)(void (*)(void))wglGetProcAddress("wglSwapIntervalEXT");
    wglGetSwapIntervalEXT = (PFNWGLGETSWAPINTERVALEXTPROC)(void (*)(void))wglGetProcAddress("wglGetSwapIntervalEXT");
    CHECK(wglGetExtensionsStringEXT && strstr(wglGetExtensionsStringEXT(), "WGL_EXT_swap_control"));
    CHECK(wglGetExtensionsStringARB && strstr(wglGetExtensionsStringARB(hDC), "WGL_EXT_swap_control"));
    CHECK(wglSwapIntervalEXT && !wglSwapIntervalEXT(-1));
    CHECK(wglGetSwapIntervalEXT && wglGetSwapIntervalEXT() >= 0);
    CHECK(wglGetProcAddress("wglNoSuchCallEXT") == NULL);

    /* Formats by their attributes, and the tokens' values. */
    CHECK(WGL_DRAW_TO_WINDOW_ARB == 0x2001 && WGL_SUPPORT_OPENGL_ARB == 0x2010 && WGL_DOUBLE_BUFFER_ARB == 0x2011);
    CHECK(WGL_PIXEL_TYPE_ARB == 0x2013 && WGL_TYPE_RGBA_ARB == 0x202B && WGL_COLOR_BITS_ARB == 0x2014);
    CHECK(WGL_DEPTH_BITS_ARB == 0x2022 && WGL_ACCELERATION_ARB == 0x2003 && WGL_FULL_ACCELERATION_ARB == 0x2027);
    CHECK(WGL_SAMPLE_BUFFERS_ARB == 0x2041 && WGL_SAMPLES_ARB == 0x2042);
    wglChoosePixelFormatARB =
        (PFNWGLCHOOSEPIXELFORMATARBPROC)(void (*)(void))wglGetProcAddress("wglChoosePixelFormatARB");
    CHECK(wglChoosePixelFormatARB != NULL);
    if (wglChoosePixelFormatARB) {
        static const int wanted[] = {WGL_DRAW_TO_WINDOW_ARB, GL_TRUE, WGL_SUPPORT_OPENGL_ARB, GL_TRUE,
                                     WGL_DOUBLE_BUFFER_ARB, GL_TRUE, WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB, 0};
        int formats[4];
        UINT count = 0;
        CHECK(wglChoosePixelFormatARB(hDC, wanted, NULL, 4, formats, &count) && count >= 1);
    }

    ClassicNames(hWnd);

    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(hRC);
    ReleaseDC(hWnd, hDC);
    DestroyWindow(hWnd);
    UnregisterClass(TEXT("HeadersCheck"), hInstance);
}

int _tmain(void)
{
    Handles();
    Spellings();
    GenericText();
    Dpi();
    DisplayModes();
    Extensions();
    printf("main ran\n");
    return failures;
}
