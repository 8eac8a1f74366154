// Defines the GL/GLU entry points used by the framework, records them and forwards each
// to the next definition (Mesa's), found with dlsym(RTLD_NEXT).
#include "tests/support/gl_recorder.h"

#include <dlfcn.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace glrec {
namespace {

// The recorder's one shared record: `on` gates every Add and AddArray, and `calls` keeps entries
// in call order. The constructor reserves 1<<20 (1,048,576) entries up front, so a recording of up
// to that length never reallocates.
struct State {
  bool on = false;
  std::vector<Call> calls;
  State() { calls.reserve(1 << 20); }
};

// A function-local static, built on first use, so a GL call made before main still finds a
// constructed State.
State& state() {
  static State s;
  return s;
}

// Nothing is stored while recording is off, so every wrapper calls this unconditionally. Each
// value is widened to double; only the first 16 are kept.
void Add(const char* name, std::initializer_list<double> args) {
  State& s = state();
  if (!s.on) return;
  Call c{name, static_cast<int>(args.size()), {}};
  int i = 0;
  for (double a : args) {
    if (i == 16) break;
    c.args[i++] = a;
  }
  // argc ends as the number actually copied, at most 16.
  c.argc = i;
  s.calls.push_back(c);
}

// Records the scalar `head` values followed by the first n floats of `v`, 16 values in all at
// most; a null `v` records n zeros instead of being read. For example, glLightfv(GL_LIGHT0,
// GL_POSITION, v) records 2 head values plus 4 from v, so argc is 6.
void AddArray(const char* name, std::initializer_list<double> head, const float* v, int n) {
  State& s = state();
  if (!s.on) return;
  Call c{name, 0, {}};
  int i = 0;
  for (double a : head) c.args[i++] = a;
  for (int k = 0; k < n && i < 16; ++k) c.args[i++] = v ? v[k] : 0.0;
  c.argc = i;
  s.calls.push_back(c);
}

// Finds the definition that follows this executable in symbol lookup order, which is the one each
// wrapper shadows. It aborts when there is none, before any wrapper can call through a null
// pointer.
void* Next(const char* name) {
  void* p = dlsym(RTLD_NEXT, name);
  if (!p) {
    std::fprintf(stderr, "gl_recorder: no next definition of %s\n", name);
    std::abort();
  }
  return p;
}

// Number of floats a glLight*/glLightModel*/glMaterial* vector argument carries.
int LightValues(GLenum pname) {
  // Colours and positions give 4, and spot direction and colour indexes give 3. Any other pname,
  // e.g. GL_SPOT_EXPONENT, counts as one scalar, so AddArray reads exactly that many floats from
  // the caller's array.
  switch (pname) {
    case GL_AMBIENT: case GL_DIFFUSE: case GL_SPECULAR: case GL_POSITION: case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE: case GL_LIGHT_MODEL_AMBIENT:
      return 4;
    case GL_SPOT_DIRECTION: case GL_COLOR_INDEXES:
      return 3;
    default:
      return 1;
  }
}

}  // namespace

// Fake glGetString texts, by name; null: the context's own.
struct FakeText {
  GLenum name;
  const char* text;
};
// One slot per fakeable name, each starting null. FakeString writes a slot's pointer and
// FakedString reads it; the text itself is not copied.
FakeText fake_texts[] = {{GL_VENDOR, nullptr}, {GL_RENDERER, nullptr}, {GL_VERSION, nullptr},
                         {GL_EXTENSIONS, nullptr}};

// Returns null both for a name without a slot and for an unfaked slot, and glGetString treats both
// as "ask the real entry point".
const char* FakedString(GLenum name) {
  for (const FakeText& f : fake_texts)
    if (f.name == name) return f.text;
  return nullptr;
}

// Clears before switching on, so a trace begins with the test's own calls.
void Start() {
  state().calls.clear();
  state().on = true;
}
void Stop() { state().on = false; }
void Clear() { state().calls.clear(); }
bool Recording() { return state().on; }
// The vector itself is returned by reference, so calls recorded later appear in it, and Start or
// Clear empties it.
const std::vector<Call>& Calls() { return state().calls; }

// std::to_chars with no format writes the shortest text that reads back to the same double. So
// glVertex2f(0.5f, 1) prints "glVertex2f(0.5, 1)", but 0.1f, widened from float, prints
// 0.10000000149011612.
std::string Format(const Call& call) {
  std::string s = call.name;
  s += '(';
  for (int i = 0; i < call.argc; ++i) {
    if (i) s += ", ";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, call.args[i]);
    s.append(buf, r.ptr);
  }
  s += ')';
  return s;
}

std::vector<std::string> Trace() {
  std::vector<std::string> out;
  for (const Call& c : Calls()) out.push_back(Format(c));
  return out;
}

// Every slot matching `name` gets the pointer. A name without a slot is ignored silently, and null
// restores the real answer.
void FakeString(unsigned name, const char* text) {
  for (FakeText& f : fake_texts)
    if (f.name == name) f.text = text;
}

