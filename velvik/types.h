// The framework's shared records and the helpers its fixed-size data is built from.
#pragma once

#include <cstdint>

namespace velvik {

// A 32-bit boolean whose true has all bits set; only 0 and LongTrue are ever stored.
using LongBool = std::int32_t;
inline constexpr LongBool LongTrue = -1;
inline constexpr LongBool LongFalse = 0;

// A fixed array indexed from Low to High inclusive, laid out as a plain C array.
template <class T, int Low, int High>
struct Array {
  static_assert(High >= Low);
  static constexpr int low = Low;
  static constexpr int high = High;
  static constexpr int size = High - Low + 1;
  T data[size];

  constexpr T& operator[](int i) { return data[i - Low]; }
  constexpr const T& operator[](int i) const { return data[i - Low]; }
  constexpr T* begin() { return data; }
  constexpr T* end() { return data + size; }
  constexpr const T* begin() const { return data; }
  constexpr const T* end() const { return data + size; }
};

// Positions, offsets, velocities, gravity and emitter positions.
struct TGLVector {
  float X, Y, Z;
};

// Particle and palette colours, each channel normally 0..1.
struct TGLRGB2 {
  float R, G, B;
};

// A vertex, laid out like TGLVector.
struct TGLVertex {
  float X, Y, Z;
};

}  // namespace velvik
