// Drawing a pool: the GL calls per particle and their order (recorded), the blend types
// with and without OpenGL 1.2 and the blend-colour extension, sprite-sheet cells, the
// callback's view of the particle, the state left behind, and the pixels drawn.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/gl_recorder.h"
#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

using namespace velvik;

namespace {

// Expected lines go through the recorder's own Format, so they compare character for character
// with Trace.
std::string Fmt(const char* name, std::initializer_list<double> args) {
  glrec::Call c{name, 0, {}};
  for (double a : args) c.args[static_cast<std::size_t>(c.argc++)] = a;
  return glrec::Format(c);
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// What the callback saw, per call.
struct Seen {
  std::int32_t I;
  TGLVector drawn;
  std::size_t calls_before;  // GL calls recorded when it was called
};
std::vector<Seen> g_seen;

// calls_before records how many GL calls the recorder holds at this moment, which places the
// callback within the GL stream.
void Watch(TGenericParticle&, TGLVector& Pos, std::int32_t I) {
  g_seen.push_back({I, Pos, glrec::Calls().size()});
}

// The palette Rearm passes in. It arms nothing, so its colours never reach a particle.
const Array<TGLRGB2, 0, 1> kPalette = {{{1, 1, 1}, {0, 0, 0}}};

class DrawingTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    // A null string drops any faked value, so Rearm resolves the blend entry points against what
    // the context really reports.
    glrec::FakeString(GL_VERSION, nullptr);
    glrec::FakeString(GL_EXTENSIONS, nullptr);
    Rearm();
    // Zeroed records have Active 0, so a test draws only the particles it sets.
    std::memset(&pool, 0, sizeof pool);
    g_seen.clear();
    // Identity matrices put a particle's position straight into normalised device coordinates for
    // the pixel tests. With lighting and culling off, the drawn colour is unlit and a quad shows
    // whichever way it faces.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
  }
  void TearDown() override {
    glrec::Stop();
    glrec::FakeString(GL_VERSION, nullptr);
    glrec::FakeString(GL_EXTENSIONS, nullptr);
    // Re-resolving against the real strings keeps entry points that were chosen under a faked
    // version out of later tests.
    Rearm();
  }
  // Resolves the blend entry points for the context as it now reports itself.
  static void Rearm() {
    static TGenericParticle none{};
    // MaxNum 0 arms no record. The call only resolves the blend entry points.
    SetGenericParticle(none, kPalette, 0, 1.0f, TGLVector{0, 0, 0});
  }
  static GLParticle2 Particle(float r, float g, float b, float life, TGLVector pos, float rot) {
    GLParticle2 q{};
    q.Active = LongTrue;
    q.Life = life;
    q.Col = {r, g, b};
    q.Pos = pos;
    q.Rot = rot;
    return q;
  }
  // One pool, shared by every test; SetUp zeroes it.
  static TGenericParticle pool;
};
TGenericParticle DrawingTest::pool{};

