// Image buttons in the main window, driven with window messages: creation, shape,
// the state machine, painting and what reaches the screen, destruction.
#include <algorithm>

#include "platform/user32/window_object.h"
#include "tests/imagebutton/button_fixture.h"

using namespace velvik;
using namespace ib_test;

namespace {

// Packs client coordinates into an LPARAM the way mouse messages carry them, x in the low word and
// y in the high one; for example At(30, 20) gives low word 30 and high word 20.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
std::uintptr_t State(HWND b) { return ButtonState(b); }

// GetClassInfoExA with a null instance finds the class, so the main window's setup must already
// have registered it. WindowClassEx must keep the same registration: no class style, and the stock
// null brush, so Windows erases no background behind the shaped picture.
TEST_F(ButtonTest, TheClassIsRegisteredWithTheMainWindow) {
  WNDCLASSEXA wc = {};
  ASSERT_TRUE(GetClassInfoExA(0, SZHOVERCLASS, &wc));
  EXPECT_EQ(wc.lpfnWndProc, &HoverButtonHandler);
  EXPECT_EQ(WindowClassEx.cbSize, sizeof(WNDCLASSEXA));
  EXPECT_EQ(WindowClassEx.style, 0u);
  EXPECT_EQ(WindowClassEx.lpfnWndProc, &HoverButtonHandler);
  EXPECT_EQ(WindowClassEx.hbrBackground, GetStockObject(NULL_BRUSH));
  EXPECT_EQ(WindowClassEx.hCursor, LoadCursorA(0, IDC_ARROW));
  EXPECT_EQ(WindowClassEx.hIcon, LoadIconA(0, IDI_APPLICATION));
  EXPECT_EQ(WindowClassEx.hIconSm, WindowClassEx.hIcon);
  EXPECT_STREQ(WindowClassEx.lpszClassName, "IMAGEBUTTON");
  // Without ShowStatusBar there is no status bar.
  EXPECT_EQ(HStatus, nullptr);
}

TEST_F(ButtonTest, CreationTakesThePicturesSizeShapeAndSurfaces) {
  Pictures("NHP");
  RECT parent;
  GetWindowRect(HWindow, &parent);
  POINT origin = {0, 0};
  ClientToScreen(HWindow, &origin);
  // Asks for a 5 x 5 button at (100, 120); the window's code decides the size and position checked
  // below.
  const HWND b = Button(100, 120, 501);
  ASSERT_NE(b, nullptr);

  // Moved by the frame of the parent less 3 and 19 pixels, and sized like the picture.
  const POINT p = InClient(b);
  // The frame is the distance from the parent's window corner to its client origin. If the client
  // area starts 4 pixels right of the window's left edge, the button lands at 104 -
  // BUTTON_OFFSET_X.
  EXPECT_EQ(p.x, 100 + (origin.x - parent.left) - BUTTON_OFFSET_X);
  EXPECT_EQ(p.y, 120 + (origin.y - parent.top) - BUTTON_OFFSET_Y);
  RECT r;
  GetClientRect(b, &r);
  EXPECT_EQ(r.right, kW);
  EXPECT_EQ(r.bottom, kH);

  EXPECT_EQ(State(b), BUTTON_NORMAL);
  // Each state's property holds a DC. The bitmap selected into it must be the picture's width, and
  // the palette selected into it must have 256 entries; with a count of 0 and no buffer,
  // GetPaletteEntries returns the number of entries.
  for (const char* name : {NORMALBMP, HOVERBMP, PRESSBMP}) {
    SCOPED_TRACE(name);
    BITMAP bm;
    ASSERT_NE(GetPropA(b, name), nullptr);
    ASSERT_NE(GetObjectA(GetCurrentObject(static_cast<HDC>(GetPropA(b, name)), OBJ_BITMAP), sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, kW);
    EXPECT_EQ(GetPaletteEntries(static_cast<HPALETTE>(GetCurrentObject(static_cast<HDC>(GetPropA(b, name)), OBJ_PAL)), 0, 0, nullptr), 256u);
  }
  // The window's shape and the hit-test region are both the picture without its key colour.
  const HRGN shape = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(b, shape), ERROR);
  const HRGN hit = static_cast<HRGN>(GetPropA(b, BUTTONRGN));
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit, shape);
  // The scan goes one pixel past every edge, so both regions must leave out the border outside the
  // picture as well as the cut corner: (9, 0) is outside, (10, 0) is inside.
  for (int y = -1; y <= kH; ++y)
    for (int x = -1; x <= kW; ++x) {
      EXPECT_EQ(PtInRegion(shape, x, y) != FALSE, InShape(x, y)) << x << "," << y;
      EXPECT_EQ(PtInRegion(hit, x, y) != FALSE, InShape(x, y)) << x << "," << y;
    }
  DeleteObject(shape);
}

