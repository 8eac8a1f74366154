// The rendering helpers run every frame, per particle and per vertex: none of them
// allocates. This executable counts every operator new while a check is on.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

namespace {

bool g_counting = false;
int g_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// Every form of new and delete is replaced together, so that memory from one form is never
// released by another library's matching form (the GL driver uses the nothrow forms).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace velvik;

class AllocationTest : public velvik_test::GLTest {};

// One frame's worth of the helpers, in plain, editing and removal modes.
void Frame() {
  for (int pass = 0; pass < 3; ++pass) {
    GLBaseVertex3F.GLVert3FCount = 0;
    GLBaseVertex3F.GLVert3FSetNum = 10000;
    GLVert3FEnableEdit = pass == 1;
    GLVert3FRemove = pass == 2;
    OpenGL_I2D(0, 0, 0, 0);
    OpenGL_Init(100, 0, 0, 0, 0);
    SetGLLight(GL_LIGHT0, 0, 0, 0, 0.1f);
    PutGLPointLight(GL_LIGHT0, 2, 0, 1, 0, 1);
    Cubo2(0, 0, -3, -40, 0, -7, 20, 13, 1, 0.125f);
    SupportoAsse(0, 0, -10, 20, 1.2f, 1.7f, 1);
    for (int i = 0; i < 100; ++i) {
      LockViewModelScaleOff();
      LockViewModelBegin(i * 0.1f, 0, -5);
      FindCharacter(0, 0, i % 16, i % 16, 0.5f, 0.5f, 4, 4);
      LockViewModelEnd();
      SetGLSpriteOff();
      CheckOpenGLVersion(GL_VERSION_1_2);
    }
    FindNormal(0, 0, 0, 1, 0, 0, 1, 1, 1);
    SetGLMouseMove(GL_M0, 2);
  }
  GLVert3FEnableEdit = false;
  GLVert3FRemove = false;
}

TEST_F(AllocationTest, FrameWorkAllocatesNothing) {
  // The first frames let the GL driver build what it caches (its shader variants are
  // compiled with C++ allocations); from then on a frame must not allocate at all.
  Frame();
  Frame();
  glFinish();
  g_allocations = 0;
  g_counting = true;
  Frame();
  std::int32_t max = 0, min = 0;
  GetOpenGLVersion(max, min);  // a short text: kept inside the string itself
  g_counting = false;
  glFinish();
  EXPECT_EQ(g_allocations, 0);
  EXPECT_GT(max, 0);
}

}  // namespace
