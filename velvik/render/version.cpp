/*
 * Reads the current context's version text and reduces it to a major and a minor number.
 * GetVersionString parses text of the form major.minor; GetOpenGLVersion formats the pair back as
 * text. CheckOpenGLVersion picks, for the major number and the capped minor digit, an entry of the
 * GL_VERSION_x_y constants and compares it with Version. A null version string reads as empty,
 * which gives 0 and 0.
 */
#include "velvik/render/version.h"

#include <cstdio>
#include <limits>

namespace velvik {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view ContextVersionText() {
  const GLubyte* text = glGetString(GL_VERSION);
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

}  // namespace

void GetVersionString(std::string_view Version, std::int32_t& Max, std::int32_t& Min) {
  Max = 0;
  Min = 0;
  const std::size_t p = Version.find('.');  // 0-based position of the first full stop
  // Rejects text with no full stop, with one in first place, or with one in last place; Max and
  // Min stay 0.
  if (p == std::string_view::npos || p == 0 || p + 1 >= Version.size()) return;
  // Both neighbours of the full stop must be digits.
  if (!IsDigit(Version[p - 1]) || !IsDigit(Version[p + 1])) return;
  std::size_t first = p - 1;
  while (first > 0 && IsDigit(Version[first - 1])) --first;
  std::int64_t major = 0;
  for (std::size_t i = first; i < p; ++i) {
    major = major * 10 + (Version[i] - '0');
    // A major number past the int32 range returns with Max still 0.
    if (major > std::numeric_limits<std::int32_t>::max()) return;
  }
  Max = static_cast<std::int32_t>(major);
  // Only one digit is taken for the minor number: 1.10 gives Min 1.
  Min = Version[p + 1] - '0';
}

std::string GetOpenGLVersion(std::int32_t& Max, std::int32_t& Min) {
  GetVersionString(ContextVersionText(), Max, Min);
  char text[32];
  // snprintf returns a negative count on an encoding error, and that gives an empty string.
  const int length = std::snprintf(text, sizeof text, "%d.%d", static_cast<int>(Max), static_cast<int>(Min));
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool CheckOpenGLVersion(long double Version) {
  std::int32_t Max = 0, Min = 0;
  GetVersionString(ContextVersionText(), Max, Min);
  static constexpr long double kOne[] = {GL_VERSION_1_0, GL_VERSION_1_1, GL_VERSION_1_2,
                                         GL_VERSION_1_3, GL_VERSION_1_4, GL_VERSION_1_5};
  static constexpr long double kTwo[] = {GL_VERSION_2_0, GL_VERSION_2_1};
  static constexpr long double kThree[] = {GL_VERSION_3_0, GL_VERSION_3_1, GL_VERSION_3_2,
                                           GL_VERSION_3_3};
  static constexpr long double kFour[] = {GL_VERSION_4_0, GL_VERSION_4_1, GL_VERSION_4_2,
                                          GL_VERSION_4_3, GL_VERSION_4_4, GL_VERSION_4_5};
  // Within a major number the minor digit is capped at that major's highest level.
  auto level = [Min](const long double* levels, int count) {
    // For example, 2.5 caps Min 5 to index 1 of kTwo.
    return levels[Min < count - 1 ? Min : count - 1];
  };
  long double L = 0.0L;
  // Majors above 4 use the 4.x table.
  if (Max >= 4) {
    L = level(kFour, 6);
  } else if (Max == 3) {
    L = level(kThree, 4);
  } else if (Max == 2) {
    L = level(kTwo, 2);
  } else if (Max == 1) {
    L = level(kOne, 6);
  }
  // A major of 0 or unparsable text leaves L at 0.
  return L >= Version;
}

}  // namespace velvik
