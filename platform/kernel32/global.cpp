// Global memory blocks behind handles of the layer's table.
#include <cstdlib>
#include <cstring>

#include "platform/handles.h"
#include "platform/kernel32.h"

namespace platform {
namespace {

// Blocks larger than this are refused rather than attempted.
constexpr SIZE_T kMaxBlock = SIZE_T{1} << 31;

struct GlobalBlock : HandleObject {
  static constexpr Kind kKind = Kind::Global;
  ~GlobalBlock() override { std::free(data); }

  void* data = nullptr;
  SIZE_T size = 0;
  unsigned locks = 0;
};

}  // namespace
}  // namespace platform

using platform::GlobalBlock;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (bytes > platform::kMaxBlock) return 0;
  auto block = std::make_unique<GlobalBlock>();
  // A zero-byte block still gets an address, so locking it never gives null for a live block.
  block->data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  if (!block->data) return 0;
  block->size = bytes;
  return platform::NewHandle(platform::Kind::Global, std::move(block));
}

void* GlobalLock(HGLOBAL mem) {
  GlobalBlock* b = platform::Find<GlobalBlock>(mem);
  if (!b) return nullptr;
  ++b->locks;
  return b->data;
}

BOOL GlobalUnlock(HGLOBAL mem) {
  GlobalBlock* b = platform::Find<GlobalBlock>(mem);
  if (!b || b->locks == 0) return FALSE;
  --b->locks;
  return b->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) {
  GlobalBlock* b = platform::Find<GlobalBlock>(mem);
  if (!b || bytes > platform::kMaxBlock) return 0;
  if (b->locks > 0 && !(flags & GMEM_MOVEABLE)) return 0;
  void* grown = std::realloc(b->data, bytes ? bytes : 1);
  if (!grown) return 0;
  if ((flags & GMEM_ZEROINIT) && bytes > b->size)
    std::memset(static_cast<char*>(grown) + b->size, 0, bytes - b->size);
  b->data = grown;
  b->size = bytes;
  return mem;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  if (!platform::Find<GlobalBlock>(mem)) return mem;
  platform::FreeHandle(mem);
  return 0;
}

SIZE_T GlobalSize(HGLOBAL mem) {
  GlobalBlock* b = platform::Find<GlobalBlock>(mem);
  return b ? b->size : 0;
}
