// The demo's whole frame, headless: the real scene (generated images, real window and
// context in an X server, started here as a private Xvfb when no display is set) for a fixed
// number of frames at 800 x 600, timing each pass of the demo's loop body. Beside it, a bare
// loop that issues the very same GL calls without the framework: one frame's calls are
// recorded once (with their arguments, the billboards' matrices included) and then replayed
// straight to OpenGL. Reports the median frame time and frames per second of each, and
// their ratio. Measures only; nothing is asserted.
//   frame_bench [frames]   (default 300)
#include <GL/gl.h>
#include <GL/glu.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/demo.h"
#include "app/frame.h"
#include "app/resources.h"
#include "tests/support/gl_recorder.h"
#include "tools/lib/image_writers.h"
#include "tools/lib/procedural.h"

using namespace velvik;
namespace fs = std::filesystem;

namespace {

pid_t g_xvfb = 0;

// A private Xvfb when no display is set; its number is read from -displayfd.
bool EnsureDisplay() {
  if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
  int fds[2];
  if (pipe(fds) != 0) return false;
  g_xvfb = fork();
  if (g_xvfb == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The number may come in more than one write: read up to its newline. Closing the pipe
  // before the last write would end Xvfb with SIGPIPE.
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return false;
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

void MakeImages(const fs::path& dir) {
  using namespace velvik_tools;
  fs::create_directories(dir);
  WriteBmp24((dir / "muro01.bmp").string(), MakeWallImage(256));
  WriteBmp24((dir / "water4.bmp").string(), MakeWaterImage(256));
  WriteTga((dir / "CloudsParticles4.tga").string(), MakePuffSheet(64, 8, 4), {.bits = 32, .rle = true});
  WriteTga((dir / "metal_shovelrust-01_df_.tga").string(), MakeRustImage(256), {.bits = 24});
  WriteTga((dir / "rete00_1.tga").string(), MakeGratingImage(256, 4), {.bits = 32});
}

// The demo's loop body.
void DemoFrame() {
  glClear(GL_COLOR_BUFFER_BIT);
  SetGLMsg();
  OpenGL_Draw();
  SwapBuffers(DCWindow);
}

// Replays recorded calls straight to OpenGL.
using Replay = std::function<void(const glrec::Call&)>;
std::unordered_map<std::string, Replay> Replayers(const char* overlay_text) {
  using C = const glrec::Call&;
  auto u = [](double v) { return static_cast<GLenum>(v); };
  auto f = [](double v) { return static_cast<GLfloat>(v); };
  static GLfloat scratch[16];
  std::unordered_map<std::string, Replay> m;
  m["glBegin"] = [=](C c) { glBegin(u(c.args[0])); };
  m["glEnd"] = [](C) { glEnd(); };
  m["glVertex3f"] = [=](C c) { glVertex3f(f(c.args[0]), f(c.args[1]), f(c.args[2])); };
  m["glVertex2f"] = [=](C c) { glVertex2f(f(c.args[0]), f(c.args[1])); };
  m["glNormal3f"] = [=](C c) { glNormal3f(f(c.args[0]), f(c.args[1]), f(c.args[2])); };
  m["glTexCoord2f"] = [=](C c) { glTexCoord2f(f(c.args[0]), f(c.args[1])); };
  m["glColor3f"] = [=](C c) { glColor3f(f(c.args[0]), f(c.args[1]), f(c.args[2])); };
  m["glColor4f"] = [=](C c) { glColor4f(f(c.args[0]), f(c.args[1]), f(c.args[2]), f(c.args[3])); };
  m["glEnable"] = [=](C c) { glEnable(u(c.args[0])); };
  m["glDisable"] = [=](C c) { glDisable(u(c.args[0])); };
  m["glBlendFunc"] = [=](C c) { glBlendFunc(u(c.args[0]), u(c.args[1])); };
  m["glBlendColorEXT"] = [=](C c) { glBlendColor(f(c.args[0]), f(c.args[1]), f(c.args[2]), f(c.args[3])); };
  m["glBlendColor"] = m["glBlendColorEXT"];
  m["glClear"] = [=](C c) { glClear(static_cast<GLbitfield>(c.args[0])); };
  m["glClearColor"] = [=](C c) { glClearColor(f(c.args[0]), f(c.args[1]), f(c.args[2]), f(c.args[3])); };
  m["glClearDepth"] = [](C c) { glClearDepth(c.args[0]); };
  m["glViewport"] = [](C c) {
    glViewport(static_cast<GLint>(c.args[0]), static_cast<GLint>(c.args[1]), static_cast<GLsizei>(c.args[2]),
               static_cast<GLsizei>(c.args[3]));
  };
  m["glMatrixMode"] = [=](C c) { glMatrixMode(u(c.args[0])); };
  m["glLoadIdentity"] = [](C) { glLoadIdentity(); };
  m["glPushMatrix"] = [](C) { glPushMatrix(); };
  m["glPopMatrix"] = [](C) { glPopMatrix(); };
  m["glTranslatef"] = [=](C c) { glTranslatef(f(c.args[0]), f(c.args[1]), f(c.args[2])); };
  m["glRotatef"] = [=](C c) { glRotatef(f(c.args[0]), f(c.args[1]), f(c.args[2]), f(c.args[3])); };
  m["glScalef"] = [=](C c) { glScalef(f(c.args[0]), f(c.args[1]), f(c.args[2])); };
  m["glOrtho"] = [](C c) { glOrtho(c.args[0], c.args[1], c.args[2], c.args[3], c.args[4], c.args[5]); };
  m["glFrustum"] = [](C c) { glFrustum(c.args[0], c.args[1], c.args[2], c.args[3], c.args[4], c.args[5]); };
  m["glDepthFunc"] = [=](C c) { glDepthFunc(u(c.args[0])); };
  m["glDepthMask"] = [](C c) { glDepthMask(static_cast<GLboolean>(c.args[0])); };
  m["glLightModeli"] = [=](C c) { glLightModeli(u(c.args[0]), static_cast<GLint>(c.args[1])); };
  m["glHint"] = [=](C c) { glHint(u(c.args[0]), u(c.args[1])); };
  m["glCullFace"] = [=](C c) { glCullFace(u(c.args[0])); };
  m["glFrontFace"] = [=](C c) { glFrontFace(u(c.args[0])); };
  m["glAlphaFunc"] = [=](C c) { glAlphaFunc(u(c.args[0]), f(c.args[1])); };
  m["glShadeModel"] = [=](C c) { glShadeModel(u(c.args[0])); };
  m["glPointSize"] = [=](C c) { glPointSize(f(c.args[0])); };
  m["glBindTexture"] = [=](C c) { glBindTexture(u(c.args[0]), static_cast<GLuint>(c.args[1])); };
  m["glTexEnvi"] = [=](C c) { glTexEnvi(u(c.args[0]), u(c.args[1]), static_cast<GLint>(c.args[2])); };
  m["glTexEnvf"] = [=](C c) { glTexEnvf(u(c.args[0]), u(c.args[1]), f(c.args[2])); };
  m["glListBase"] = [](C c) { glListBase(static_cast<GLuint>(c.args[0])); };
  m["glCallList"] = [](C c) { glCallList(static_cast<GLuint>(c.args[0])); };
  // The only lists a frame calls are the overlay's glyphs, for its line of text.
  m["glCallLists"] = [=](C c) { glCallLists(static_cast<GLsizei>(c.args[0]), u(c.args[1]), overlay_text); };
  m["glPushAttrib"] = [](C c) { glPushAttrib(static_cast<GLbitfield>(c.args[0])); };
  m["glPopAttrib"] = [](C) { glPopAttrib(); };
  m["glLightfv"] = [=](C c) {
    GLfloat v[4] = {f(c.args[2]), f(c.args[3]), f(c.args[4]), f(c.args[5])};
    glLightfv(u(c.args[0]), u(c.args[1]), v);
  };
  m["glLoadMatrixf"] = [=](C c) {
    GLfloat v[16];
    for (int i = 0; i < 16; ++i) v[i] = f(c.args[i]);
    glLoadMatrixf(v);
  };
  m["glGetFloatv"] = [=](C c) { glGetFloatv(u(c.args[0]), scratch); };
  m["glGetString"] = [=](C c) { glGetString(u(c.args[0])); };
  m["gluPerspective"] = [](C c) { gluPerspective(c.args[0], c.args[1], c.args[2], c.args[3]); };
  return m;
}

struct Stats {
  double median_ms, mean_ms;
};
Stats Measure(const std::function<void()>& frame, int frames) {
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  double sum = 0;
  for (double v : ms) sum += v;
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return {ms[ms.size() / 2], sum / static_cast<double>(frames)};
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  if (!EnsureDisplay()) {
    std::fprintf(stderr, "frame_bench: no display and no Xvfb\n");
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const fs::path dir = fs::temp_directory_path() / ("velvik-frame-bench-" + std::to_string(getpid()));
  MakeImages(dir);
  fs::current_path(dir);

  // The demo's start-up, without its question: an 800 x 600 window.
  FullScreen = false;
  OGLWindowSetting(1, "", 1, "");
  CreateOGLWindow("Esempio su come usare il generatore di particelle", 800, 600, 32, false);
  OpenGL_Init(100, 0, 0, 0, 0);
  SetGLRefractive();
  SetGLLight(GL_LIGHT0, 0, 0, 0, 0.1f);
  OpenGL_CreateList();

  for (int i = 0; i < 40; ++i) DemoFrame();  // past the first burst, driver warmed up
  const Stats demo = Measure(DemoFrame, frames);

  // One settled frame's calls, then the same calls replayed without the framework.
  char overlay[24];
  std::snprintf(overlay, sizeof overlay, "num: %d", static_cast<int>(SelTypeParticle));
  // The picture the recorded frame drew is kept, to check the replay draws the same.
  std::vector<std::uint8_t> drawn(800 * 600 * 4), replayed(800 * 600 * 4);
  glrec::Start();
  glClear(GL_COLOR_BUFFER_BIT);
  SetGLMsg();
  OpenGL_Draw();
  glrec::Stop();
  glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
  SwapBuffers(DCWindow);
  const std::vector<glrec::Call> calls = glrec::Calls();
  const auto replayers = Replayers(overlay);
  std::vector<const Replay*> plan;
  int skipped = 0;
  for (const glrec::Call& c : calls) {
    auto it = replayers.find(c.name);
    if (it == replayers.end()) {
      ++skipped;
      std::fprintf(stderr, "frame_bench: no replay for %s\n", c.name);
    }
    plan.push_back(it == replayers.end() ? nullptr : &it->second);
  }
  // The recorded frame starts with the loop's own glClear; the swap is the same call.
  auto bare = [&] {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (plan[i]) (*plan[i])(calls[i]);
    SwapBuffers(DCWindow);
  };
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (plan[i]) (*plan[i])(calls[i]);
  glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, replayed.data());
  SwapBuffers(DCWindow);
  const bool same = drawn == replayed;
  for (int i = 0; i < 10; ++i) bare();
  const Stats raw = Measure(bare, frames);

  std::printf("frames: %d at 800 x 600 (%zu GL calls per frame, %d not replayed)\n", frames, calls.size(), skipped);
  std::printf("demo frame : median %.3f ms (%.1f fps), mean %.3f ms\n", demo.median_ms, 1000 / demo.median_ms,
              demo.mean_ms);
  std::printf("bare GL    : median %.3f ms (%.1f fps), mean %.3f ms\n", raw.median_ms, 1000 / raw.median_ms,
              raw.mean_ms);
  std::printf("ratio demo / bare (median): %.3f\n", demo.median_ms / raw.median_ms);
  std::printf("the replay draws %s picture as the recorded frame\n", same ? "the same" : "a DIFFERENT");

  DeleteOGLWindow();
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (g_xvfb > 0) {
    kill(g_xvfb, SIGTERM);
    waitpid(g_xvfb, nullptr, 0);
  }
  return 0;
}
