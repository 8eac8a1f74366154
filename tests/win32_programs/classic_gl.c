/* A Win32 OpenGL program written the way such programs were in the early 2000s: WinMain, a
   question asking for full screen, a CreateGLWindow/DestroyGLWindow pair that switches the
   display mode with ChangeDisplaySettings, keys[256] kept from WM_KEYDOWN and WM_KEYUP, a
   PeekMessage loop, ShowCursor, CS_OWNDC and wglUseFontBitmaps text. F1 toggles full
   screen, Escape ends it.

   The picture: a dark blue background, a green left half and the line "CLASSIC" in white
   bitmap text at the top-left corner. What the program sees is printed on standard output,
   a line each: the mode it asked for and the answer, its window's client size and the
   screen's, each WM_DISPLAYCHANGE, and how many white pixels its text left in the frame. */
#include <windows.h>
#include <GL/gl.h>
#include <stdio.h>
#include <string.h>

/* This is the mode asked for; when the monitor refuses it, full screen falls back to the current
   mode's size. */
#define MODE_WIDTH 640
#define MODE_HEIGHT 480

/* These handles are shared by CreateGLWindow, DestroyGLWindow, the window procedure and the loop.
   DestroyGLWindow checks each one, so it can undo a half-made window. */
static HDC hDC = NULL;
static HGLRC hRC = NULL;
static HWND hWnd = NULL;
static HINSTANCE hInstance;
static GLuint textBase;
static BOOL keys[256];
/* Cleared when the window is deactivated, so the loop waits for messages instead of drawing. */
static BOOL active = TRUE;
/* DestroyGLWindow also reads this flag, so it must still describe the window being destroyed when
   that runs. */
static BOOL fullscreen = TRUE;
static int clientWidth, clientHeight;
/* Reset with each new window, so the text count is printed once per window, from its first frame. */
static BOOL textCounted;

static void Say(const char *line) {
  fputs(line, stdout);
  fputc('\n', stdout);
  fflush(stdout);
}

