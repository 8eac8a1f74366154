// Leak checking and the system libraries. The GL driver, EGL/GLX and SDL keep some of the
// memory they allocate while windows and contexts are made until the process ends, and the
// GL dispatch tables orphan theirs when a context is deleted; those allocations are the
// libraries' own. Around calls into them the layer holds a SystemAllocations, which, in a
// build with LeakSanitizer, leaves what is allocated meanwhile out of the leak report.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VELVIK_LEAK_CHECKING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELVIK_LEAK_CHECKING 1
#endif
#endif

#ifdef VELVIK_LEAK_CHECKING
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

struct SystemAllocations {
#ifdef VELVIK_LEAK_CHECKING
  SystemAllocations() { __lsan_disable(); }
  ~SystemAllocations() { __lsan_enable(); }
#endif
  SystemAllocations(const SystemAllocations&) = delete;
  SystemAllocations& operator=(const SystemAllocations&) = delete;
#ifndef VELVIK_LEAK_CHECKING
  SystemAllocations() {}  // user-provided, so holding one is not an unused variable
#endif
};

}  // namespace platform
