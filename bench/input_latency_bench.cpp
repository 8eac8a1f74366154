// How many frames input takes to have its effect when the program takes one message per
// frame. SDL events are pushed into SDL's own queue frame by frame, at the rates a user
// produces them on a demo drawing about 20 frames a second: a key held 5 seconds with the
// X server's auto-repeat (0.66 s delay, 30 repeats a second), and a left drag of 300 quick
// pointer moves; each followed by Escape. The loop body is the demo's, minus the scene:
// one SetGLMsg, the demo's key handling, the view applied, a buffer swap.
//
// Reports, per scenario, the frames from the last input to its effect (key-up handled and
// the particle type's last step; view settled at its final angle), the frames from Escape
// to the end of the loop, and the messages handled; beside them the figures measured on
// the earlier queue, which kept one message per SDL event. Measures only; asserts nothing.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "app/demo.h"
#include "app/keyboard.h"
#include "bench/bench_window.h"
#include "tests/support/sdl_events.h"
#include "velvik/velvik.h"

using namespace velvik;

namespace {

constexpr int kFps = 20;
constexpr int kMaxFrames = 20000;

void PushKey(Uint32 type, SDL_Keycode sym, bool repeat) {
  SDL_Event e = velvik_test::KeyEvent(type, sym, KMOD_NONE, repeat);
  SDL_PushEvent(&e);
}

void PushButton(Uint32 type, int x, int y) {
  SDL_Event e = velvik_test::ButtonEvent(type, SDL_BUTTON_LEFT, x, y);
  SDL_PushEvent(&e);
}

void PushMove(int x, int y, int dx) {
  SDL_Event e = velvik_test::MoveEvent(x, y, SDL_BUTTON_LMASK, dx);
  SDL_PushEvent(&e);
}

// Empties the queue and puts back the state a fresh run starts with.
void Reset() {
  MSG m;
  while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
    if (m.message == WM_PAINT) ValidateRect(m.hwnd, nullptr);
  }
  if (GetCapture()) ReleaseCapture();
  for (auto& k : SetKey) k = 0;
  Active = true;
  MouseFree = false;
  LeftMouseDown = LeftMouseDown2 = RightMouseDown = RightMouseDown2 = false;
  XCoord = YCoord = ZCoord = 0;
  XRot = YRot = Depth = XRot2 = YRot2 = Depth2 = 0;
  SelTypeParticle = 6;
  Timer[1] = Timer[2] = 0;
}

// Runs the loop body once; true when it handled a message.
bool Frame() {
  glClear(GL_COLOR_BUFFER_BIT);
  MSG m;
  const bool waiting = PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE);
  SetGLMsg();
  glLoadIdentity();
  OpenGL_Keyboard();
  SetGLMouseMove(GL_M0, 2);
  SwapBuffers(DCWindow);
  return waiting;
}

struct Figures {
  int released = -1;    // frames from the release to the key-up or button-up being handled
  int settled = -1;     // frames from the last repeat or move to its last visible effect
  int escape = -1;      // frames from Escape to the end of the loop
  int messages = 0;     // messages handled over the whole run
};

// Escape is tapped this many frames after the last input of a hold or drag.
constexpr int kEscapeAfter = 5;

// D held 5 seconds: the press, 0.66 s later the first repeat, then 30 repeats a second
// (1.5 a frame); then the release, and Escape.
Figures KeyHold() {
  Reset();
  Figures f;
  const int hold = 5 * kFps, firstRepeat = kFps * 66 / 100, release = hold, escape = release + kEscapeAfter;
  int lastStep = 0, lastType = SelTypeParticle;
  for (int frame = 0; frame < kMaxFrames && Active; ++frame) {
    if (frame == 0) PushKey(SDL_KEYDOWN, SDLK_d, false);
    if (frame >= firstRepeat && frame < release) {
      const int k = frame - firstRepeat;  // 1, 2, 1, 2, ... repeats a frame
      for (int r = 3 * k / 2; r < 3 * (k + 1) / 2; ++r) PushKey(SDL_KEYDOWN, SDLK_d, true);
    }
    if (frame == release) PushKey(SDL_KEYUP, SDLK_d, false);
    if (frame == escape) {
      PushKey(SDL_KEYDOWN, SDLK_ESCAPE, false);
      PushKey(SDL_KEYUP, SDLK_ESCAPE, false);
    }
    f.messages += Frame();
    if (frame >= release && f.released < 0 && !SetKey['D']) f.released = frame - release + 1;
    if (SelTypeParticle != lastType) {
      lastType = SelTypeParticle;
      lastStep = frame;
    }
    if (!Active) f.escape = frame - escape + 1;
  }
  // The last repeat was pushed in the frame before the release.
  f.settled = lastStep >= release - 1 ? lastStep - (release - 1) + 1 : 0;
  return f;
}

