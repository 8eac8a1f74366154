// Small integers carried in handle-typed slots, as Win32 programs do with window
// properties ((HANDLE)3). A handle is a pointer in the Win32 headers and an integer in
// our layer; these convert either kind without caring which it is.
#pragma once

#include <cstdint>
#include <type_traits>

namespace velvik {

template <class Handle>
Handle HandleFromValue(std::uintptr_t Value) {
  if constexpr (std::is_pointer_v<Handle>) return reinterpret_cast<Handle>(Value);
  else return static_cast<Handle>(Value);
}

template <class Handle>
std::uintptr_t ValueOfHandle(Handle H) {
  if constexpr (std::is_pointer_v<Handle>) return reinterpret_cast<std::uintptr_t>(H);
  else return static_cast<std::uintptr_t>(H);
}

}  // namespace velvik