TEST_F(DrawingTest, PerParticleCallSequence) {
  struct Case {
    std::int32_t type;
    GLenum src, dst;
  };
  const Case cases[] = {{PARTICLE_NORMAL, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
                        {PARTICLE_BLEND3, GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_ALPHA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    g_seen.clear();
    // Only pool[1] is active. pool[0] stays zeroed, so with MaxNum 2 exactly one particle is
    // drawn.
    pool[1] = Particle(0.25f, 0.5f, 0.75f, 0.625f, {1.5f, -2.0f, 0.25f}, 30.0f);
    const TGLVector emitter{10.0f, 20.0f, -30.0f};
    // The emitter plus the particle's Pos: 10 + 1.5, 20 - 2, -30 + 0.25.
    const TGLVector at{11.5f, 18.0f, -29.75f};

    // The helpers' own calls, each recorded on its own.
    glrec::Start();
    LockViewModelScaleOff();
    LockViewModelBegin(at.X, at.Y, at.Z);
    glrec::Stop();
    const auto begin = glrec::Trace();
    glrec::Start();
    FindCharacter(0, 0, 1, 1, 1.5f, 1.5f, 8, 4);
    glrec::Stop();
    const auto cell = glrec::Trace();
    glrec::Start();
    LockViewModelEnd();
    glrec::Stop();
    const auto end = glrec::Trace();
    glrec::Start();
    SetGLSpriteOff();
    glrec::Stop();
    const auto sprite_off = glrec::Trace();

    // The version is read once. The blend colour is the particle's colour with its Life as alpha
    // (0.625). Depth testing stays on with writes off, and the alpha test rejects alpha 0.
    std::vector<std::string> want = {
        Fmt("glGetString", {GL_VERSION}),
        Fmt("glEnable", {GL_BLEND}),
        Fmt("glBlendFunc", {double(c.src), double(c.dst)}),
        Fmt("glBlendColorEXT", {0.25f, 0.5f, 0.75f, 0.625f}),
        Fmt("glEnable", {GL_DEPTH_TEST}),
        Fmt("glDepthMask", {GL_FALSE}),
        Fmt("glTexEnvf", {GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE}),
        Fmt("glAlphaFunc", {GL_GREATER, 0}),
        Fmt("glEnable", {GL_ALPHA_TEST}),
        Fmt("glColor4f", {0.25f, 0.5f, 0.75f, 0.625f}),
    };
    Append(want, begin);
    // The particle's 30 degrees about z, applied between the billboard's begin and its cell.
    want.push_back(Fmt("glRotatef", {30, 0, 0, 1}));
    Append(want, cell);
    Append(want, end);
    Append(want, sprite_off);
    // After the last particle, blending is off, depth writes are back on and the alpha test is
    // off.
    Append(want, {Fmt("glDisable", {GL_BLEND}), Fmt("glEnable", {GL_DEPTH_TEST}),
                  Fmt("glDepthMask", {GL_TRUE}), Fmt("glDisable", {GL_ALPHA_TEST})});

    LockViewModelScale = true;
    glrec::Start();
    GenGenericParticle(pool, 2, emitter, 3.0f, c.type, 8, 4, Watch);
    glrec::Stop();
    EXPECT_EQ(glrec::Trace(), want);
    // The callback comes after the particle's last GL call.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].I, 1);
    // The count equals the whole expected trace, including the final state restore. The callback
    // runs after every GL call of this one-particle pass.
    EXPECT_EQ(g_seen[0].calls_before, want.size());
  }
}

TEST_F(DrawingTest, BlendFunctionAndColourByTypeAndOpenGLVersion) {
  // version reported, type, blend functions set, blend colours set
  struct Case {
    const char* version;
    std::int32_t type;
    int funcs, colours;
  };
  // A null version keeps the context's real one. Types outside the named ones set no blend
  // function but still set a colour. Versions starting "1.1" set a function only for the types
  // that need no constant colour, and never set a colour.
  const Case cases[] = {
      {nullptr, PARTICLE_LIGHT, 1, 1},      {nullptr, PARTICLE_DARK, 1, 1},
      {nullptr, PARTICLE_BLEND0, 1, 1},     {nullptr, PARTICLE_BLEND10, 1, 1},
      {nullptr, -1, 0, 1},                  {nullptr, 15, 0, 1},
      {nullptr, INT_MIN, 0, 1},             {"1.1 Mesa 22.3", PARTICLE_NORMAL, 1, 0},
      {"1.1 Mesa 22.3", PARTICLE_BLEND0, 0, 0}, {"1.1 Mesa 22.3", PARTICLE_BLEND5, 0, 0},
      {"1.1 Mesa 22.3", PARTICLE_BLEND10, 0, 0}, {"1.1 Mesa 22.3", 15, 0, 0},
      {"1.2", PARTICLE_BLEND9, 1, 1},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (std::int32_t type = PARTICLE_BLEND0; type <= PARTICLE_BLEND10; ++type)
    all.push_back({"1.1.0 - Build 4", type, 0, 0});
  for (const Case& c : all) {
    SCOPED_TRACE(std::string(c.version ? c.version : "real") + " type " + std::to_string(c.type));
    glrec::FakeString(GL_VERSION, c.version);
    pool[0] = Particle(0.5f, 0.5f, 0.5f, 1.0f, {0, 0, 0}, 0);
    pool[1] = Particle(0.5f, 0.5f, 0.5f, 1.0f, {0, 0, 0}, 0);
    // A pair no type uses. A call that sets no blend function leaves it in place, where the check
    // below finds it.
    glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);  // a pair no type uses
    glrec::Start();
    GenGenericParticle(pool, 2, TGLVector{0, 0, 0}, 1.0f, c.type, 8, 4, nullptr);
    glrec::Stop();
    // Two particles, so each count is doubled.
    EXPECT_EQ(glrec::Trace({"glBlendFunc"}).size(), std::size_t(2 * c.funcs));
    EXPECT_EQ(glrec::Trace({"glBlendColorEXT", "glBlendColor"}).size(), std::size_t(2 * c.colours));
    EXPECT_EQ(glrec::Trace({"glGetString"}).size(), 1u);  // the version is asked once a call
    const auto blend_switch = glrec::Trace({"glEnable", "glDisable"});
    // Blending is switched on once per particle and off at least twice.
    EXPECT_EQ(std::count(blend_switch.begin(), blend_switch.end(), Fmt("glEnable", {GL_BLEND})), 2);
    EXPECT_GE(std::count(blend_switch.begin(), blend_switch.end(), Fmt("glDisable", {GL_BLEND})), 2);
    if (c.funcs == 0) {
      // What was in effect stays in effect.
      GLint src = 0, dst = 0;
      glGetIntegerv(GL_BLEND_SRC_RGB, &src);
      glGetIntegerv(GL_BLEND_DST_RGB, &dst);
      EXPECT_EQ(src, GL_DST_COLOR);
      EXPECT_EQ(dst, GL_SRC_COLOR);
    }
  }
}

TEST_F(DrawingTest, BlendColourWithoutTheExtension) {
  // extensions reported, version reported, the entry point the blend colour goes through;
  // with none, types 4 to 14 set no blend function either
  struct Case {
    const char* extensions;
    const char* version;
    const char* through;  // null: no blend colour at all
  };
  // Any faked extension string leaves the extension pointer null, as checked below. With a version
  // of 1.2 or later, ARB_imaging or the real version routes the colour through the core entry
  // point. The remaining rows set no colour.
  const Case cases[] = {
      {nullptr, nullptr, "glBlendColorEXT"},
      {"GL_EXT_blend_minmax GL_EXT_blend_color_x", nullptr, "glBlendColor"},
      {"GL_EXT_blend_minmax", "1.3 Mesa", nullptr},
      {"GL_ARB_imaging", "1.2 Mesa", "glBlendColor"},
      {"", "1.2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.extensions ? c.extensions : "real") + " / " +
                 (c.version ? c.version : "real"));
    glrec::FakeString(GL_EXTENSIONS, c.extensions);
    glrec::FakeString(GL_VERSION, c.version);
    Rearm();
    EXPECT_EQ(glBlendColorEXT != nullptr, c.extensions == nullptr);
    pool[0] = Particle(0.25f, 0.5f, 1.0f, 0.75f, {0, 0, 0}, 0);
    glrec::Start();
    GenGenericParticle(pool, 1, TGLVector{0, 0, 0}, 1.0f, PARTICLE_BLEND1, 8, 4, nullptr);
    glrec::Stop();
    const auto colours = glrec::Trace({"glBlendColorEXT", "glBlendColor"});
    if (c.through) {
      EXPECT_EQ(colours, std::vector<std::string>{Fmt(c.through, {0.25f, 0.5f, 1.0f, 0.75f})});
      GLfloat got[4] = {};
      glGetFloatv(GL_BLEND_COLOR, got);
      EXPECT_EQ(got[0], 0.25f);
      EXPECT_EQ(got[3], 0.75f);
      // With a colour set, the one particle also gets its one blend function.
      EXPECT_EQ(glrec::Trace({"glBlendFunc"}).size(), 1u);
    } else {
      // No way to set the constant colour: drawn as on an OpenGL older than 1.2, with the
      // blend function left as it was.
      EXPECT_TRUE(colours.empty());
      EXPECT_TRUE(glrec::Trace({"glBlendFunc"}).empty());
    }
  }
}

TEST_F(DrawingTest, SpriteSheetCellOfEachParticle) {
  // index, column counted from s = 0, row counted from t = 1, on an 8 x 4 sheet
  struct Case {
    std::int32_t I, column, row;
  };
  const Case cases[] = {{0, 0, 0}, {5, 5, 1}, {9, 1, 1}, {31, 7, 3}};
  for (const Case& c : cases) pool[c.I] = Particle(1, 1, 1, 1, {0, 0, 0}, 0);
  glrec::Start();
  GenGenericParticle(pool, 32, TGLVector{0, 0, 0}, 1.0f, PARTICLE_NORMAL, 8, 4, nullptr);
  glrec::Stop();
  std::vector<glrec::Call> coords;
  for (const glrec::Call& call : glrec::Calls())
    if (std::strcmp(call.name, "glTexCoord2f") == 0) coords.push_back(call);
  // Only the four particles set above are active. Each draws a quad with four texture coordinates.
  ASSERT_EQ(coords.size(), std::size(cases) * 4);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].I);
    double s0 = 1e9, s1 = -1e9, t0 = 1e9, t1 = -1e9;
    for (std::size_t v = 0; v < 4; ++v) {
      const glrec::Call& tc = coords[4 * k + v];
      s0 = std::min(s0, tc.args[0]);
      s1 = std::max(s1, tc.args[0]);
      t0 = std::min(t0, tc.args[1]);
      t1 = std::max(t1, tc.args[1]);
    }
    // Each cell spans 1/8 of the sheet across and 1/4 down.
    EXPECT_DOUBLE_EQ(s1 - s0, 1.0 / 8);
    EXPECT_DOUBLE_EQ(t1 - t0, 1.0 / 4);
    // The sheet repeats: reduce to the unit square.
    const double s = s0 - std::floor(s0);
    // The 1e-9 keeps a top edge lying exactly on an integer, such as t1 = 1, from reducing to 0.
    // So t = 1 there, giving row (1 - 1) * 4 = 0.
    const double t = t1 - std::floor(t1 - 1e-9);
    EXPECT_DOUBLE_EQ(s * 8, cases[k].column);
    EXPECT_DOUBLE_EQ((1 - t) * 4, cases[k].row);
  }
}

