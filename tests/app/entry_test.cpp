// The demo's start-up and frame loop, each run in a process of its own: the question, the
// window it leads to, and the loop ended by a real Escape key event.
#include <SDL.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/death_check.h"
#include "app/demo.h"
#include "platform/testing.h"
#include "tests/support/gl_recorder.h"

using namespace velvik;

namespace {

// When the demo's window is shown, queue an Escape key press for it, as the video driver
// would, so the frame loop ends through the real event path. Pointer motion is dropped: some
// SDL versions' offscreen driver moves the pointer into a full-screen window as it is shown,
// which would put a WM_MOUSEMOVE (and so one more frame) before the key.
std::string shownTitle;  // the title the window system shows

int PressEscapeWhenShown(void*, SDL_Event* e) {
  if (e->type == SDL_MOUSEMOTION) return 0;
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN) {
    shownTitle = SDL_GetWindowTitle(SDL_GetWindowFromID(e->window.windowID));
    SDL_Event key = {};
    key.type = SDL_KEYDOWN;
    key.key.windowID = e->window.windowID;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PeepEvents(&key, 1, SDL_ADDEVENT, 0, 0);
  }
  return 1;
}

struct Question {
  int calls = 0;
  std::string text, caption;
  UINT type = 0;
  bool windowExisted = false;
};

// Runs the demo answering the question with `answer`; reports what was seen and counts
// the frames (one glClear of the colour buffer each).
void RunAnswering(int answer, Question* q, int* frames) {
  platform::SetMessageBoxResponder([=](const char* text, const char* caption, UINT type) {
    if (++q->calls == 1) {
      q->text = text;
      q->caption = caption;
      q->type = type;
      q->windowExisted = HWindow != 0;
    }
    return answer;
  });
  SDL_SetEventFilter(PressEscapeWhenShown, nullptr);
  glrec::Start();
  RunDemo();
  glrec::Stop();
  *frames = 0;
  for (const glrec::Call& c : glrec::Calls())
    if (std::strcmp(c.name, "glClear") == 0 && c.args[0] == GL_COLOR_BUFFER_BIT) ++*frames;
}

class EntryDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(EntryDeathTest, NoOpensTheTitledEightHundredBySixHundredWindowAndEscapeEndsAfterOneFrame) {
  EXPECT_EXIT(
      {
        Question q;
        int frames = 0;
        RunAnswering(IDNO, &q, &frames);
        CHECK_OR_EXIT(q.calls == 1);
        CHECK_OR_EXIT(q.text == "Settare lo schermo intero?  ");
        CHECK_OR_EXIT(q.caption == "Video!");
        CHECK_OR_EXIT(q.type == (MB_YESNO | MB_ICONQUESTION));
        CHECK_OR_EXIT(!q.windowExisted);
        CHECK_OR_EXIT(!FullScreen);
        CHECK_OR_EXIT(Width == 800 && Height == 600);
        CHECK_OR_EXIT(shownTitle == "Esempio su come usare il generatore di particelle");
        CHECK_OR_EXIT(frames == 1);
        CHECK_OR_EXIT(!Active);
        CHECK_OR_EXIT(!IsWindow(HWindow));
        CHECK_OR_EXIT(wglGetCurrentContext() == 0);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(EntryDeathTest, YesRunsFullScreenAndABoxThatFailedOpensTheWindow) {
  // A box that could not be shown returns 0: no answer, so not full screen.
  struct Case {
    int answer;
    bool fullScreen;
  };
  for (const Case c : {Case{IDYES, true}, Case{0, false}}) {
    EXPECT_EXIT(
        {
          Question q;
          int frames = 0;
          RunAnswering(c.answer, &q, &frames);
          CHECK_OR_EXIT(FullScreen == c.fullScreen);
          if (c.fullScreen) {
            CHECK_OR_EXIT(Width == GetSystemMetrics(SM_CXSCREEN));
            CHECK_OR_EXIT(Height == GetSystemMetrics(SM_CYSCREEN));
          } else {
            CHECK_OR_EXIT(Width == 800 && Height == 600);
          }
          CHECK_OR_EXIT(frames == 1);
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "answer " << c.answer;
  }
}

}  // namespace
