// Internal: the face behind a logical font, chosen with fontconfig and opened with FreeType.
#pragma once

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/gdi32/font_object.h"

namespace platform {

// The one FreeType library of the process (0 if FreeType cannot start).
FT_Library FreeTypeLibrary();

// The face fontconfig picks for a logical font: the face name's family (none: the generic
// family of the pitch-and-family byte, sans-serif by default), its weight (FW_DONTCARE as
// FW_NORMAL) and slant, outline fonts only. Where the family has no italic, or no weight as
// heavy as asked, the glyphs are slanted or emboldened here instead.
struct FontFaceChoice {
  std::string file;
  int index = 0;           // face index within the file
  std::string family;      // as fontconfig names it
  int weight = FW_NORMAL;  // the face's own weight, FW_ scale
  bool italic = false;     // the face is italic or oblique itself
  bool oblique = false;    // slant the glyphs: italic asked, upright face
  bool embolden = false;   // thicken the glyphs: bold asked, lighter face
};

// False when no outline face can be found.
bool ChooseFontFace(const LOGFONTA& font, FontFaceChoice* choice);

// Opens the chosen face (FT_Done_Face releases it); 0 when it cannot be loaded or has no
// scalable outlines.
FT_Face OpenFontFace(const FontFaceChoice& choice);

// The horizontal shear of a slanted face (x += kObliqueShear * y).
inline constexpr double kObliqueShear = 0.2;

}  // namespace platform
