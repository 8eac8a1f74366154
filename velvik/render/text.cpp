// Outline-font text.
#include "velvik/render/text.h"

#include <cstring>

#include <GL/gl.h>

#include "velvik/window/state.h"

namespace velvik {

void InitText(float Depth, std::int32_t Ang, std::int32_t Ital, std::int32_t Gras) {
  Base = glGenLists(256);
  // A negative height asks Windows for a character height; the outlines come out scaled to an em
  // of 1 whatever the size. Ang sets both escapement and orientation.
  const HFONT font = CreateFontA(-12, 0, Ang, Ang, FW_BOLD, static_cast<DWORD>(Ital),
                                 static_cast<DWORD>(Gras), 0, ANSI_CHARSET, OUT_TT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, nullptr);
  SelectObject(DCWindow, font);
  wglUseFontOutlinesA(DCWindow, 0, 255, Base, 0.0f, Depth, WGL_FONT_POLYGONS, &GMF[0]);
}

void PutGLText3D(float X, float Y, float Z, float Size, const char* Text) {
  if (!Text || Text[0] == '\0') return;
  // A zero size would divide by zero below and collapse every glyph to a point.
  if (Size == 0.0f) return;
  glPushMatrix();
  glScalef(Size, Size, Size);
  // The translation comes after the scale, so it is divided by Size: Size 2 with X 4 moves 2
  // scaled units, landing at 4.
  glTranslatef(X / Size, Y / Size, Z / Size);
  // Saving the list bit lets glPopAttrib restore the caller's list base.
  glPushAttrib(GL_LIST_BIT);
  glListBase(Base);
  // Each byte c calls list Base + c; bytes are read unsigned, so codes 128..255 reach their own
  // lists.
  glCallLists(static_cast<GLsizei>(std::strlen(Text)), GL_UNSIGNED_BYTE, Text);
  glPopAttrib();
  glPopMatrix();
}

void PutGLText(float X, float Y, float Size, const char* Text) {
  // For example, X = 200 lands at 1 in the orthographic frame, and Size 9 gives 1 unit per em.
  PutGLText3D(X / 200, Y / 200, 0, (Size + 1) / 10, Text);
}

}  // namespace velvik