TEST_F(DrawingTest, CallbackGetsTheDrawnPositionAndWritingToItMovesNothing) {
  pool[2] = Particle(1, 1, 1, 1, {1.0f, 2.0f, 3.0f}, 0);
  const TGLVector emitter{10.0f, -20.0f, 30.5f};
  const auto scribble = [](TGenericParticle&, TGLVector& Pos, std::int32_t I) {
    g_seen.push_back({I, Pos, 0});
    Pos = {999.0f, 999.0f, 999.0f};
  };
  // Two frames. The scribble in the first must not change where the second is drawn, nor the
  // pool's own Pos.
  for (int frame = 0; frame < 2; ++frame) {
    glrec::Start();
    GenGenericParticle(pool, 3, emitter, 1.0f, PARTICLE_LIGHT, 8, 4, scribble);
    glrec::Stop();
    // Where it was drawn: the billboard's origin in the loaded modelview.
    const glrec::Call* load = nullptr;
    for (const glrec::Call& call : glrec::Calls())
      if (std::strcmp(call.name, "glLoadMatrixf") == 0) load = &call;
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->args[12], 11.0);
    EXPECT_EQ(load->args[13], -18.0);
    EXPECT_EQ(load->args[14], 33.5);
  }
  ASSERT_EQ(g_seen.size(), 2u);
  for (const Seen& s : g_seen) {
    EXPECT_EQ(s.I, 2);
    EXPECT_EQ(s.drawn.X, 11.0f);
    EXPECT_EQ(s.drawn.Y, -18.0f);
    EXPECT_EQ(s.drawn.Z, 33.5f);
  }
  EXPECT_EQ(pool[2].Pos.X, 1.0f);
  EXPECT_EQ(pool[2].Pos.Z, 3.0f);
}

