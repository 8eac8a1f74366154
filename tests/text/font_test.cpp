// Logical fonts, selecting them into device contexts, and the face fontconfig picks.
#include <cstring>
#include <string>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "platform/gdi32/font_face.h"
#include "platform/gdi32/font_object.h"
#include "platform/win32.h"

namespace {

const LOGFONTA* Attributes(HFONT font) {
  const platform::Font* f = platform::Find<platform::Font>(font);
  return f ? &f->logfont : nullptr;
}

struct FontArgs {
  int height, width, escapement, orientation, weight;
  DWORD italic, underline, strike_out, char_set, out_precision, clip_precision, quality, pitch;
  const char* face;
  // What the record holds afterwards.
  BYTE italic_kept, underline_kept, strike_out_kept;
  const char* face_kept;
};

TEST(CreateFontA, KeepsEveryAttribute) {
  const std::string long_face(40, 'x');
  const FontArgs cases[] = {
      // The framework's own font: bold, underline flag 2, escapement and orientation 450.
      {-12, 0, 450, 450, FW_BOLD, 0, 2, 0, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
       ANTIALIASED_QUALITY, 0, nullptr, 0, 2, 0, ""},
      {20, 7, -900, 300, FW_LIGHT, 1, 0, 1, SYMBOL_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_STROKE_PRECIS,
       PROOF_QUALITY, FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono", 1, 0, 1, "DejaVu Sans Mono"},
      // A flag above 255 stays on; a face name longer than the record keeps its first 31 bytes.
      {0, 0, 0, 0, FW_DONTCARE, 256, 0x300, 0x100, OEM_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
       DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, long_face.c_str(), 1, 1, 1, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
  };
  for (const FontArgs& c : cases) {
    SCOPED_TRACE(c.height);
    const HFONT font = CreateFontA(c.height, c.width, c.escapement, c.orientation, c.weight, c.italic,
                                   c.underline, c.strike_out, c.char_set, c.out_precision,
                                   c.clip_precision, c.quality, c.pitch, c.face);
    const LOGFONTA* lf = Attributes(font);
    ASSERT_NE(lf, nullptr);
    EXPECT_EQ(lf->lfHeight, c.height);
    EXPECT_EQ(lf->lfWidth, c.width);
    EXPECT_EQ(lf->lfEscapement, c.escapement);
    EXPECT_EQ(lf->lfOrientation, c.orientation);
    EXPECT_EQ(lf->lfWeight, c.weight);
    EXPECT_EQ(lf->lfItalic, c.italic_kept);
    EXPECT_EQ(lf->lfUnderline, c.underline_kept);
    EXPECT_EQ(lf->lfStrikeOut, c.strike_out_kept);
    EXPECT_EQ(lf->lfCharSet, c.char_set);
    EXPECT_EQ(lf->lfOutPrecision, c.out_precision);
    EXPECT_EQ(lf->lfClipPrecision, c.clip_precision);
    EXPECT_EQ(lf->lfQuality, c.quality);
    EXPECT_EQ(lf->lfPitchAndFamily, c.pitch);
    EXPECT_STREQ(lf->lfFaceName, c.face_kept);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(Attributes(font), nullptr);
  }
}

TEST(SelectObject, FontBecomesTheDeviceContextsFont) {
  const HDC dc = GetDC(0);
  ASSERT_NE(dc, nullptr);
  const HFONT a = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, nullptr);
  const HFONT b = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Serif");

  // The first selection hands back the device context's own default font, a live font
  // that can be selected again.
  const HGDIOBJ initial = SelectObject(dc, a);
  ASSERT_NE(initial, nullptr);
  ASSERT_NE(Attributes(static_cast<HFONT>(initial)), nullptr);
  EXPECT_EQ(platform::CurrentFont(dc), a);
  EXPECT_EQ(SelectObject(dc, b), a);
  EXPECT_EQ(platform::CurrentFont(dc), b);

  // Dead or foreign handles fail and change nothing.
  ASSERT_TRUE(DeleteObject(a));
  EXPECT_EQ(SelectObject(dc, a), nullptr);          // stale font
  EXPECT_EQ(SelectObject(dc, dc), nullptr);         // a device context is not selectable
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0xFFFFFFu)), nullptr);  // never given out
  EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(0xFFFFFFu), b), nullptr);   // no such device context
  EXPECT_EQ(platform::CurrentFont(dc), b);

  EXPECT_EQ(SelectObject(dc, initial), b);
  EXPECT_EQ(platform::CurrentFont(dc), initial);
  DeleteObject(b);
}

// The family fontconfig itself gives for a generic name ("serif", "monospace").
std::string GenericFamily(const char* name) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string family;
  FcChar8* value = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
    family = reinterpret_cast<const char*>(value);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

struct FaceCase {
  const char* face;
  int weight;
  BYTE italic;
  BYTE pitch_and_family;
  const char* family;  // fontconfig's family of the chosen face, or of this generic family
  bool generic;
  bool italic_face, oblique, embolden;
};

TEST(ChooseFontFace, HonoursFamilyWeightAndSlant) {
  const FaceCase cases[] = {
      // No face name: the default sans-serif, bold as asked.
      {"", FW_BOLD, 0, 0, "DejaVu Sans", false, false, false, false},
      {"", FW_NORMAL, 1, 0, "DejaVu Sans", false, true, false, false},
      {"", FW_DONTCARE, 0, FF_ROMAN, "serif", true, false, false, false},
      {"", FW_NORMAL, 0, FF_MODERN, "monospace", true, false, false, false},
      {"", FW_NORMAL, 0, FIXED_PITCH, "monospace", true, false, false, false},
      {"DejaVu Serif", FW_BOLD, 1, 0, "DejaVu Serif", false, true, false, false},
      // A family with one upright regular face: slanted and thickened here.
      {"DejaVu Math TeX Gyre", FW_NORMAL, 1, 0, "DejaVu Math TeX Gyre", false, false, true, false},
      {"DejaVu Math TeX Gyre", FW_BOLD, 0, 0, "DejaVu Math TeX Gyre", false, false, false, true},
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " weight " + std::to_string(c.weight) + " italic " +
                 std::to_string(c.italic) + " pitch " + std::to_string(c.pitch_and_family));
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfWeight = c.weight;
    lf.lfItalic = c.italic;
    lf.lfPitchAndFamily = c.pitch_and_family;
    std::strncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
    platform::FontFaceChoice choice;
    ASSERT_TRUE(platform::ChooseFontFace(lf, &choice));
    EXPECT_EQ(choice.family, c.generic ? GenericFamily(c.family) : std::string(c.family));
    EXPECT_EQ(choice.italic, c.italic_face);
    EXPECT_EQ(choice.oblique, c.oblique);
    EXPECT_EQ(choice.embolden, c.embolden);
    if (c.weight >= FW_BOLD && !c.embolden) {
      EXPECT_GE(choice.weight, FW_BOLD);
    }
    FT_Face face = platform::OpenFontFace(choice);
    ASSERT_NE(face, nullptr) << choice.file;
    EXPECT_TRUE(FT_IS_SCALABLE(face));
    if ((c.pitch_and_family & 0x03) == FIXED_PITCH || (c.pitch_and_family & 0xF0) == FF_MODERN) {
      EXPECT_TRUE(FT_IS_FIXED_WIDTH(face));
    }
    FT_Done_Face(face);
  }
}

}  // namespace
