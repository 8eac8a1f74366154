// A window with a status bar and two shaped image buttons over a spinning GL triangle.
// The buttons' normal, hover and pressed pictures are drawn at start-up into a folder of
// their own, with the key colour RGB(255, 0, 255) around the shapes; clicking a button
// changes the status bar's text and the triangle. Escape or closing the window ends it.
//
// Usage: velvik-buttons [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "velvik/handle_value.h"
#include "velvik/velvik.h"

namespace {

constexpr UINT ID_SPIN = 1001;
constexpr UINT ID_COLOUR = 1002;

int Clicks = 0;
float Spin = 1.0f;
int ColourIndex = 0;
const float Colours[3][3] = {{1.0f, 0.6f, 0.1f}, {0.2f, 0.8f, 1.0f}, {0.6f, 1.0f, 0.3f}};

struct Colour {
  std::uint8_t r, g, b;
};

// Writes a 24-bit BMP file of a W x H picture whose pixel (x, y), top row first, is
// pixel(x, y). BMP rows are stored bottom row first, each padded to 4 bytes.
template <class F>
bool WriteBmp(const std::string& path, int w, int h, F pixel) {
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> file(54 + stride * static_cast<std::size_t>(h), 0);
  auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  file[0] = 'B', file[1] = 'M';
  put(2, static_cast<std::uint32_t>(file.size()), 4);  // file size
  put(10, 54, 4);                                       // where the pixels start
  put(14, 40, 4);                                       // info header size
  put(18, static_cast<std::uint32_t>(w), 4);
  put(22, static_cast<std::uint32_t>(h), 4);
  put(26, 1, 2);   // planes
  put(28, 24, 2);  // bits per pixel
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Colour c = pixel(x, h - 1 - y);
      std::uint8_t* p = &file[54 + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
      p[0] = c.b, p[1] = c.g, p[2] = c.r;
    }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

// Writes the N, H and P pictures of a button under `prefix`: `inside(x, y)` pixels in the
// state's colour with a white rim, the rest key colour.
template <class F>
bool WriteButton(const std::string& prefix, Colour normal, F inside) {
  auto picture = [&](float shade) {
    auto ch = [shade](std::uint8_t v) { return static_cast<std::uint8_t>(std::fmin(255.0f, v * shade)); };
    const Colour colour = {ch(normal.r), ch(normal.g), ch(normal.b)};
    return [=](int x, int y) {
      if (!inside(x, y)) return Colour{255, 0, 255};
      const bool rim = !inside(x - 2, y) || !inside(x + 2, y) || !inside(x, y - 2) || !inside(x, y + 2);
      return rim ? Colour{255, 255, 255} : colour;
    };
  };
  return WriteBmp(prefix + "N.BMP", 64, 64, picture(1.0f)) && WriteBmp(prefix + "H.BMP", 64, 64, picture(1.4f)) &&
         WriteBmp(prefix + "P.BMP", 64, 64, picture(0.6f));
}

bool InDisc(int x, int y) { return (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30; }
bool InDiamond(int x, int y) { return std::abs(x - 32) + std::abs(y - 32) < 31; }

void SetStatus(int part, const std::string& text) {
  SendMessageA(velvik::HStatus, SB_SETTEXTA, static_cast<WPARAM>(part),
               reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT OnCommand(HWND, UINT, WPARAM WParam, LPARAM) {
  switch (LOWORD(WParam)) {
    case ID_SPIN:
      Spin = -Spin;
      ++Clicks;
      SetStatus(0, "Rotazione invertita (" + std::to_string(Clicks) + ")");
      break;
    case ID_COLOUR:
      ColourIndex = (ColourIndex + 1) % 3;
      SetStatus(1, "Colore " + std::to_string(ColourIndex + 1) + " di 3");
      break;
    default:
      break;
  }
  return 0;
}

// A button at (x, y) of the main window's client area (the class moves a new button by
// the parent's frame less 3 and 19 pixels; this puts it back where it was asked for).
HWND MakeButton(const std::string& prefix, int x, int y, UINT id) {
  velvik::BmpType = prefix;
  RECT outer;
  GetWindowRect(velvik::HWindow, &outer);
  POINT client = {0, 0};
  ClientToScreen(velvik::HWindow, &client);
  const int fx = client.x - outer.left, fy = client.y - outer.top;
  return CreateWindowExA(0, velvik::SZHOVERCLASS, "", WS_CHILD | WS_VISIBLE, x - fx + velvik::BUTTON_OFFSET_X,
                         y - fy + velvik::BUTTON_OFFSET_Y, 0, 0, velvik::HWindow,
                         velvik::HandleFromValue<HMENU>(id), GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("velvik-buttons-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string disc = (dir / "disc_").string(), diamond = (dir / "diamond_").string();
  if (!WriteButton(disc, {40, 150, 60}, InDisc) || !WriteButton(diamond, {60, 80, 200}, InDiamond)) {
    std::fprintf(stderr, "cannot write the button pictures in %s\n", dir.string().c_str());
    return 1;
  }

  velvik::ShowStatusBar = true;
  velvik::StatusItem[1] = 320;
  velvik::StatusItem[2] = -1;
  velvik::MaxStatusItem = 2;
  velvik::ShowMenuBar = true;  // lets WM_COMMAND reach GetInputCommand
  velvik::GetInputCommand = OnCommand;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Velvik: bottoni sagomati", 640, 480, 32, false);
  SetStatus(1, "Clicca i bottoni");

  const HWND spin = MakeButton(disc, 24, 24, ID_SPIN);
  const HWND colour = MakeButton(diamond, 104, 24, ID_COLOUR);
  if (!spin || !colour) std::fprintf(stderr, "the buttons could not be made\n");

  RECT client;
  GetClientRect(velvik::HWindow, &client);
  float angle = 0.0f;
  for (long frame = 0; velvik::Active && (frames <= 0 || frame < frames); ++frame) {
    glViewport(0, 0, client.right, client.bottom);
    glClearColor(0.05f, 0.05f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    velvik::SetGLMsg();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    angle += Spin;
    glBegin(GL_TRIANGLES);
    glColor3fv(Colours[ColourIndex]);
    glVertex2f(0.0f, 0.6f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glVertex2f(-0.5f, -0.4f);
    glColor3fv(Colours[(ColourIndex + 1) % 3]);
    glVertex2f(0.5f, -0.4f);
    glEnd();
    SwapBuffers(velvik::DCWindow);
  }

  if (spin) DestroyWindow(spin);
  if (colour) DestroyWindow(colour);
  velvik::DeleteOGLWindow();
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}