TEST_F(DrawingTest, ActivityIsReadWhenTheLoopReachesEachParticle) {
  pool[0] = Particle(1, 1, 1, 1, {0, 0, 0}, 0);
  pool[2] = Particle(1, 1, 1, 1, {0, 0, 0}, 0);
  // Any non-zero Active counts as active, not only LongTrue.
  pool[2].Active = 1;  // any non-zero value counts as active
  pool[4] = Particle(1, 1, 1, 1, {0, 0, 0}, 0);
  pool[4].Active = LongFalse;
  pool[6] = Particle(1, 1, 1, 1, {0, 0, 0}, 0);
  const auto wake = [](TGenericParticle& P, TGLVector&, std::int32_t I) {
    g_seen.push_back({I, {}, 0});
    if (I == 0) P[4].Active = LongTrue;  // a later particle: drawn in this pass
    if (I == 4) P[2].Active = LongFalse;  // an earlier one: not drawn again
    if (I == 4) P[6].Active = LongFalse;  // a later one switched off: skipped
  };
  glrec::Start();
  GenGenericParticle(pool, 7, TGLVector{0, 0, 0}, 1.0f, PARTICLE_LIGHT, 8, 4, wake);
  glrec::Stop();
  std::vector<std::int32_t> visited;
  for (const Seen& s : g_seen) visited.push_back(s.I);
  // Particle 4 is woken at 0 and drawn. Particle 2 is switched off only after it was drawn.
  // Particle 6 is switched off before the loop reaches it, so it is skipped.
  EXPECT_EQ(visited, (std::vector<std::int32_t>{0, 2, 4}));
  EXPECT_EQ(glrec::Trace({"glBegin"}).size(), 3u);
}