static void ResizeScene(int width, int height) {
  /* A height of 0, as a minimized window's WM_SIZE gives, becomes 1. */
  if (height == 0) height = 1;
  clientWidth = width;
  clientHeight = height;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  /* One unit is one pixel with the origin at the bottom-left, so DrawScene's coordinates are
     pixels: at 640 x 480 the green quad spans x 0..320 and y 0..420. */
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

static void MakeFont(void) {
  HFONT font, old;
  /* One list for each character code from 32 to 127; this needs the current context made in
     CreateGLWindow. */
  textBase = glGenLists(96);
  font = CreateFont(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                    ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, "Courier New");
  old = (HFONT)SelectObject(hDC, font);
  if (!wglUseFontBitmaps(hDC, 32, 96, textBase)) Say("wglUseFontBitmaps failed");
  /* The font stays selected only while the glyphs are copied into the lists; then the old one is
     restored and the font is deleted. */
  SelectObject(hDC, old);
  DeleteObject(font);
}

static void Print(const char *text) {
  glPushAttrib(GL_LIST_BIT);
  /* The lists start at code 32, so shifting the base by 32 lets each byte act as its own list
     number: 'C' (67) calls textBase + 35. The push and pop keep the changed base from reaching
     other code. */
  glListBase(textBase - 32);
  glCallLists((GLsizei)strlen(text), GL_UNSIGNED_BYTE, text);
  glPopAttrib();
}

/* The white pixels the text left in the top-left corner of the frame just drawn. */
static int CountTextPixels(void) {
  static unsigned char pixels[200 * 40 * 4];
  int i, white = 0;
  glReadBuffer(GL_BACK);
  /* GL rows count from the bottom, so y = clientHeight - 40 reads the top 40 rows of the back
     buffer before SwapBuffers shows them. The text's raster position is 30 pixels below the top,
     and the green quad stops 60 pixels below it. */
  glReadPixels(0, clientHeight - 40, 200, 40, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  for (i = 0; i < 200 * 40; ++i)
    if (pixels[i * 4] > 200 && pixels[i * 4 + 1] > 200 && pixels[i * 4 + 2] > 200) ++white;
  return white;
}

static void DrawScene(void) {
  glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glColor3f(0.0f, 1.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2i(0, 0);
  glVertex2i(clientWidth / 2, 0);
  glVertex2i(clientWidth / 2, clientHeight - 60);
  glVertex2i(0, clientHeight - 60);
  glEnd();
  glColor3f(1.0f, 1.0f, 1.0f);
  glRasterPos2i(10, clientHeight - 30);
  Print("CLASSIC");
  if (!textCounted) {
    char line[64];
    textCounted = TRUE;
    sprintf(line, "text pixels %d", CountTextPixels());
    Say(line);
  }
}

static void DestroyGLWindow(void) {
  /* Restores the desktop mode and the cursor that CreateGLWindow hid. */
  if (fullscreen) {
    ChangeDisplaySettings(NULL, 0);
    ShowCursor(TRUE);
  }
  if (hRC) {
    /* The lists are deleted while the context is still current. */
    glDeleteLists(textBase, 96);
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(hRC);
    hRC = NULL;
  }
  if (hDC) ReleaseDC(hWnd, hDC);
  hDC = NULL;
  if (hWnd) DestroyWindow(hWnd);
  hWnd = NULL;
  /* Unregistering the class lets the next CreateGLWindow register it again. */
  UnregisterClass("ClassicGL", hInstance);
}

static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

static BOOL CreateGLWindow(const char *title, int width, int height, int bits) {
  WNDCLASS wc;
  DWORD style, exStyle;
  RECT rect;
  GLuint format;
  char line[128];
  /* Asks for 32 colour bits, 16 depth bits, double buffering, and no stencil, alpha or
     accumulation bits. */
  static PIXELFORMATDESCRIPTOR pfd = {sizeof(PIXELFORMATDESCRIPTOR), 1,
                                      PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA,
                                      32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};

  /* This is the wanted client area; AdjustWindowRectEx turns it into the outer window size. */
  rect.left = 0;
  rect.top = 0;
  rect.right = width;
  rect.bottom = height;
  hInstance = GetModuleHandle(NULL);
  memset(&wc, 0, sizeof wc);
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  wc.lpfnWndProc = (WNDPROC)WndProc;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIcon(NULL, IDI_WINLOGO);
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.lpszClassName = "ClassicGL";
  if (!RegisterClass(&wc)) return FALSE;

  if (fullscreen) {
    DEVMODE mode;
    LONG result;
    memset(&mode, 0, sizeof mode);
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    /* CDS_FULLSCREEN makes the mode temporary; the result (0 is DISP_CHANGE_SUCCESSFUL) is printed
       either way. */
    result = ChangeDisplaySettings(&mode, CDS_FULLSCREEN);
    sprintf(line, "mode %dx%d %d bits: %ld", width, height, bits, (long)result);
    Say(line);
    if (result != DISP_CHANGE_SUCCESSFUL) {
      /* Where the monitor has no such mode, full screen at the mode it has. */
      memset(&mode, 0, sizeof mode);
      mode.dmSize = sizeof mode;
      EnumDisplaySettings(NULL, ENUM_CURRENT_SETTINGS, &mode);
      /* width and height follow the monitor's mode, so ResizeScene gets the monitor's size. */
      rect.right = width = (int)mode.dmPelsWidth;
      rect.bottom = height = (int)mode.dmPelsHeight;
      sprintf(line, "full screen at the monitor's %dx%d", width, height);
      Say(line);
    }
    exStyle = WS_EX_APPWINDOW;
    style = WS_POPUP;
    ShowCursor(FALSE);
  } else {
    exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    style = WS_OVERLAPPEDWINDOW;
  }
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  hWnd = CreateWindowEx(exStyle, "ClassicGL", title, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                        rect.right - rect.left, rect.bottom - rect.top, NULL, NULL, hInstance, NULL);
  if (!hWnd) {
    DestroyGLWindow();
    return FALSE;
  }
  hDC = GetDC(hWnd);
  format = ChoosePixelFormat(hDC, &pfd);
  /* The chain stops at the first failure, and DestroyGLWindow undoes whatever was made so far. */
  if (!format || !SetPixelFormat(hDC, format, &pfd) || !(hRC = wglCreateContext(hDC)) || !wglMakeCurrent(hDC, hRC)) {
    DestroyGLWindow();
    return FALSE;
  }
  ShowWindow(hWnd, SW_SHOW);
  SetForegroundWindow(hWnd);
  SetFocus(hWnd);
  /* WndProc ignores WM_SIZE until hRC exists, so the scene is sized here once the context is
     current. */
  ResizeScene(width, height);
  MakeFont();
  textCounted = FALSE;
  /* This is the client size Windows actually made, which may differ from the size asked for. */
  GetClientRect(hWnd, &rect);
  sprintf(line, "%s window %ldx%ld, screen %dx%d", fullscreen ? "full-screen" : "windowed", (long)rect.right,
          (long)rect.bottom, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  Say(line);
  return TRUE;
}

static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  char line[64];
  switch (msg) {
    case WM_ACTIVATE:
      active = LOWORD(wParam) != WA_INACTIVE;
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam) {
        /* Returning 0 for these keeps the screen saver and monitor power-off from starting while
           the program runs. */
        case SC_SCREENSAVE:
        case SC_MONITORPOWER:
          return 0;
      }
      break;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    case WM_KEYDOWN:
      keys[wParam & 0xFF] = TRUE;
      return 0;
    case WM_KEYUP:
      keys[wParam & 0xFF] = FALSE;
      return 0;
    case WM_SIZE:
      if (hRC) ResizeScene(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_DISPLAYCHANGE:
      /* wParam holds the new depth in bits; lParam holds the width and height. */
      sprintf(line, "display change %dx%d %d bits", LOWORD(lParam), HIWORD(lParam), (int)wParam);
      Say(line);
      return 0;
  }
  return DefWindowProc(wnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  MSG msg;
  BOOL done = FALSE;
  int exitCode = 0;
  (void)instance, (void)previous, (void)commandLine, (void)show;

  if (MessageBox(HWND_DESKTOP, "Start in full screen?", "Full screen?", MB_YESNO | MB_ICONQUESTION) == IDNO)
    fullscreen = FALSE;
  if (!CreateGLWindow("Classic GL", MODE_WIDTH, MODE_HEIGHT, 32)) return 1;
  /* Pending messages come first. With none, an inactive window sleeps in WaitMessage, Escape ends
     the loop, and otherwise a frame is drawn. */
  while (!done) {
    if (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        done = TRUE;
        exitCode = (int)msg.wParam;
      } else {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    } else if (!active) {
      WaitMessage();
    } else if (keys[VK_ESCAPE]) {
      done = TRUE;
    } else {
      DrawScene();
      SwapBuffers(hDC);
      if (keys[VK_F1]) {
        /* The key is cleared so one press toggles once. The window is destroyed before the flag
           flips, so DestroyGLWindow restores the display only when leaving full screen. */
        keys[VK_F1] = FALSE;
        DestroyGLWindow();
        fullscreen = !fullscreen;
        Say(fullscreen ? "to full screen" : "to a window");
        if (!CreateGLWindow("Classic GL", MODE_WIDTH, MODE_HEIGHT, 32)) return 1;
      }
    }
  }
  DestroyGLWindow();
  Say("ended");
  return exitCode;
}
