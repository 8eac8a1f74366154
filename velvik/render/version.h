// The OpenGL version of the current rendering context, and the version levels a caller
// may ask for.
//
// The GL headers define GL_VERSION_1_1 ... GL_VERSION_4_6 as feature macros (value 1),
// which would turn the constants below into "1". Both headers are included here first;
// then each of the eighteen names is redefined as a macro that expands to itself. So
// `#ifdef GL_VERSION_1_2` (and `defined(...)`, and the headers' own include guards) still
// see the feature macro, while GL_VERSION_1_2 in code names velvik::GL_VERSION_1_2 (1.2).
// Only a value test `#if GL_VERSION_1_2` changes: it now reads 0.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <string>
#include <string_view>

#undef GL_VERSION_1_0
#undef GL_VERSION_1_1
#undef GL_VERSION_1_2
#undef GL_VERSION_1_3
#undef GL_VERSION_1_4
#undef GL_VERSION_1_5
#undef GL_VERSION_2_0
#undef GL_VERSION_2_1
#undef GL_VERSION_3_0
#undef GL_VERSION_3_1
#undef GL_VERSION_3_2
#undef GL_VERSION_3_3
#undef GL_VERSION_4_0
#undef GL_VERSION_4_1
#undef GL_VERSION_4_2
#undef GL_VERSION_4_3
#undef GL_VERSION_4_4
#undef GL_VERSION_4_5
#define GL_VERSION_1_0 GL_VERSION_1_0
#define GL_VERSION_1_1 GL_VERSION_1_1
#define GL_VERSION_1_2 GL_VERSION_1_2
#define GL_VERSION_1_3 GL_VERSION_1_3
#define GL_VERSION_1_4 GL_VERSION_1_4
#define GL_VERSION_1_5 GL_VERSION_1_5
#define GL_VERSION_2_0 GL_VERSION_2_0
#define GL_VERSION_2_1 GL_VERSION_2_1
#define GL_VERSION_3_0 GL_VERSION_3_0
#define GL_VERSION_3_1 GL_VERSION_3_1
#define GL_VERSION_3_2 GL_VERSION_3_2
#define GL_VERSION_3_3 GL_VERSION_3_3
#define GL_VERSION_4_0 GL_VERSION_4_0
#define GL_VERSION_4_1 GL_VERSION_4_1
#define GL_VERSION_4_2 GL_VERSION_4_2
#define GL_VERSION_4_3 GL_VERSION_4_3
#define GL_VERSION_4_4 GL_VERSION_4_4
#define GL_VERSION_4_5 GL_VERSION_4_5

namespace velvik {

// Version levels, in the extended precision of CheckOpenGLVersion's parameter.
inline constexpr long double GL_VERSION_1_0 = 1.0L;
inline constexpr long double GL_VERSION_1_1 = 1.1L;
inline constexpr long double GL_VERSION_1_2 = 1.2L;
inline constexpr long double GL_VERSION_1_3 = 1.3L;
inline constexpr long double GL_VERSION_1_4 = 1.4L;
inline constexpr long double GL_VERSION_1_5 = 1.5L;
inline constexpr long double GL_VERSION_2_0 = 2.0L;
inline constexpr long double GL_VERSION_2_1 = 2.1L;
inline constexpr long double GL_VERSION_3_0 = 3.0L;
inline constexpr long double GL_VERSION_3_1 = 3.1L;
inline constexpr long double GL_VERSION_3_2 = 3.2L;
inline constexpr long double GL_VERSION_3_3 = 3.3L;
inline constexpr long double GL_VERSION_4_0 = 4.0L;
inline constexpr long double GL_VERSION_4_1 = 4.1L;
inline constexpr long double GL_VERSION_4_2 = 4.2L;
inline constexpr long double GL_VERSION_4_3 = 4.3L;
inline constexpr long double GL_VERSION_4_4 = 4.4L;
inline constexpr long double GL_VERSION_4_5 = 4.5L;

// Parses a GL_VERSION text: the digits just before its first full stop are the major
// number, the one digit after it the minor number. Anything else (no such full stop, a
// major number beyond int32) gives Max = Min = 0.
void GetVersionString(std::string_view Version, std::int32_t& Max, std::int32_t& Min);
// The current context's version as Max and Min, and as the text "Max.Min"; "0.0" without
// a context.
std::string GetOpenGLVersion(std::int32_t& Max, std::int32_t& Min);
// True when the current context's level is at least Version. The level is the highest of
// the constants above that the context's major and minor numbers reach (a major above 4
// counts as 4); 0 without a context.
bool CheckOpenGLVersion(long double Version);

}  // namespace velvik