TEST_F(DrawingTest, StateLeftBehind) {
  pool[0] = Particle(0.1f, 0.2f, 0.3f, 0.4f, {0, 0, 0}, 0);
  pool[1] = Particle(0.5f, 0.25f, 0.125f, 0.75f, {1, 0, 0}, 10);
  // The opposite of what the call leaves.
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_LESS, 0.5f);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  LockViewModelScale = true;
  // A translated modelview, compared before and after, catches an unbalanced push or pop.
  glTranslatef(1, 2, 3);
  GLfloat before[16], after[16];
  GLint depth_before = 0, depth_after = 0;
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth_before);

  GenGenericParticle(pool, 2, TGLVector{0, 0, -5}, 1.0f, PARTICLE_BLEND2, 8, 4, nullptr);

  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLboolean mask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  EXPECT_EQ(mask, GL_TRUE);
  GLint mode = 0, func = 0, src = 0, dst = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_MODULATE);
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &func);
  EXPECT_EQ(func, GL_GREATER);
  GLfloat ref = 1, colour[4] = {}, constant[4] = {};
  glGetFloatv(GL_ALPHA_TEST_REF, &ref);
  EXPECT_EQ(ref, 0.0f);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  // The current colour and the blend colour both come from the last particle drawn: (0.5, 0.25,
  // 0.125) with life 0.75.
  EXPECT_EQ(colour[0], 0.5f);
  EXPECT_EQ(colour[3], 0.75f);
  glGetIntegerv(GL_BLEND_SRC_RGB, &src);
  glGetIntegerv(GL_BLEND_DST_RGB, &dst);
  EXPECT_EQ(src, GL_CONSTANT_COLOR);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_COLOR);
  glGetFloatv(GL_BLEND_COLOR, constant);
  EXPECT_EQ(constant[1], 0.25f);
  EXPECT_EQ(constant[3], 0.75f);
  EXPECT_FALSE(LockViewModelScale);
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth_after);
  EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
  EXPECT_EQ(depth_after, depth_before);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(DrawingTest, CallThatDrawsNothingMakesNoGLCall) {
  struct Case {
    const char* what;
    std::int32_t max_num;
    std::int32_t active;  // index of the one active particle, or -1
  };
  // No particle is in range: MaxNum is not positive, none is active, or the one active particle is
  // at index 10, past the indices 0 to 9 that MaxNum 10 covers.
  const Case cases[] = {{"MaxNum 0", 0, 0},
                        {"MaxNum negative", -3, 0},
                        {"MaxNum INT_MIN", INT_MIN, 0},
                        {"all inactive", 5001, -1},
                        {"active only past MaxNum", 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(&pool, 0, sizeof pool);
    if (c.active >= 0) pool[c.active] = Particle(1, 1, 1, 1, {0, 0, 0}, 0);
    LockViewModelScale = true;
    g_seen.clear();
    glrec::Start();
    GenGenericParticle(pool, c.max_num, TGLVector{0, 0, 0}, 1.0f, PARTICLE_BLEND0, 8, 4, Watch);
    glrec::Stop();
    EXPECT_TRUE(glrec::Calls().empty());
    EXPECT_TRUE(g_seen.empty());
    // The flag is reset only when something is drawn.
    EXPECT_TRUE(LockViewModelScale);
  }
}

TEST_F(DrawingTest, MaxNumAboveThePoolVisitsThePoolOnly) {
  struct Guarded {
    GLParticle2 before;
    TGenericParticle pool;
    GLParticle2 after;
  };
  static Guarded g;
  std::memset(&g, 0, sizeof g);
  // Life 0 draws nothing visible. The callback still counts every record the loop reaches.
  for (GLParticle2& q : g.pool) q = Particle(1, 1, 1, 0.0f, {0, 0, 0}, 0);
  // The guard records are active, so a visit past either end of the pool would show up as an extra
  // callback.
  g.before = g.after = Particle(1, 1, 1, 1, {0, 0, 0}, 0);
  for (std::int32_t max_num : {5001, 5002, INT_MAX}) {
    g_seen.clear();
    GenGenericParticle(g.pool, max_num, TGLVector{0, 0, 0}, 0.001f, PARTICLE_LIGHT, 8, 4, Watch);
    // Exactly 5001 callbacks, indices 0 to 5000, for every MaxNum at or above the pool size.
    ASSERT_EQ(g_seen.size(), 5001u) << max_num;
    EXPECT_EQ(g_seen.front().I, 0);
    EXPECT_EQ(g_seen.back().I, 5000);
  }
}

// ---- pixels in a real context ----

class DrawingPixels : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // A white, opaque sheet: the particle shows its own colour and life.
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const unsigned char white[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                        255, 255, 255, 255, 255, 255, 255, 255};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glEnable(GL_TEXTURE_2D);
    glGetIntegerv(GL_VIEWPORT, viewport_);
  }
  void TearDown() override {
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &texture_);
    DrawingTest::TearDown();
  }
  // The pixel at normalised device coordinates (x, y), as 0..1 channels.
  std::array<double, 3> At(double x, double y) {
    // Maps -1..1 to the viewport. For example, x = 0.5 on a 400-pixel-wide viewport starting at 0
    // gives pixel 300.
    const int px = viewport_[0] + int((x + 1) / 2 * viewport_[2]);
    const int py = viewport_[1] + int((y + 1) / 2 * viewport_[3]);
    const auto p = velvik_test::ReadPixels(px, py, 1, 1);
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
  }
  GLuint texture_ = 0;
  GLint viewport_[4] = {};
};

