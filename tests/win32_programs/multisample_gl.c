/* A Win32 OpenGL program that asks for antialiasing the way such programs did: a first,
   hidden window with a plain pixel format and a context, through which it fetches
   wglChoosePixelFormatARB; then that window is destroyed, and the program's window is made
   with the 4-sample format the call chose (the plain one where there is none). It draws a
   white triangle over black with a slanted edge and outline text with wglUseFontOutlines,
   animated by timeGetTime, until Escape.

   Printed, a line each: how many formats were chosen and the first one's samples, the
   samples and sample buffers of the window's context, the outline font's lists, "drawn"
   after the first frame and "ended" at the end. */
#include <windows.h>
#include <GL/gl.h>
#include <GL/wglext.h>
#include <stdio.h>
#include <string.h>

#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif
#ifndef GL_SAMPLE_BUFFERS
#define GL_SAMPLE_BUFFERS 0x80A8
#define GL_SAMPLES 0x80A9
#endif

static BOOL keys[256];

static void Say(const char *line) {
  fputs(line, stdout);
  fputc('\n', stdout);
  fflush(stdout);
}

static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    case WM_KEYDOWN:
      keys[wParam & 0xFF] = TRUE;
      return 0;
    case WM_KEYUP:
      keys[wParam & 0xFF] = FALSE;
      return 0;
  }
  return DefWindowProc(wnd, msg, wParam, lParam);
}

static PIXELFORMATDESCRIPTOR pfd = {sizeof(PIXELFORMATDESCRIPTOR), 1,
                                    PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA,
                                    32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};

/* The 4-sample format wglChoosePixelFormatARB gives, through a throwaway window; 0 for none. */
static int ChooseMultisampled(HINSTANCE instance) {
  HWND wnd;
  HDC dc;
  HGLRC rc;
  int format = 0, chosen = 0, samples = 0;
  UINT count = 0;
  char line[96];
  PFNWGLCHOOSEPIXELFORMATARBPROC choose;
  PFNWGLGETPIXELFORMATATTRIBIVARBPROC describe;
  static const int wanted[] = {WGL_DRAW_TO_WINDOW_ARB, GL_TRUE, WGL_SUPPORT_OPENGL_ARB, GL_TRUE,
                               WGL_DOUBLE_BUFFER_ARB, GL_TRUE, WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB,
                               WGL_COLOR_BITS_ARB, 24, WGL_DEPTH_BITS_ARB, 16,
                               WGL_SAMPLE_BUFFERS_ARB, GL_TRUE, WGL_SAMPLES_ARB, 4, 0};
  static const float none[] = {0, 0};
  const int samplesName = WGL_SAMPLES_ARB;

  wnd = CreateWindowEx(0, "MultisampleGL", "probe", WS_POPUP, 0, 0, 8, 8, NULL, NULL, instance, NULL);
  if (!wnd) return 0;
  dc = GetDC(wnd);
  format = ChoosePixelFormat(dc, &pfd);
  if (format && SetPixelFormat(dc, format, &pfd) && (rc = wglCreateContext(dc)) != NULL) {
    wglMakeCurrent(dc, rc);
    choose = (PFNWGLCHOOSEPIXELFORMATARBPROC)(void (*)(void))wglGetProcAddress("wglChoosePixelFormatARB");
    describe = (PFNWGLGETPIXELFORMATATTRIBIVARBPROC)(void (*)(void))wglGetProcAddress("wglGetPixelFormatAttribivARB");
    if (choose && describe && choose(dc, wanted, none, 1, &chosen, &count) && count > 0)
      describe(dc, chosen, 0, 1, &samplesName, &samples);
    else
      chosen = 0;
    sprintf(line, "chosen %u, samples %d", count, samples);
    Say(line);
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(rc);
  }
  ReleaseDC(wnd, dc);
  DestroyWindow(wnd);
  return chosen;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  WNDCLASS wc;
  HWND wnd;
  HDC dc;
  HGLRC rc;
  HFONT font;
  GLuint base;
  GLYPHMETRICSFLOAT glyphs[96];
  GLint samples = 0, buffers = 0;
  int format, exitCode = 0;
  BOOL done = FALSE, drawn = FALSE;
  DWORD start;
  MSG msg;
  char line[96];
  (void)previous, (void)commandLine, (void)show;

  memset(&wc, 0, sizeof wc);
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  wc.lpfnWndProc = (WNDPROC)WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.lpszClassName = "MultisampleGL";
  if (!RegisterClass(&wc)) return 1;

  format = ChooseMultisampled(instance);
  wnd = CreateWindowEx(WS_EX_APPWINDOW, "MultisampleGL", "Multisample GL", WS_POPUP | WS_CLIPSIBLINGS, 20, 20, 320,
                       240, NULL, NULL, instance, NULL);
  if (!wnd) return 1;
  dc = GetDC(wnd);
  if (!format) format = ChoosePixelFormat(dc, &pfd);
  if (!SetPixelFormat(dc, format, &pfd) || !(rc = wglCreateContext(dc)) || !wglMakeCurrent(dc, rc)) return 1;
  ShowWindow(wnd, SW_SHOW);
  SetForegroundWindow(wnd);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
  glGetIntegerv(GL_SAMPLES, &samples);
  sprintf(line, "context samples %d, sample buffers %d", samples, buffers);
  Say(line);

  base = glGenLists(96);
  font = CreateFont(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                    ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, "Arial");
  SelectObject(dc, font);
  sprintf(line, "outline font: %s",
          wglUseFontOutlines(dc, 32, 96, base, 0.0f, 0.2f, WGL_FONT_POLYGONS, glyphs) ? "made" : "failed");
  Say(line);

  start = timeGetTime();
  while (!done) {
    if (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        done = TRUE;
        exitCode = (int)msg.wParam;
      } else {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    } else if (keys[VK_ESCAPE]) {
      done = TRUE;
    } else {
      /* The triangle stands still; the text above it turns with the time. */
      const float turn = (float)((timeGetTime() - start) % 3600) / 10.0f;
      glViewport(0, 0, 320, 240);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0, 320, 0, 240, -100, 100);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glEnable(GL_MULTISAMPLE);
      glColor3f(1, 1, 1);
      glBegin(GL_TRIANGLES);
      glVertex2f(10, 10);
      glVertex2f(200, 10);
      glVertex2f(10, 150.3f);
      glEnd();
      glColor3f(0, 1, 0);
      glTranslatef(220, 200, 0);
      glRotatef(turn, 0, 0, 1);
      glScalef(20, 20, 20);
      glListBase(base - 32);
      glCallLists(2, GL_UNSIGNED_BYTE, "GL");
      SwapBuffers(dc);
      if (!drawn) Say("drawn");
      drawn = TRUE;
    }
  }
  glDeleteLists(base, 96);
  wglMakeCurrent(NULL, NULL);
  wglDeleteContext(rc);
  ReleaseDC(wnd, dc);
  DeleteObject(font);
  DestroyWindow(wnd);
  Say("ended");
  return exitCode;
}
