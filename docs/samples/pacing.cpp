// Frame pacing. The frame loop runs as fast as it can and everything moves by frames, so
// the speed of a program follows its frame rate. Two ways to hold a steady rate: let the
// buffer swap wait for the display (WGL_EXT_swap_control, where the driver offers it), and
// otherwise sleep until each frame's time has come.
//
// Usage: pacing [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "velvik/velvik.h"

namespace {

using SwapIntervalProc = BOOL(APIENTRY*)(int Interval);
using ExtensionsProc = const char*(APIENTRY*)();

// True when `Name` is a word of the space-separated list (which may be null).
bool Listed(const char* List, const char* Name) {
  const std::size_t Length = std::strlen(Name);
  for (const char* P = List; P && (P = std::strstr(P, Name)) != nullptr; P += Length)
    if ((P == List || P[-1] == ' ') && (P[Length] == ' ' || P[Length] == '\0')) return true;
  return false;
}

// True when the driver offers the WGL extension: listed by wglGetExtensionsStringEXT where
// that exists, or, by older drivers, in the OpenGL extension string.
bool HasWglExtension(const char* Name) {
  const auto Extensions = reinterpret_cast<ExtensionsProc>(
      reinterpret_cast<void (*)()>(wglGetProcAddress("wglGetExtensionsStringEXT")));
  return (Extensions && Listed(Extensions(), Name)) ||
         Listed(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), Name);
}

// Asks the buffer swap to wait for `Interval` display refreshes; false when it cannot (no
// extension, or a display that does not pace swaps).
bool SwapWaitsForDisplay(int Interval) {
  if (!HasWglExtension("WGL_EXT_swap_control")) return false;
  const auto SwapInterval = reinterpret_cast<SwapIntervalProc>(
      reinterpret_cast<void (*)()>(wglGetProcAddress("wglSwapIntervalEXT")));
  return SwapInterval && SwapInterval(Interval);
}

}  // namespace

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Ritmo", 800, 600, 32, false);
  velvik::OpenGL_Init(100, 1, 0, 0, 0);

  const bool Synced = SwapWaitsForDisplay(1);
  std::printf("%s\n", Synced ? "the swap waits for the display" : "frames paced by the clock");

  using Clock = std::chrono::steady_clock;
  const auto FrameTime = std::chrono::microseconds(1000000 / 60);  // 60 frames a second
  auto Next = Clock::now();
  float Angle = 0;
  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();
    velvik::OpenGL_Init(100, 1, 0, 0, 0);
    glTranslatef(0, 0, -6);
    glRotatef(Angle, 0, 1, 0);
    velvik::Cubo2(0, 0, 0, -1, -1, -1, 1, 1, 1, 1);
    Angle += 1.5f;  // 90 degrees a second at 60 frames a second

    if (!Synced) {
      // Sleep until this frame's time. After a long stall (a message box, a dragged
      // window) start counting again instead of hurrying to catch up.
      Next += FrameTime;
      const auto Now = Clock::now();
      if (Next < Now) Next = Now;
      std::this_thread::sleep_until(Next);
    }
    SwapBuffers(velvik::DCWindow);
  }
  velvik::DeleteOGLWindow();
  return 0;
}
