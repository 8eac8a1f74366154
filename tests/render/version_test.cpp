// The version parser, the levels CheckOpenGLVersion assigns, and the query on the real
// context. glGetString is hooked (tests/support/gl_string_hook.h), so a test can hand the
// framework any version text; otherwise the call goes on to OpenGL.
#include "velvik/render/version.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/win32.h"
#include "tests/support/gl_string_hook.h"
#include "tests/support/window_fixture.h"
#include "velvik/window/state.h"

// The GL headers' feature macros are still there for feature tests...
#if !defined(GL_VERSION_1_2) || !defined(GL_VERSION_4_5)
#error "GL feature macros lost"
#endif
// ...and the names in code are the framework's levels.
static_assert(velvik::GL_VERSION_1_2 == 1.2L);
static_assert(velvik::GL_VERSION_4_5 == 4.5L);
static_assert(GL_BGRA == 0x80E1);  // the headers' declarations are intact

namespace {

const char* g_fakeText = nullptr;  // null: no string, as without a context

const GLubyte* APIENTRY FakeGlGetString(GLenum name) {
  return name == GL_VERSION ? reinterpret_cast<const GLubyte*>(g_fakeText) : nullptr;
}

}  // namespace

namespace {

using namespace velvik;

class FakeVersion {
 public:
  explicit FakeVersion(const char* text) {
    g_fakeText = text;
    velvik_test::HookGlGetString(FakeGlGetString);
  }
  ~FakeVersion() {
    velvik_test::HookGlGetString(nullptr);
  }
};

// The level a context reaches is L exactly when it is at least L and not above it.
void ExpectLevel(long double level) {
  EXPECT_TRUE(CheckOpenGLVersion(level));
  EXPECT_FALSE(CheckOpenGLVersion(std::nextafter(level, 100.0L)));
}

TEST(VersionTest, Table) {
  const std::string eleven = std::string("12345678901") + ".5";
  const struct {
    const char* text;
    std::int32_t max, min;
    const char* versionText;
    long double level;
    bool atLeast12;
  } cases[] = {
      {"2.1.2 build 310.44", 2, 1, "2.1", GL_VERSION_2_1, true},
      {"1.1.0", 1, 1, "1.1", GL_VERSION_1_1, false},
      {"1.2", 1, 2, "1.2", GL_VERSION_1_2, true},
      {"1.5.0 build 8.14", 1, 5, "1.5", GL_VERSION_1_5, true},
      {"1.10", 1, 1, "1.1", GL_VERSION_1_1, false},
      {"2.5", 2, 5, "2.5", GL_VERSION_2_1, true},
      {"3.3 (Core Profile) driver 20.0.8", 3, 3, "3.3", GL_VERSION_3_3, true},
      {"3.9", 3, 9, "3.9", GL_VERSION_3_3, true},
      {"OpenGL ES 3.2", 3, 2, "3.2", GL_VERSION_3_2, true},
      {"4.6.0 build 535.54", 4, 6, "4.6", GL_VERSION_4_5, true},
      {"5.3", 5, 3, "5.3", GL_VERSION_4_3, true},
      {"12.5", 12, 5, "12.5", GL_VERSION_4_5, true},
      {"1.0", 1, 0, "1.0", GL_VERSION_1_0, false},
      {"2147483647.7", 2147483647, 7, "2147483647.7", GL_VERSION_4_5, true},
      {"0.9", 0, 9, "0.9", 0, false},
      {".5", 0, 0, "0.0", 0, false},
      {"1.", 0, 0, "0.0", 0, false},
      {"build.3.0", 0, 0, "0.0", 0, false},
      {"", 0, 0, "0.0", 0, false},
      {"1 .2", 0, 0, "0.0", 0, false},
      {"2147483648.1", 0, 0, "0.0", 0, false},
      {eleven.c_str(), 0, 0, "0.0", 0, false},
      {nullptr, 0, 0, "0.0", 0, false},  // no string: no current context
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no string)");
    std::int32_t max = -1, min = -1;
    if (c.text) {
      GetVersionString(c.text, max, min);
      EXPECT_EQ(max, c.max);
      EXPECT_EQ(min, c.min);
    }
    FakeVersion fake(c.text);
    max = min = -1;
    EXPECT_EQ(GetOpenGLVersion(max, min), c.versionText);
    EXPECT_EQ(max, c.max);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(CheckOpenGLVersion(GL_VERSION_1_2), c.atLeast12);
    EXPECT_EQ(CheckOpenGLVersion(1.2), c.atLeast12);  // a double 1.2 is just below 1.2L
    if (c.level > 0) ExpectLevel(c.level);
    EXPECT_FALSE(CheckOpenGLVersion(std::nextafter(c.level, 100.0L)));
    EXPECT_TRUE(CheckOpenGLVersion(0.0L));
    EXPECT_FALSE(CheckOpenGLVersion(std::nanl("")));
  }
}

TEST(VersionTest, ConstantsCompareExactly) {
  {
    FakeVersion fake("2.1");
    EXPECT_TRUE(CheckOpenGLVersion(GL_VERSION_2_1));
    EXPECT_FALSE(CheckOpenGLVersion(GL_VERSION_3_0));
  }
  {
    FakeVersion fake("2.0");
    EXPECT_FALSE(CheckOpenGLVersion(GL_VERSION_2_1));
    EXPECT_TRUE(CheckOpenGLVersion(GL_VERSION_2_0));
  }
}

class VersionContextTest : public velvik_test::GLTest {};

// On the real context the parsed version agrees with the numbers GL reports itself.
TEST_F(VersionContextTest, RealContext) {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  ASSERT_GE(major, 2);
  std::int32_t max = 0, min = 0;
  const std::string text = GetOpenGLVersion(max, min);
  EXPECT_EQ(max, major);
  EXPECT_EQ(min, minor);
  EXPECT_EQ(text, std::to_string(major) + "." + std::to_string(minor));
  EXPECT_TRUE(CheckOpenGLVersion(GL_VERSION_1_2));
  EXPECT_TRUE(CheckOpenGLVersion(GL_VERSION_2_0));
  EXPECT_EQ(CheckOpenGLVersion(GL_VERSION_3_0), major >= 3);

  // Without a current context there is no version at all.
  ASSERT_TRUE(wglMakeCurrent(0, 0));
  EXPECT_EQ(GetOpenGLVersion(max, min), "0.0");
  EXPECT_EQ(max, 0);
  EXPECT_EQ(min, 0);
  const bool atLeast12 = CheckOpenGLVersion(GL_VERSION_1_2);
  const bool atLeast0 = CheckOpenGLVersion(0.0L);
  ASSERT_TRUE(wglMakeCurrent(DCWindow, RCWindow));
  EXPECT_FALSE(atLeast12);
  EXPECT_TRUE(atLeast0);
  EXPECT_TRUE(CheckOpenGLVersion(GL_VERSION_1_2));
}

}  // namespace