// Names are matched by content, not by pointer, and recording order is kept. The break stops a
// name listed twice from adding the same call twice; an empty `names` gives an empty result.
std::vector<std::string> Trace(std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const Call& c : Calls())
    for (const char* n : names)
      if (std::string_view(c.name) == n) {
        out.push_back(Format(c));
        break;
      }
  return out;
}

}  // namespace glrec

using glrec::Add;
using glrec::AddArray;
using glrec::Next;

// FWD(return type, name, (parameter list), (argument list), {recorded values})
#define FWD(R, NAME, PARAMS, ARGS, ...)                                     \
  extern "C" R NAME PARAMS {                                                \
    using Fn = R(*) PARAMS;                                                 \
    static Fn real = reinterpret_cast<Fn>(Next(#NAME));                     \
    Add(#NAME, std::initializer_list<double> __VA_ARGS__);                  \
    return real ARGS;                                                       \
  }

// Each FWD makes an extern "C" definition with the GL signature. Its `real` pointer is resolved by
// Next on the first call only. The call is recorded before forwarding, and the real function's
// result, e.g. glGenLists's, is returned unchanged. Pointer arguments, such as glGenTextures's
// output or glTexImage2D's pixels, are forwarded but not recorded.
FWD(void, glBegin, (GLenum m), (m), {double(m)})
FWD(void, glEnd, (), (), {})
FWD(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), {x, y, z})
FWD(void, glVertex2f, (GLfloat x, GLfloat y), (x, y), {x, y})
FWD(void, glNormal3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), {x, y, z})
FWD(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t), {s, t})
FWD(void, glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b), {r, g, b})
FWD(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a), {r, g, b, a})
FWD(void, glEnable, (GLenum c), (c), {double(c)})
FWD(void, glDisable, (GLenum c), (c), {double(c)})
FWD(void, glBlendFunc, (GLenum s, GLenum d), (s, d), {double(s), double(d)})
FWD(void, glBlendColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a), {r, g, b, a})
FWD(void, glBlendEquation, (GLenum m), (m), {double(m)})
FWD(void, glClear, (GLbitfield m), (m), {double(m)})
FWD(void, glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a), {r, g, b, a})
FWD(void, glClearDepth, (GLclampd d), (d), {d})
FWD(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h), {double(x), double(y), double(w), double(h)})
FWD(void, glMatrixMode, (GLenum m), (m), {double(m)})
FWD(void, glLoadIdentity, (), (), {})
FWD(void, glPushMatrix, (), (), {})
FWD(void, glPopMatrix, (), (), {})
FWD(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), {x, y, z})
FWD(void, glRotatef, (GLfloat a, GLfloat x, GLfloat y, GLfloat z), (a, x, y, z), {a, x, y, z})
FWD(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), {x, y, z})
FWD(void, glOrtho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f), (l, r, b, t, n, f), {l, r, b, t, n, f})
FWD(void, glFrustum, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f), (l, r, b, t, n, f), {l, r, b, t, n, f})
FWD(void, glDepthFunc, (GLenum f), (f), {double(f)})
FWD(void, glDepthMask, (GLboolean f), (f), {double(f)})
FWD(void, glLightModeli, (GLenum p, GLint v), (p, v), {double(p), double(v)})
FWD(void, glHint, (GLenum t, GLenum m), (t, m), {double(t), double(m)})
FWD(void, glCullFace, (GLenum m), (m), {double(m)})
FWD(void, glFrontFace, (GLenum m), (m), {double(m)})
FWD(void, glAlphaFunc, (GLenum f, GLclampf r), (f, r), {double(f), r})
FWD(void, glShadeModel, (GLenum m), (m), {double(m)})
FWD(void, glPointSize, (GLfloat s), (s), {s})
FWD(void, glBindTexture, (GLenum t, GLuint n), (t, n), {double(t), double(n)})
FWD(void, glGenTextures, (GLsizei n, GLuint* t), (n, t), {double(n)})
FWD(void, glTexParameteri, (GLenum t, GLenum p, GLint v), (t, p, v), {double(t), double(p), double(v)})
FWD(void, glTexEnvi, (GLenum t, GLenum p, GLint v), (t, p, v), {double(t), double(p), double(v)})
FWD(void, glPixelStorei, (GLenum p, GLint v), (p, v), {double(p), double(v)})
FWD(void, glTexImage2D, (GLenum t, GLint l, GLint i, GLsizei w, GLsizei h, GLint b, GLenum f, GLenum ty, const GLvoid* p),
    (t, l, i, w, h, b, f, ty, p), {double(t), double(l), double(i), double(w), double(h), double(b), double(f), double(ty)})
