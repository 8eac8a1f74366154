// The layer's handle table. A handle names one object of one kind by a small number,
// carried as the value of the handle's pointer (types.h); the pointer is only ever turned
// back into its number, never followed. Numbers are never reused, so a stale handle (its
// object gone) or a foreign one (another kind, a number never given out, any other pointer)
// is simply not found, and the call that received it fails the way Win32 fails, with 0 or
// FALSE.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/types.h"

namespace platform {

enum class Kind : std::uint8_t {
  Window,
  DeviceContext,
  GLContext,
  Cursor,
  Icon,
  Brush,
  Bitmap,
  Palette,
  Region,
  Font,
  Global,
  File,
};

// Base of every object a handle can name.
struct HandleObject {
  virtual ~HandleObject() = default;
};

// The number a handle carries.
inline std::uintptr_t HandleNumber(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// A handle just given out; it converts to the handle type of its kind (HWND, HDC, ...).
struct NewHandleValue {
  std::uintptr_t number;
  template <class H>
  operator H*() const {
    return reinterpret_cast<H*>(number);
  }
};

// Gives `object` a new handle of kind `kind`; the table owns it from now on.
NewHandleValue NewHandle(Kind kind, std::unique_ptr<HandleObject> object);

// The object behind `handle` if it is alive and of kind `kind`, else nullptr.
HandleObject* FindHandle(HANDLE handle, Kind kind);

// The kind of a live handle; false when the handle is not alive.
bool HandleKind(HANDLE handle, Kind* kind);

// Removes the handle and destroys its object. False when the handle is not alive.
bool FreeHandle(HANDLE handle);

// Typed look-up: T names its kind as `static constexpr Kind kKind`.
template <class T>
T* Find(HANDLE handle) {
  return static_cast<T*>(FindHandle(handle, T::kKind));
}

}  // namespace platform
