// Pixel formats chosen the way programs ask for multisampling: a first window's context
// fetches WGL_ARB_pixel_format's calls through wglGetProcAddress, they describe and choose
// the formats by their attributes, and a second window given the multisampled format draws
// with antialiased edges, read back from the screen, where the plain format's edges are
// hard. (Mesa's software GLX resolves a multisampled window's samples when it shows them; a
// glReadPixels of its back buffer gives one sample a pixel.)
// In the tests' Xvfb, on Mesa's multisampled GLX visuals where it has them (Debian 12's);
// where it has none (Debian 13's), the plain format alone, as the driver tells SDL.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"
#include "platform/windows/GL/wglext.h"
#include "tests/support/multisample_visuals.h"
#include "tests/support/window_fixture.h"
// Xlib's macros come after everything that could trip over them.
#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

template <class F>
F Entry(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

struct GLWindow {
  HWND wnd = 0;
  HDC dc = 0;
  HGLRC rc = 0;
  ~GLWindow() {
    if (rc) {
      wglMakeCurrent(0, 0);
      wglDeleteContext(rc);
    }
    if (dc) ReleaseDC(wnd, dc);
    if (wnd) DestroyWindow(wnd);
  }
};

// A 64 x 64 window given pixel format `format` (ChoosePixelFormat's when 0), its context current.
bool Open(GLWindow& w, int format, bool shown) {
  WNDCLASSA wc = {};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "pixel formats test";
  RegisterClassA(&wc);
  w.wnd = CreateWindowExA(0, wc.lpszClassName, "pixel formats", WS_POPUP | (shown ? WS_VISIBLE : 0), 20, 20, 64, 64, 0,
                          0, wc.hInstance, nullptr);
  if (!w.wnd || !(w.dc = GetDC(w.wnd))) return false;
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.cColorBits = 32;
  pfd.cDepthBits = 24;
  if (!format) format = ChoosePixelFormat(w.dc, &pfd);
  if (!SetPixelFormat(w.dc, format, &pfd) || !(w.rc = wglCreateContext(w.dc))) return false;
  return wglMakeCurrent(w.dc, w.rc) != FALSE;
}

// Draws a white triangle over black into the current context's 64 x 64 window and shows it.
void DrawTriangle(HDC dc) {
  glViewport(0, 0, 64, 64);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 64, 0, 64, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(0x809D);  // GL_MULTISAMPLE
  glColor3f(1, 1, 1);
  glBegin(GL_TRIANGLES);
  glVertex2f(4, 4);
  glVertex2f(60, 4);
  glVertex2f(4, 45.3f);
  glEnd();
  SwapBuffers(dc);
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The triangle as the screen shows the window at (20, 20): its white pixels, and the pixels
// along its slanted edge that are neither white nor black (antialiasing). Waits until the
// triangle is there.
struct Edge {
  int white = 0, partly = 0;
};
Edge ShownEdge(velvik_e2e::XSession& x, HDC dc) {
  Edge edge;
  WaitFor(
      [&](std::string& seen) {
        DrawTriangle(dc);
        const velvik_e2e::Shot shot = x.Grab(20, 20, 64, 64);
        edge = {};
        for (int yy = 0; yy < shot.height; ++yy)
          for (int xx = 0; xx < shot.width; ++xx) {
            const std::uint8_t red = shot.at(xx, yy)[0];
            edge.white += red >= 235;
            edge.partly += red > 20 && red < 235;
          }
        seen = std::to_string(edge.white) + " white";
        return edge.white > 900;
      },
      30s, "the triangle on the screen");
  return edge;
}

TEST(PixelFormats, ChosenByAttributesAndAMultisampledOneDrawsAntialiasedEdges) {
  velvik_test::UseTestDisplay();
  const int driverSamples = velvik_test::DriverMultisampleCount();
  int multisampled = 0, samples = 0;
  {
    // The first window: the plain format, and a context to fetch the calls with.
    GLWindow first;
    ASSERT_TRUE(Open(first, 0, false));
    EXPECT_EQ(GetPixelFormat(first.dc), 1);
    const auto extensions = Entry<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
    ASSERT_TRUE(extensions);
    const std::string list = extensions(first.dc);
    EXPECT_NE(list.find("WGL_ARB_pixel_format"), std::string::npos) << list;
    EXPECT_NE(list.find("WGL_ARB_multisample"), std::string::npos) << list;
    const auto choose = Entry<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
    const auto attribiv = Entry<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>("wglGetPixelFormatAttribivARB");
    const auto attribfv = Entry<PFNWGLGETPIXELFORMATATTRIBFVARBPROC>("wglGetPixelFormatAttribfvARB");
    ASSERT_TRUE(choose && attribiv && attribfv);

    // The formats as described: as many as DescribePixelFormat counts, the first plain.
    const int count = DescribePixelFormat(first.dc, 1, 0, nullptr);
    const int askCount = WGL_NUMBER_PIXEL_FORMATS_ARB;
    int described = 0;
    ASSERT_TRUE(attribiv(first.dc, 0, 0, 1, &askCount, &described));
    EXPECT_EQ(described, count);
    ASSERT_GE(count, 1);
    EXPECT_EQ(count > 1, driverSamples > 0) << "multisampled formats where the driver has such visuals";
    const int names[] = {WGL_DRAW_TO_WINDOW_ARB, WGL_SUPPORT_OPENGL_ARB, WGL_DOUBLE_BUFFER_ARB, WGL_PIXEL_TYPE_ARB,
                         WGL_COLOR_BITS_ARB,     WGL_DEPTH_BITS_ARB,     WGL_SAMPLE_BUFFERS_ARB, WGL_SAMPLES_ARB};
    int values[8];
    ASSERT_TRUE(attribiv(first.dc, 1, 0, 8, names, values));
    EXPECT_EQ(std::vector<int>(values, values + 8),
              (std::vector<int>{1, 1, 1, WGL_TYPE_RGBA_ARB, 32, 24, 0, 0}));
    FLOAT depth = 0;
    ASSERT_TRUE(attribfv(first.dc, 1, 0, 1, &names[5], &depth));
    EXPECT_EQ(depth, 24.0f);

    // Choosing: a table of what programs ask and the formats they get, in order.
    struct Case {
      const char* what;
      std::vector<int> attributes;  // without the closing 0
      std::vector<FLOAT> floats;
      std::vector<int> samplesGiven;
    };
    const std::vector<int> basic = {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_SUPPORT_OPENGL_ARB, 1, WGL_DOUBLE_BUFFER_ARB, 1,
                                    WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB, WGL_COLOR_BITS_ARB, 24, WGL_DEPTH_BITS_ARB, 16,
                                    WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB};
    std::vector<int> fourSamples = basic;
    fourSamples.insert(fourSamples.end(), {WGL_SAMPLE_BUFFERS_ARB, 1, WGL_SAMPLES_ARB, 4});
    std::vector<int> noSamples = basic;
    noSamples.insert(noSamples.end(), {WGL_SAMPLE_BUFFERS_ARB, 0});
    std::vector<int> anyMultisampled = {WGL_SAMPLE_BUFFERS_ARB, 1};
    std::vector<int> plainCounts(count), multiCounts;
    for (int f = 1; f <= count; ++f) {
      const int name = WGL_SAMPLES_ARB;
      ASSERT_TRUE(attribiv(first.dc, f, 0, 1, &name, &plainCounts[f - 1]));
      if (plainCounts[f - 1] > 0) multiCounts.push_back(plainCounts[f - 1]);
    }
    if (driverSamples > 0) {
      EXPECT_NE(std::find(multiCounts.begin(), multiCounts.end(), driverSamples), multiCounts.end());
    }
    const Case cases[] = {
        {"a window format", basic, {}, plainCounts},
        {"four samples", fourSamples, {}, multiCounts},
        {"four samples among the floats", basic, {static_cast<FLOAT>(WGL_SAMPLES_ARB), 4.0f}, multiCounts},
        {"no sample buffers (a least: every format, the plain one first)", noSamples, {}, plainCounts},
        {"any multisampled format", anyMultisampled, {}, multiCounts},
        {"a bitmap", {WGL_DRAW_TO_BITMAP_ARB, 1}, {}, {}},
        {"64 bits of accumulation", {WGL_ACCUM_BITS_ARB, 64}, {}, {}},
        {"more samples than any", {WGL_SAMPLES_ARB, 64}, {}, {}},
    };
    for (const Case& c : cases) {
      std::vector<int> attributes = c.attributes;
      attributes.push_back(0);
      std::vector<FLOAT> floats = c.floats;
      floats.push_back(0);
      int formats[16];
      UINT given = 99;
      ASSERT_TRUE(choose(first.dc, attributes.data(), floats.data(), 16, formats, &given)) << c.what;
      std::vector<int> samplesGiven;
      for (UINT i = 0; i < given; ++i) samplesGiven.push_back(plainCounts[formats[i] - 1]);
      EXPECT_EQ(samplesGiven, c.samplesGiven) << c.what;
      if (c.samplesGiven == multiCounts && given > 0) {
        EXPECT_GE(samplesGiven.front(), 4) << c.what;
      }
    }

    // Room for one: one given, and the count says one. Refusals set the last error.
    int one[1];
    UINT given = 0;
    const int all[] = {0};
    ASSERT_TRUE(choose(first.dc, all, nullptr, 1, one, &given));
    EXPECT_EQ(given, 1u);
    EXPECT_EQ(one[0], 1);
    const int unknown[] = {0x7777, 1, 0};
    SetLastError(0);
    EXPECT_FALSE(choose(first.dc, unknown, nullptr, 1, one, &given));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(attribiv(first.dc, count + 1, 0, 1, &names[0], values)) << "a format past the last";
    EXPECT_FALSE(choose(nullptr, all, nullptr, 1, one, &given)) << "no device context";
    EXPECT_FALSE(choose(first.dc, all, nullptr, 1, nullptr, &given));

    fourSamples.push_back(0);
    ASSERT_TRUE(choose(first.dc, fourSamples.data(), nullptr, 1, &multisampled, &given));
    if (driverSamples == 0) {
      EXPECT_EQ(given, 0u) << "no multisampled format where the driver has none";
      multisampled = 0;
    } else {
      ASSERT_EQ(given, 1u);
      samples = plainCounts[multisampled - 1];
    }
  }

  // A second window, shown before its format is set as some programs do, given it: its
  // context has the samples, and the screen shows its edges antialiased.
  velvik_e2e::XSession x;
  ASSERT_TRUE(x.ok());
  if (multisampled) {
    GLWindow second;
    ASSERT_TRUE(Open(second, multisampled, true));
    EXPECT_EQ(GetPixelFormat(second.dc), multisampled);
    EXPECT_TRUE(IsWindowVisible(second.wnd));
    GLint sampleBuffers = 0, contextSamples = 0;
    glGetIntegerv(0x80A8, &sampleBuffers);   // GL_SAMPLE_BUFFERS
    glGetIntegerv(0x80A9, &contextSamples);  // GL_SAMPLES
    EXPECT_EQ(sampleBuffers, 1);
    EXPECT_EQ(contextSamples, samples);
    EXPECT_GT(ShownEdge(x, second.dc).partly, 20) << "pixels partly covered along the edge";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  // The plain format shows the same edge hard.
  GLWindow plain;
  ASSERT_TRUE(Open(plain, 1, true));
  EXPECT_EQ(ShownEdge(x, plain.dc).partly, 0);
}

}  // namespace