TEST_F(DrawingPixels, ParticlesShowWhereTheyAreDrawn) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  pool[0] = Particle(1.0f, 0.5f, 0.0f, 1.0f, {0.5f, 0.0f, 0.0f}, 0);
  pool[1] = Particle(0.0f, 1.0f, 1.0f, 0.0f, {-0.5f, 0.5f, 0.0f}, 0);  // life 0: invisible
  // A 1 x 1 sheet. pool[0] lands at the emitter plus its Pos, (0.5, -0.25). pool[1] has life 0,
  // and the alpha test rejects alpha 0, so it leaves the black background.
  GenGenericParticle(pool, 2, TGLVector{0.0f, -0.25f, 0.0f}, 0.4f, PARTICLE_NORMAL, 1, 1, nullptr);
  const auto lit = At(0.5, -0.25);
  EXPECT_NEAR(lit[0], 1.0, 0.01);
  EXPECT_NEAR(lit[1], 0.5, 0.01);
  EXPECT_NEAR(lit[2], 0.0, 0.01);
  // Sample points away from the lit particle, including where the life-0 one sits, stay black.
  for (const auto& dark : {At(0.8, -0.25), At(0.5, 0.05), At(-0.5, 0.25), At(0.0, 0.0)})
    EXPECT_EQ(dark[0] + dark[1] + dark[2], 0.0);
}

