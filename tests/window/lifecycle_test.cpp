// Creating and deleting the main window, each scenario in a process of its own (the
// framework serves one main window per run): the start-up failures, Escape, closing.
#include <SDL.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "tests/support/death_check.h"
#include "tests/support/responder.h"
#include "velvik/velvik.h"

using namespace velvik;

namespace {

class LifecycleDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void CreateWindowAnsweringOk(velvik_test::ScopedResponder& boxes) {
  (void)boxes;
  OGLWindowSetting(1, "", 1, "");
  CreateOGLWindow("lifecycle", 800, 600, 32, false);
}

// Every start-up failure shows its message under "Error" and ends the process with code 1.
TEST_F(LifecycleDeathTest, ClassAlreadyRegisteredIsARegistrationFailure) {
  EXPECT_EXIT(
      {
        velvik_test::ScopedResponder boxes(IDOK);
        WNDCLASSA taken = {};
        taken.lpfnWndProc = DefWindowProcA;
        taken.lpszClassName = "GLWindow";
        CHECK_OR_EXIT(RegisterClassA(&taken) != 0);
        CreateWindowAnsweringOk(boxes);
      },
      ::testing::ExitedWithCode(1), "\\[Error\\] Errore di registro per la rispettiva applicazione!");
}

TEST_F(LifecycleDeathTest, AVideoDriverWithoutOpenGLGivesAWindowButNoContextAndSaysWhy) {
  // As on a system without OpenGL: the window is made, its rendering context is not; the
  // platform's reason goes to standard error before the framework's message.
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        velvik_test::ScopedResponder boxes(IDOK);
        CreateWindowAnsweringOk(boxes);
      },
      ::testing::ExitedWithCode(1),
      "no OpenGL rendering context: OpenGL support is either not configured in SDL or not available[^\n]*\n"
      "\\[Error\\] la rispettiva applicazione non \xC3\xA8 stata inizilizata!");
}

TEST_F(LifecycleDeathTest, NoPixelFormatMeansNotInitialised) {
  // No window format can draw into a bitmap.
  EXPECT_EXIT(
      {
        velvik_test::ScopedResponder boxes(IDOK);
        Pixel_Format_Flags = PFD_DRAW_TO_BITMAP;
        CreateWindowAnsweringOk(boxes);
      },
      ::testing::ExitedWithCode(1), "\\[Error\\] la rispettiva applicazione non \xC3\xA8 stata inizilizata!");
}

TEST_F(LifecycleDeathTest, FailureMessageIsShownOnceWithCaptionErrorAndOkOnly) {
  EXPECT_EXIT(
      {
        velvik_test::ScopedResponder boxes(IDOK);
        // Seen from inside the process: the text as the framework passed it (Windows-1252).
        auto previous = platform::SetMessageBoxResponder([](const char* text, const char* caption, UINT type) {
          std::fprintf(stderr, "box caption=<%s> type=%u eight=%d\n", caption, type,
                       std::string(text) == "la rispettiva applicazione non \xE8 stata inizilizata!");
          return IDOK;
        });
        (void)previous;
        Pixel_Format_Flags = PFD_DRAW_TO_BITMAP;
        CreateWindowAnsweringOk(boxes);
      },
      ::testing::ExitedWithCode(1), "box caption=<Error> type=0 eight=1");
}

