// The demo's frame loop allocates nothing: every malloc, calloc, realloc and operator new
// made while frames run is counted, with the address it was called from. Calls from the
// program's own code (app, framework and platform layer, all linked into this executable)
// must be none; the GL driver's and SDL's own bookkeeping inside their shared libraries is
// theirs and is only reported. Built with VELVIK_STRETCHED, the demo runs on a desktop of
// its own at 200% (an X server with Xft.dpi 192), where each frame is drawn into a
// framebuffer object and presented stretched.
#include <dlfcn.h>
#include <execinfo.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "app/demo.h"
#include "app/frame.h"
#include "tests/scene/scene_setup.h"
#include "tests/support/sdl_input.h"
#include "tests/support/window_fixture.h"
#ifdef VELVIK_STRETCHED
#include "tests/e2e/x_session.h"
#endif

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace {

// The program's own machine code: from the start of the executable to the end of its text.
extern "C" char __executable_start;
extern "C" char etext;
bool Ours(void* caller) { return caller >= &__executable_start && caller < &etext; }

std::atomic<bool> g_counting{false};
std::atomic<int> g_ours{0};
std::atomic<int> g_theirs{0};
// The call stacks of the first few of the program's own allocations, for the report.
constexpr int kStacks = 4, kDepth = 128, kReport = 16;
void* g_stacks[kStacks][kReport];
int g_depths[kStacks];
thread_local bool t_inside = false;

// Depth of the stack in the loop body itself (frame 0 there is the loop body).
int g_loop_depth = 0;

// An allocation is the program's own when every frame between it and the loop body lies in
// the executable. Library template code compiled into the executable (std::string's
// members, say) is also used by the GL driver's compiler: such a call has a frame of the
// driver below the loop body, and counts as the driver's.
void Note(void* caller) {
  if (!g_counting.load(std::memory_order_relaxed)) return;
  if (!Ours(caller) || t_inside) {
    g_theirs.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  t_inside = true;
  void* stack[kDepth];
  const int depth = backtrace(stack, kDepth);
  t_inside = false;
  const int inner = depth - g_loop_depth;
  bool foreign = inner <= 0;  // not below the loop body at all: another thread
  for (int d = 0; d < inner; ++d) foreign = foreign || !Ours(stack[d]);
  if (foreign) {
    g_theirs.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  const int i = g_ours.fetch_add(1, std::memory_order_relaxed);
  if (i < kStacks) {
    std::copy(stack, stack + std::min(inner + 1, kReport), g_stacks[i]);
    g_depths[i] = std::min(inner + 1, kReport);
  }
}

}  // namespace

extern "C" void* malloc(std::size_t n) {
  Note(__builtin_return_address(0));
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
  Note(__builtin_return_address(0));
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t n) {
  Note(__builtin_return_address(0));
  return __libc_realloc(p, n);
}
extern "C" void free(void* p) { __libc_free(p); }

// operator new is counted with its own caller and takes memory straight from the C library,
// so a driver's C++ allocations are not taken for the program's.
void* operator new(std::size_t n) {
  Note(__builtin_return_address(0));
  if (void* p = __libc_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  Note(__builtin_return_address(0));
  if (void* p = __libc_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Note(__builtin_return_address(0));
  return __libc_malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  Note(__builtin_return_address(0));
  return __libc_malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __libc_free(p); }

namespace {

using namespace velvik;

// One pass of the demo's loop body.
void LoopBody() {
  if (g_loop_depth == 0) {
    void* stack[kDepth];
    g_loop_depth = backtrace(stack, kDepth);
  }
  glClear(GL_COLOR_BUFFER_BIT);
  SetGLMsg();
  OpenGL_Draw();
  SwapBuffers(DCWindow);
}

TEST(SceneAllocation, FramesOfTheDemoAllocateNothingOfTheirOwn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer owns malloc";
#endif
#ifdef VELVIK_STRETCHED
  // An X server at 200%, the demo's window on it.
  velvik_e2e::PrivateDesktop desktop(velvik_e2e::DesktopOptions(2560, 1600));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  velvik_e2e::XSession x(desktop.display());
  x.SetXftDpi(192);
  setenv("DISPLAY", desktop.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  scene_test::StartScene();
  const std::optional<velvik_e2e::WindowInfo> shown = x.WaitClient("velvik test");
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->width, 1600) << "the window is not shown stretched";
#else
  scene_test::StartScene();
#endif
  // Warm-up: the driver builds its blend and texture variants on first use; the
  // unwinder used for the report is loaded now, not while counting.
  for (int i = 0; i < 3; ++i) LoopBody();
  void* warm[2];
  backtrace(warm, 2);
  // Keys held, so the key counters, wraps and overlay text all change during the count.
  SetKey['D'] = LongTrue;
  // Input arrives through SDL as the frames run: a left drag and auto-repeats of D, which
  // the queue merges into waiting messages.
  velvik_test::PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 300);
  LoopBody();
  g_ours = g_theirs = 0;
  g_counting = true;
  for (int i = 0; i < 40; ++i) {
    for (int m = 1; m <= 3; ++m) velvik_test::PushMove(400 + i, 300 + m, SDL_BUTTON_LMASK);
    velvik_test::PushKey(SDL_KEYDOWN, SDLK_d, KMOD_NONE, true);
    LoopBody();
  }
  g_counting = false;
  EXPECT_NE(YRot, 0.0f) << "the drag was not seen";
  velvik_test::PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 440, 300);
  velvik_test::PushKey(SDL_KEYUP, SDLK_d);
  for (int i = 0; i < 10; ++i) LoopBody();
  SetKey['D'] = LongFalse;
  EXPECT_NE(SelTypeParticle, 6) << "the key was not seen";

  std::string where;
  for (int i = 0; i < std::min(g_ours.load(), kStacks); ++i) {
    where += "allocation " + std::to_string(i + 1) + ":\n";
    for (int d = 0; d < g_depths[i]; ++d) {
      Dl_info info{};
      where += "  ";
      where += dladdr(g_stacks[i][d], &info) && info.dli_sname ? info.dli_sname : "?";
      where += "\n";
    }
  }
  EXPECT_EQ(g_ours.load(), 0) << "allocations from the program's own code in 40 frames:\n" << where;
  std::printf("allocations in 40 frames: %d from the program, %d inside the GL driver, SDL and other libraries\n",
              g_ours.load(), g_theirs.load());
}

}  // namespace