TEST_F(DrawingPixels, EachTypeBlendsByItsFactors) {
  const double dst[3] = {0.2, 0.4, 0.6};
  // This same value serves as the particle's colour and life and as the blend colour. That is why
  // each constant factor below reads the source.
  const double src[4] = {0.5, 0.25, 1.0, 0.5};  // colour and life; also the blend colour
  // Factor as a function of source, destination and constant (= source here), per channel.
  using Factor = double (*)(const double* s, const double* d, int ch);
  const Factor one = [](const double*, const double*, int) { return 1.0; };
  const Factor zero = [](const double*, const double*, int) { return 0.0; };
  const Factor one_minus_src_colour = [](const double* s, const double*, int ch) { return 1 - s[ch]; };
  const Factor one_minus_src_alpha = [](const double* s, const double*, int) { return 1 - s[3]; };
  const Factor src_alpha = [](const double* s, const double*, int) { return s[3]; };
  const Factor constant_colour = [](const double* s, const double*, int ch) { return s[ch]; };
  const Factor one_minus_constant_alpha = [](const double* s, const double*, int) { return 1 - s[3]; };
  struct Case {
    std::int32_t type;
    Factor sf, df;
  };
  const Case cases[] = {
      {PARTICLE_LIGHT, one, one_minus_src_colour},
      {PARTICLE_NORMAL, one, one_minus_src_alpha},
      {PARTICLE_MESH, src_alpha, one},
      {PARTICLE_DARK, zero, one_minus_src_alpha},
      {PARTICLE_BLEND1, constant_colour, one},
      {PARTICLE_BLEND2, constant_colour, one_minus_src_colour},
      {PARTICLE_BLEND8, one_minus_constant_alpha, one_minus_src_alpha},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    glClearColor(float(dst[0]), float(dst[1]), float(dst[2]), 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pool[0] = Particle(float(src[0]), float(src[1]), float(src[2]), float(src[3]), {0, 0, 0}, 0);
    GenGenericParticle(pool, 1, TGLVector{0, 0, 0}, 0.5f, c.type, 1, 1, nullptr);
    const auto got = At(0.0, 0.0);
    for (int ch = 0; ch < 3; ++ch) {
      const double want =
          std::min(1.0, src[ch] * c.sf(src, dst, ch) + dst[ch] * c.df(src, dst, ch));
      // 2.5 / 255 allows for rounding to 8-bit channels.
      EXPECT_NEAR(got[static_cast<std::size_t>(ch)], want, 2.5 / 255) << "channel " << ch;
    }
  }
}

}  // namespace