TEST_F(LifecycleDeathTest, EscapeEndsTheLoopButTheWindowLivesUntilDeleted) {
  EXPECT_EXIT(
      {
        OGLWindowSetting(1, "", 1, "");
        CreateOGLWindow("lifecycle", 800, 600, 32, false);
        CHECK_OR_EXIT(Active);
        CHECK_OR_EXIT(HWindow != 0 && DCWindow != 0 && RCWindow != 0);
        CHECK_OR_EXIT(wglGetCurrentContext() == RCWindow);

        SendMessageA(HWindow, WM_KEYDOWN, VK_ESCAPE, 0);
        CHECK_OR_EXIT(!Active);
        CHECK_OR_EXIT(SetKey[VK_ESCAPE] == 0);
        CHECK_OR_EXIT(IsWindow(HWindow));
        CHECK_OR_EXIT(SwapBuffers(DCWindow));  // the frame in progress is still shown

        // Deleting runs the destruction handling a second time.
        Active = true;
        const HWND window = HWindow;
        DeleteOGLWindow();
        CHECK_OR_EXIT(!Active);
        CHECK_OR_EXIT(!IsWindow(window));
        CHECK_OR_EXIT(wglGetCurrentContext() == 0);
        CHECK_OR_EXIT(HWindow == window);  // handle variables keep their values
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(LifecycleDeathTest, ClosingTheWindowEndsTheLoopAndDeleteStillRunsEveryStep) {
  // The window manager's close request, and SDL_QUIT, which SDL sends on SIGINT and SIGTERM.
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "SDL_QUIT" : "close request");
    EXPECT_EXIT(
        {
          OGLWindowSetting(1, "", 1, "");
          CreateOGLWindow("lifecycle", 800, 600, 32, false);
          SDL_Event e = {};
          if (quit) {
            e.type = SDL_QUIT;
          } else {
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            for (Uint32 id = 1; id < 16 && !e.window.windowID; ++id)
              if (SDL_GetWindowFromID(id)) e.window.windowID = id;
          }
          CHECK_OR_EXIT(SDL_PushEvent(&e) == 1);

          int frames = 0;
          do {
            glClear(GL_COLOR_BUFFER_BIT);
            SetGLMsg();
            SwapBuffers(DCWindow);
            ++frames;
          } while (Active && frames < 100);
          CHECK_OR_EXIT(!Active);
          CHECK_OR_EXIT(frames <= 3);
          CHECK_OR_EXIT(!IsWindow(HWindow));
          // The frame in progress still ran to its end on a context that is still current.
          CHECK_OR_EXIT(wglGetCurrentContext() == RCWindow);
          DeleteOGLWindow();
          CHECK_OR_EXIT(wglGetCurrentContext() == 0);
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

TEST_F(LifecycleDeathTest, WindowedModeAsksForTheRequestedOuterSizeAndFullScreenForTheScreen) {
  EXPECT_EXIT(
      {
        OGLWindowSetting(4, "", 1, "");
        CreateOGLWindow("lifecycle", 640, 480, 32, true);
        CHECK_OR_EXIT(Width == GetSystemMetrics(SM_CXSCREEN));
        CHECK_OR_EXIT(Height == GetSystemMetrics(SM_CYSCREEN));
        CHECK_OR_EXIT(Width > 0 && Height > 0);
        RECT r;
        CHECK_OR_EXIT(GetWindowRect(HWindow, &r));
        CHECK_OR_EXIT(r.left == 0 && r.top == 0 && r.right == Width && r.bottom == Height);
        CHECK_OR_EXIT(static_cast<DWORD>(GetWindowLongPtrA(HWindow, GWL_STYLE)) == FULLSCREEN_STYLE);
        DeleteOGLWindow();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(LifecycleDeathTest, CursorAndIconChoicesReachTheWindowClass) {
  EXPECT_EXIT(
      {
        OGLWindowSetting(0, "", 3, "");  // no cursor code, no icon code
        CreateOGLWindow("lifecycle", 320, 240, 32, false);
        WNDCLASSEXA wc = {};
        CHECK_OR_EXIT(GetClassInfoExA(0, "GLWindow", &wc));
        CHECK_OR_EXIT(wc.hCursor == 0 && wc.hIcon == 0);
        CHECK_OR_EXIT(wc.lpfnWndProc == GLWndProc);
        CHECK_OR_EXIT(wc.style == (CS_HREDRAW | CS_VREDRAW));
        CHECK_OR_EXIT(wc.hbrBackground == GetSysColorBrush(COLOR_BTNFACE));
        CHECK_OR_EXIT(CursorFile != nullptr && IconFile != nullptr);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        OGLWindowSetting(1, "", 1, "");
        CreateOGLWindow("lifecycle", 320, 240, 32, false);
        WNDCLASSEXA wc = {};
        CHECK_OR_EXIT(GetClassInfoExA(0, "GLWindow", &wc));
        CHECK_OR_EXIT(wc.hCursor == LoadCursorA(0, IDC_ARROW));
        CHECK_OR_EXIT(wc.hIcon == LoadIconA(0, IDI_APPLICATION));
        CHECK_OR_EXIT(wc.hCursor != 0 && wc.hIcon != 0);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