// Each case gets a fresh button, so state and capture cannot carry over. The button holds the
// capture in the hovered and pressed states and gives it up when it returns to normal.
TEST_F(ButtonTest, StateMachine) {
  Pictures("NHP");
  // (30, 20) is inside because 30 + 20 >= 10.
  const LPARAM in = At(30, 20), out = At(2, 2);  // (2, 2) lies in the cut-away corner
  struct Step {
    UINT msg;
    WPARAM keys;
    LPARAM pos;
    std::uintptr_t state;
    bool captured;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int commands;
  } cases[] = {
      {"hover and leave",
       {{WM_MOUSEMOVE, 0, in, BUTTON_HOVER, true},
        {WM_MOUSEMOVE, 0, in, BUTTON_HOVER, true},
        {WM_MOUSEMOVE, 0, out, BUTTON_NORMAL, false}},
       0},
      {"click",
       {{WM_MOUSEMOVE, 0, in, BUTTON_HOVER, true},
        {WM_LBUTTONDOWN, MK_LBUTTON, in, BUTTON_PRESSED, true},
        {WM_MOUSEMOVE, MK_LBUTTON, in, BUTTON_PRESSED, true},
        {WM_LBUTTONUP, 0, in, BUTTON_NORMAL, false}},
       1},
      {"press, leave, release outside",
       {{WM_LBUTTONDOWN, MK_LBUTTON, in, BUTTON_PRESSED, true},
        {WM_MOUSEMOVE, MK_LBUTTON, out, BUTTON_NORMAL, false},
        {WM_LBUTTONUP, 0, out, BUTTON_NORMAL, false}},
       0},
      {"press, leave, come back held, release",
       {{WM_LBUTTONDOWN, MK_LBUTTON, in, BUTTON_PRESSED, true},
        {WM_MOUSEMOVE, MK_LBUTTON, out, BUTTON_NORMAL, false},
        {WM_MOUSEMOVE, MK_LBUTTON, in, BUTTON_PRESSED, true},
        {WM_LBUTTONUP, 0, in, BUTTON_NORMAL, false}},
       1},
      {"release without a press",
       {{WM_MOUSEMOVE, 0, in, BUTTON_HOVER, true}, {WM_LBUTTONUP, 0, in, BUTTON_NORMAL, false}},
       0},
      {"entering with the right button held presses",
       {{WM_MOUSEMOVE, MK_RBUTTON, in, BUTTON_PRESSED, true}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND b = Button(50, 60, 600);
    ASSERT_NE(b, nullptr);
    // Commands is emptied here because the hook's list is shared and keeps growing from case to
    // case.
    Commands().clear();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE(i);
      SendMessageA(b, s.msg, s.keys, s.pos);
      EXPECT_EQ(State(b), s.state);
      EXPECT_EQ(GetCapture() == b, s.captured);
    }
    // The hook only sees commands once the queue is dispatched, so they are counted after Drain.
    // Every command must carry the button's id 600 in the low word and 0 in the high word.
    Drain();
    EXPECT_EQ(Commands().size(), static_cast<std::size_t>(c.commands));
    for (WPARAM w : Commands()) EXPECT_EQ(w, MAKEWPARAM(600, 0));
    // The right-button case ends with the capture still held, so it is released before the next
    // button is made.
    ReleaseCapture();
    Destroy(b);
  }
}

// With no file under the prefix, the button keeps its requested 25 x 15 size and gets no window
// region. A press and release still post one command with id 42.
TEST_F(ButtonTest, WithoutPicturesItKeepsItsSizeAndStillClicks) {
  Pictures("");  // no file at all
  const HWND b = Button(200, 220, 42, 25, 15);
  ASSERT_NE(b, nullptr);
  RECT r;
  GetClientRect(b, &r);
  EXPECT_EQ(r.right, 25);
  EXPECT_EQ(r.bottom, 15);
  EXPECT_EQ(GetPropA(b, BUTTONRGN), nullptr);
  EXPECT_EQ(GetWindowRgn(b, CreateRectRgn(0, 0, 0, 0)), ERROR);
  SendMessageA(b, WM_MOUSEMOVE, 0, At(5, 5));  // no hit-test region: moves change nothing
  EXPECT_EQ(State(b), BUTTON_NORMAL);
  EXPECT_EQ(GetCapture(), nullptr);
  SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(State(b), BUTTON_PRESSED);
  SendMessageA(b, WM_LBUTTONUP, 0, At(5, 5));
  Drain();
  EXPECT_EQ(Commands(), std::vector<WPARAM>{42});
}

// Colour (0xRRGGBB) of the main window's back buffer at a client pixel.
std::uint32_t ScreenAt(int x, int y) {
  RECT client;
  GetClientRect(HWindow, &client);
  // GL counts rows from the bottom, so y is flipped: in a 480-row client, y = 0 reads row 479. The
  // three bytes are R, G, B and are packed into 0xRRGGBB.
  const std::vector<std::uint8_t> p = velvik_test::ReadPixels(x, client.bottom - 1 - y, 1, 1);
  return static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
}

// Draws the main window's child windows over the GL back buffer, which is where the button
// pictures reach the screen.
void Compose() { platform::ComposeChildWindows(platform::FindWindow(HWindow)); }

TEST_F(ButtonTest, ThePictureOfTheStateReachesTheScreenInItsShape) {
  Pictures("NP");  // no hover picture: hover shows the normal one
  const HWND b = Button(300, 200, 7);
  const POINT o = InClient(b);
  struct Case {
    const char* name;
    UINT msg;
    WPARAM keys;
    std::uint32_t colour;
  } cases[] = {{"normal", WM_NULL, 0, kNormal},
               {"hover without its picture", WM_MOUSEMOVE, 0, kNormal},
               {"pressed", WM_LBUTTONDOWN, MK_LBUTTON, kPressed}};
  // The cases share one button and build on each other: hover follows normal, and press follows
  // hover. Each round repaints, clears to black, composes and samples five pixels: inside, the far
  // corner, the cut corner, and just right of and just below the button.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.msg != WM_NULL) SendMessageA(b, c.msg, c.keys, At(30, 20));
    UpdateWindow(b);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Compose();
    EXPECT_EQ(ScreenAt(o.x + 30, o.y + 20), c.colour);
    EXPECT_EQ(ScreenAt(o.x + kW - 1, o.y + kH - 1), c.colour);
    EXPECT_EQ(ScreenAt(o.x + 2, o.y + 2), 0u);            // cut away: the GL picture shows
    EXPECT_EQ(ScreenAt(o.x + kW, o.y + 20), 0u);          // beside the button
    EXPECT_EQ(ScreenAt(o.x + 30, o.y + kH), 0u);          // below it
  }
  // The pressed case leaves the capture held.
  ReleaseCapture();
  // A paint with nothing to change still validates the button: no WM_PAINT is left over.
  UpdateWindow(b);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, b, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

// Sets GL state that differs from the defaults, then requires Compose to raise no error and to
// leave every queried value, including both attribute stack depths, exactly as it found it.
TEST_F(ButtonTest, CompositionLeavesTheGLStateAsItWas) {
  Pictures("N");
  const HWND b = Button(100, 100, 8);
  UpdateWindow(b);
  const POINT o = InClient(b);

  // Odd state an application might leave behind.
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glPixelZoom(3.0f, 2.0f);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 7);
  glAlphaFunc(GL_LESS, 0.25f);
  glMatrixMode(GL_PROJECTION);
  glRasterPos2f(0.25f, -0.5f);

  auto snapshot = [] {
    std::vector<double> s;
    for (GLenum e : {GL_TEXTURE_2D, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_FOG, GL_DITHER})
      s.push_back(glIsEnabled(e));
    for (GLenum e : {GL_ZOOM_X, GL_ZOOM_Y, GL_ALPHA_TEST_FUNC, GL_ALPHA_TEST_REF, GL_BLEND_SRC, GL_BLEND_DST, GL_MATRIX_MODE,
                     GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_TEXTURE_BINDING_2D, GL_ATTRIB_STACK_DEPTH,
                     GL_CLIENT_ATTRIB_STACK_DEPTH, GL_DRAW_BUFFER}) {
      GLfloat v = 0;
      glGetFloatv(e, &v);
      s.push_back(v);
    }
    GLfloat many[16];
    for (GLenum e : {GL_CURRENT_RASTER_POSITION, GL_SCISSOR_BOX, GL_VIEWPORT, GL_COLOR_WRITEMASK, GL_PROJECTION_MATRIX,
                     GL_MODELVIEW_MATRIX, GL_CURRENT_COLOR}) {
      // Queries that return fewer than 16 values leave the rest of the buffer at -7 on both
      // snapshots, so only values the query writes can differ.
      std::fill(std::begin(many), std::end(many), -7.0f);
      glGetFloatv(e, many);
      s.insert(s.end(), std::begin(many), std::end(many));
    }
    return s;
  };
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const std::vector<double> before = snapshot();
  Compose();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(snapshot(), before);
  // The pixels went on as they are, whatever the application's blending, zoom and texture.
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  EXPECT_EQ(ScreenAt(o.x + 30, o.y + 20), kNormal);
  EXPECT_EQ(ScreenAt(o.x + 2, o.y + 2), 0u);

  // Puts back the defaults this test changed and deletes its texture.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  glPixelZoom(1.0f, 1.0f);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glAlphaFunc(GL_ALWAYS, 0.0f);
  glMatrixMode(GL_MODELVIEW);
  glDeleteTextures(1, &tex);
}

