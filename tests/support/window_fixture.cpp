/*
 * Brings up the framework's main window once per process and keeps its OpenGL context current, so
 * GLTest fixtures, ReadPixels and tests that draw can share one window across every test.
 * EnsureMainWindow is what ties them together: GLTest::SetUp calls it before each test, and
 * ReadPixels needs its context current on the calling thread. ScratchDir stands apart and gives
 * each test an empty folder of its own.
 */
#include "tests/support/window_fixture.h"

#include <GL/gl.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/responder.h"
#include "velvik/velvik.h"

namespace velvik_test {

void EnsureMainWindow(int width, int height) {
  static bool made = false;
  if (made) {
    // On later calls only the context is re-made current, and only when another context (or none)
    // is current now.
    if (wglGetCurrentContext() != velvik::RCWindow) wglMakeCurrent(velvik::DCWindow, velvik::RCWindow);
    return;
  }
  UseTestDisplay();
  {
    // A failure would show a box and end the process (the layer also writes its text to
    // standard error): let the test log see any box instead.
    ScopedResponder responder(IDOK);
    velvik::OGLWindowSetting(1, "", 1, "");
    velvik::CreateOGLWindow("velvik test", width, height, 32, false);
    for (const MessageBoxSeen& box : responder.seen)
      ADD_FAILURE() << "message box during window set-up: [" << box.caption << "] " << box.text;
  }
  made = true;
}

void GLTest::SetUp() {
  EnsureMainWindow();
  ASSERT_NE(velvik::RCWindow, HGLRC{});
  ASSERT_EQ(wglGetCurrentContext(), velvik::RCWindow);
  // Drains every queued error flag so a test's glGetError checks see only errors its own calls
  // raised.
  while (glGetError() != GL_NO_ERROR) {
  }
}

std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  // With alignment 1 the rows are packed with no padding, so the width*height*4 byte buffer
  // matches exactly what glReadPixels writes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::string ScratchDir() {
  namespace fs = std::filesystem;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
  for (char& c : name)
    if (c == '/') c = '_';
  // The process id in the path keeps test programs running at the same time apart; remove_all
  // clears what an earlier call for the same test left.
  const fs::path dir = fs::temp_directory_path() / ("velvik-test-" + std::to_string(getpid())) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

}  // namespace velvik_test