FWD(void, glListBase, (GLuint b), (b), {double(b)})
FWD(void, glCallList, (GLuint l), (l), {double(l)})
FWD(void, glCallLists, (GLsizei n, GLenum t, const GLvoid* l), (n, t, l), {double(n), double(t)})
FWD(GLuint, glGenLists, (GLsizei n), (n), {double(n)})
FWD(void, glNewList, (GLuint l, GLenum m), (l, m), {double(l), double(m)})
FWD(void, glEndList, (), (), {})
FWD(void, glPushAttrib, (GLbitfield m), (m), {double(m)})
FWD(void, glPopAttrib, (), (), {})
FWD(void, glFlush, (), (), {})
FWD(void, glFinish, (), (), {})
FWD(void, gluPerspective, (GLdouble f, GLdouble a, GLdouble n, GLdouble z), (f, a, n, z), {f, a, n, z})
FWD(GLint, gluBuild2DMipmaps, (GLenum t, GLint i, GLsizei w, GLsizei h, GLenum f, GLenum ty, const void* d),
    (t, i, w, h, f, ty, d), {double(t), double(i), double(w), double(h), double(f), double(ty)})

extern "C" void glLightfv(GLenum light, GLenum pname, const GLfloat* v) {
  using Fn = void (*)(GLenum, GLenum, const GLfloat*);
  static Fn real = reinterpret_cast<Fn>(Next("glLightfv"));
  // Written out because what is recorded depends on pname: LightValues picks how many floats of
  // `v` to copy, e.g. 4 for GL_DIFFUSE and 3 for GL_SPOT_DIRECTION.
  AddArray("glLightfv", {double(light), double(pname)}, v, glrec::LightValues(pname));
  real(light, pname, v);
}

extern "C" void glLoadMatrixf(const GLfloat* m) {
  using Fn = void (*)(const GLfloat*);
  static Fn real = reinterpret_cast<Fn>(Next("glLoadMatrixf"));
  // The 16 matrix entries fill all 16 argument slots, leaving none for a head.
  AddArray("glLoadMatrixf", {}, m, 16);
  real(m);
}

extern "C" void glGetFloatv(GLenum pname, GLfloat* v) {
  using Fn = void (*)(GLenum, GLfloat*);
  static Fn real = reinterpret_cast<Fn>(Next("glGetFloatv"));
  // Only pname is recorded: the record is made before the real call fills `v`, so the returned
  // values are not in it.
  Add("glGetFloatv", {double(pname)});
  real(pname, v);
}

extern "C" const GLubyte* glGetString(GLenum name) {
  using Fn = const GLubyte* (*)(GLenum);
  static Fn real = reinterpret_cast<Fn>(Next("glGetString"));
  Add("glGetString", {double(name)});
  // The call is recorded either way. A faked name returns the test's pointer without consulting
  // the real entry point.
  if (const char* fake = glrec::FakedString(name)) return reinterpret_cast<const GLubyte*>(fake);
  return real(name);
}

// The float value is recorded as given, not rounded to an integer as in glTexEnvi.
FWD(void, glTexEnvf, (GLenum t, GLenum p, GLfloat v), (t, p, v), {double(t), double(p), v})

// Recording wrappers for entry points handed out by SDL_GL_GetProcAddress.
namespace {
using BlendColorFn = void (*)(GLfloat, GLfloat, GLfloat, GLfloat);
using BlendEquationFn = void (*)(GLenum);
// The real entry points SDL_GL_GetProcAddress returned, each overwritten by a later fetch of the
// same name. A Rec* wrapper calls through its pointer, which is set just before the wrapper is
// handed out.
BlendColorFn real_blend_color_ext = nullptr;
BlendColorFn real_blend_color = nullptr;
BlendEquationFn real_blend_equation_ext = nullptr;

void RecBlendColorEXT(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  Add("glBlendColorEXT", {r, g, b, a});
  real_blend_color_ext(r, g, b, a);
}
// Records under the same name as the FWD glBlendColor, so Trace({"glBlendColor"}) sees both the
// direct calls and the fetched ones.
void RecBlendColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  Add("glBlendColor", {r, g, b, a});
  real_blend_color(r, g, b, a);
}
void RecBlendEquationEXT(GLenum m) {
  Add("glBlendEquationEXT", {double(m)});
  real_blend_equation_ext(m);
}
}  // namespace

// Asks the real function first. A null result or a null proc passes through unchanged, so a
// missing entry point still reads as null. For the three blend names the real pointer is saved and
// the wrapper returned; every other name gets the real pointer.
extern "C" void* SDL_GL_GetProcAddress(const char* proc) {
  using Fn = void* (*)(const char*);
  static Fn real = reinterpret_cast<Fn>(Next("SDL_GL_GetProcAddress"));
  void* p = real(proc);
  if (!p || !proc) return p;
  if (std::strcmp(proc, "glBlendColorEXT") == 0) {
    real_blend_color_ext = reinterpret_cast<BlendColorFn>(p);
    return reinterpret_cast<void*>(&RecBlendColorEXT);
  }
  if (std::strcmp(proc, "glBlendColor") == 0) {
    real_blend_color = reinterpret_cast<BlendColorFn>(p);
    return reinterpret_cast<void*>(&RecBlendColor);
  }
  if (std::strcmp(proc, "glBlendEquationEXT") == 0) {
    real_blend_equation_ext = reinterpret_cast<BlendEquationFn>(p);
    return reinterpret_cast<void*>(&RecBlendEquationEXT);
  }
  return p;
}