// The pictures are written at 8 bits, so they carry a colour table. WarmUpSharedObjects runs
// before the marker is taken, so objects it creates are not counted against the buttons.
TEST_F(ButtonTest, DestroyingButtonsLeavesNoObjectAlive) {
  Pictures("NHP", 8);
  WarmUpSharedObjects();
  const HANDLE before = HandleMarker();
  {
    const HWND a = Button(10, 30, 1);
    const HWND b = Button(80, 30, 2);
    for (HWND w : {a, b}) {
      // A paint after each message makes the button draw the hover, pressed and normal states in
      // turn before it is destroyed.
      SendMessageA(w, WM_MOUSEMOVE, 0, At(30, 20));
      UpdateWindow(w);
      SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 20));
      UpdateWindow(w);
      SendMessageA(w, WM_LBUTTONUP, 0, At(30, 20));
      UpdateWindow(w);
    }
    Compose();
    Destroy(a);
    Destroy(b);
  }
  // A button without pictures (its plain face) and one with only the normal picture.
  Pictures("");
  // Covers the two other paths: a button with no pictures at all, and one with only the normal
  // picture.
  Destroy(Button(10, 30, 3, 12, 12));
  Pictures("N");
  Destroy(Button(10, 30, 4));
  // Dispatches whatever is left in the queue, including the posted commands, before the handles
  // are compared.
  Drain();
  EXPECT_EQ(LiveHandlesBetween(before, HandleMarker()), std::vector<HANDLE>{});
}

}  // namespace
