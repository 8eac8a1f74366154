// A real main window with a current OpenGL context, made through the framework's own
// calls, for tests that draw or read GL state. Under the test command it runs on SDL's
// offscreen driver (no X server), or in the shared Xvfb for tests registered with XVFB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velvik_test {

// Points DISPLAY at the shared Xvfb when the test runs under it (VELVIK_XVFB_DISPLAY_FILE);
// called by EnsureMainWindow, and by tests that talk to X before making a window.
void UseTestDisplay();

// Creates the framework's main window once per process (OGLWindowSetting(1, "", 1, ""),
// then CreateOGLWindow("velvik test", width, height, 32, false)); later calls return at
// once. The context is current on the calling thread afterwards.
void EnsureMainWindow(int width = 800, int height = 600);

// Test fixture: a current context before every test, with the error flag cleared.
class GLTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

// RGBA bytes of the back buffer's rectangle (x, y from the lower-left corner), row by row
// from the bottom, as glReadPixels gives them.
std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height);

// Path of a fresh, empty scratch directory for this test (removed by the next call).
std::string ScratchDir();

}  // namespace velvik_test
