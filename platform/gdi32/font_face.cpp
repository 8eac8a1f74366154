// Face choice through fontconfig, and the process's FreeType library.
#include "platform/gdi32/font_face.h"

#include <algorithm>

#include <fontconfig/fontconfig.h>

namespace platform {

// The static is set up once, on the first call. A failed FT_Init_FreeType is cached as null and
// never retried.
FT_Library FreeTypeLibrary() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return library;
}

namespace {

const char* GenericFamily(BYTE pitch_and_family) {
  // The family lives in the high nibble. FF_SWISS, FF_DONTCARE and any unknown family fall through
  // to the pitch test.
  switch (pitch_and_family & 0xF0) {
    case FF_ROMAN: return "serif";
    case FF_MODERN: return "monospace";
    case FF_SCRIPT: return "cursive";
    case FF_DECORATIVE: return "fantasy";
    default: break;
  }
  // For example, 0x31 gives monospace by family, 0x01 gives monospace by fixed pitch, and 0x22 or
  // 0x00 give sans-serif.
  return (pitch_and_family & 0x03) == FIXED_PITCH ? "monospace" : "sans-serif";
}

int RequestedWeight(const LOGFONTA& font) {
  // A zero or negative weight counts as FW_NORMAL. Weights above 1000 are clamped, so 1500 is
  // asked for as 1000.
  if (font.lfWeight <= FW_DONTCARE) return FW_NORMAL;
  return std::min<LONG>(font.lfWeight, 1000);
}

}  // namespace

bool ChooseFontFace(const LOGFONTA& font, FontFaceChoice* choice) {
  if (!choice || !FcInit()) return false;
  FcConfig* config = FcConfigGetCurrent();
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;

  // An empty face name means no family was named, so the generic family from the pitch-and-family
  // byte is used instead.
  const char* family = font.lfFaceName[0] ? font.lfFaceName : GenericFamily(font.lfPitchAndFamily);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  const int weight = RequestedWeight(font);
  // The request is on the FW_ (OpenType) scale; fontconfig has its own weight scale, so it is
  // converted before matching.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Configuration substitution runs before the defaults are filled in, and both run before
  // FcFontMatch, as fontconfig's matching expects.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  // The query pattern is no longer needed. The match owns the strings read below, and it stays
  // alive until the end.
  FcPatternDestroy(pattern);
  if (!match) return false;

  bool ok = false;
  FcChar8* file = nullptr;
  FcBool outline = FcFalse;
  // A match without a file path, or one that is not an outline font, is rejected, even though
  // outlines were asked for.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetBool(match, FC_OUTLINE, 0, &outline) == FcResultMatch && outline) {
    FontFaceChoice c;
    // Assigning to std::string copies the path, which is needed because the match that owns the
    // pointer is destroyed before returning.
    c.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) c.index = index;
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
      c.family = reinterpret_cast<const char*>(name);
    // The face's own weight and slant, as the file declares them: the configuration may
    // already have dressed the match up as bold or oblique for synthetic styles.
    int fc_weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, faces = 0;
    // The file itself is queried for its own weight and slant. If that query fails, the matched
    // pattern's values are used instead.
    if (FcPattern* own = FcFreeTypeQuery(file, static_cast<unsigned>(c.index), nullptr, &faces)) {
      FcPatternGetInteger(own, FC_WEIGHT, 0, &fc_weight);
      FcPatternGetInteger(own, FC_SLANT, 0, &slant);
      FcPatternDestroy(own);
    } else {
      FcPatternGetInteger(match, FC_WEIGHT, 0, &fc_weight);
      FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    }
    c.weight = FcWeightToOpenType(fc_weight);
    c.italic = slant != FC_SLANT_ROMAN;
    // Slant is only synthesised when italic was asked for and the chosen face is upright.
    c.oblique = font.lfItalic && !c.italic;
    // For example, asking for 700 from a 400 face sets embolden. A 600 face does not, because it
    // is heavier than FW_MEDIUM.
    c.embolden = weight >= FW_SEMIBOLD && c.weight <= FW_MEDIUM;
    *choice = std::move(c);
    ok = true;
  }
  // The match is destroyed on both the success and the failure path.
  FcPatternDestroy(match);
  return ok;
}

FT_Face OpenFontFace(const FontFaceChoice& choice) {
  FT_Library library = FreeTypeLibrary();
  if (!library) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library, choice.file.c_str(), choice.index, &face) != 0) return nullptr;
  // Bitmap-only faces and faces with zero units per em are closed before null is returned, so no
  // face handle leaks.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  // A Unicode charmap is preferred. Failing that, the first charmap is used. A face with no
  // charmaps is still returned, with none selected.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
    FT_Set_Charmap(face, face->charmaps[0]);
  return face;
}

}  // namespace platform
