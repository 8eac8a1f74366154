// The texture-slot tests' fixture: a current context, the filters reset, a scratch folder,
// and readers of the bound texture's state and pixels.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/responder.h"
#include "tests/support/window_fixture.h"
#include "tests/texture/texture_files.h"
#include "velvik/velvik.h"

namespace slots_test {

using namespace velvik;
using texture_test::Append;
using texture_test::Bytes;
using velvik_tools::Image;
using velvik_tools::RGBA;

class SlotsTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    GL_Min_Filter = GL_LINEAR;
    GL_Mag_Filter = GL_LINEAR;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    dir_ = velvik_test::ScratchDir();
  }
  void TearDown() override { GL_Min_Filter = GL_LINEAR; }

  // A folder under a texture file's name.
  std::string Folder(const char* name) {
    const std::string path = dir_ + "/" + name;
    std::filesystem::create_directory(path);
    return path;
  }

  std::string Write(const char* name, const Bytes& bytes) {
    const std::string path = dir_ + "/" + name;
    EXPECT_TRUE(texture_test::WriteFile(path, bytes));
    return path;
  }

  static GLint Level(int level, GLenum pname) {
    GLint v = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, pname, &v);
    return v;
  }
  static GLint Bound() {
    GLint v = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
    return v;
  }
  static GLint Param(GLenum pname) {
    GLint v = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, pname, &v);
    return v;
  }
  // Level `level` of the bound texture as tightly packed bytes.
  static Bytes TexImage(int level, GLenum format, int components) {
    Bytes out(static_cast<std::size_t>(Level(level, GL_TEXTURE_WIDTH)) * Level(level, GL_TEXTURE_HEIGHT) * components);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, out.data());
    return out;
  }

  std::string dir_;
};

// An image's pixels with the bottom row first (BMP) or in the given row order, packed.
inline Bytes Packed(const Image& img, int components, bool bottomFirst) {
  Bytes out;
  for (int i = 0; i < img.height; ++i) {
    const int y = bottomFirst ? img.height - 1 - i : i;
    for (int x = 0; x < img.width; ++x) {
      const RGBA p = img.at(x, y);
      Append(out, {p.r, p.g, p.b});
      if (components == 4) out.push_back(p.a);
    }
  }
  return out;
}

}  // namespace slots_test