// A left drag of 300 moves, one pixel each, over 2 seconds (7.5 a frame); then the
// release, and Escape.
Figures Drag() {
  Reset();
  Figures f;
  const int moves = 300, frames = 2 * kFps, x0 = 100, y0 = 300;
  const int release = frames + 1, escape = release + kEscapeAfter;
  // The view's final angle: each pixel right turns YRot by 1/2 degree times the speed 2.
  const float finalYRot = static_cast<float>(moves);
  int sent = 0;
  for (int frame = 0; frame < kMaxFrames && Active; ++frame) {
    if (frame == 0) PushButton(SDL_MOUSEBUTTONDOWN, x0, y0);
    if (frame >= 1 && frame <= frames) {
      const int upTo = moves * frame / frames;
      for (; sent < upTo; ++sent) PushMove(x0 + sent + 1, y0, 1);
    }
    if (frame == release) PushButton(SDL_MOUSEBUTTONUP, x0 + moves, y0);
    if (frame == escape) {
      PushKey(SDL_KEYDOWN, SDLK_ESCAPE, false);
      PushKey(SDL_KEYUP, SDLK_ESCAPE, false);
    }
    f.messages += Frame();
    if (frame >= release && f.released < 0 && !LeftMouseDown) f.released = frame - release + 1;
    if (frame >= frames && f.settled < 0 && YRot == finalYRot) f.settled = frame - frames + 1;
    if (!Active) f.escape = frame - escape + 1;
  }
  return f;
}

// Figures measured with this benchmark on the queue that kept every SDL event as a
// message of its own (one message per frame works them off in order).
const Figures kBeforeHold = {104, 104, 103, 197};
const Figures kBeforeDrag = {261, 261, 257, 303};

void Row(const char* what, int before, int now) {
  auto cell = [](int v) {
    static char buf[2][16];
    static int which = 0;
    which ^= 1;
    if (v < 0) std::snprintf(buf[which], sizeof buf[which], "%s", "-");
    else std::snprintf(buf[which], sizeof buf[which], "%d", v);
    return buf[which];
  };
  std::printf("  %-58s %8s %8s\n", what, cell(before), cell(now));
}

}  // namespace

int main() {
  if (!OpenBenchWindow("input latency bench")) return 1;
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  const Figures hold = KeyHold();
  const Figures drag = Drag();
  std::printf("Frames from the last input to its effect, one message per frame (%d fps input rates)\n", kFps);
  std::printf("  %-58s %8s %8s\n", "", "before", "now");
  std::printf("D held 5 s with auto-repeat, released, Escape %d frames later\n", kEscapeAfter);
  Row("key-up handled (frames after the release)", kBeforeHold.released, hold.released);
  Row("type's last step after the last repeat (frames; 0: none)", kBeforeHold.settled, hold.settled);
  Row("end of the loop (frames after Escape)", kBeforeHold.escape, hold.escape);
  Row("messages handled", kBeforeHold.messages, hold.messages);
  std::printf("Left drag of 300 moves over 2 s, released, Escape %d frames later\n", kEscapeAfter);
  Row("button-up handled (frames after the release)", kBeforeDrag.released, drag.released);
  Row("view at its final angle (frames after the last move)", kBeforeDrag.settled, drag.settled);
  Row("end of the loop (frames after Escape)", kBeforeDrag.escape, drag.escape);
  Row("messages handled", kBeforeDrag.messages, drag.messages);
  return 0;
}
