#include "platform/handles.h"

#include <unordered_map>

namespace platform {
namespace {

struct Entry {
  Kind kind;
  std::unique_ptr<HandleObject> object;
};

struct Table {
  std::unordered_map<std::uintptr_t, Entry> entries;
  std::uintptr_t next = 0x100;  // low numbers are left free so small integers are never handles
};

Table& table() {
  static Table* t = new Table;  // outlives every static destructor that may free handles
  return *t;
}

}  // namespace

NewHandleValue NewHandle(Kind kind, std::unique_ptr<HandleObject> object) {
  Table& t = table();
  const std::uintptr_t h = t.next++;
  t.entries.emplace(h, Entry{kind, std::move(object)});
  return NewHandleValue{h};
}

HandleObject* FindHandle(HANDLE handle, Kind kind) {
  Table& t = table();
  auto it = t.entries.find(HandleNumber(handle));
  if (it == t.entries.end() || it->second.kind != kind) return nullptr;
  return it->second.object.get();
}

bool HandleKind(HANDLE handle, Kind* kind) {
  Table& t = table();
  auto it = t.entries.find(HandleNumber(handle));
  if (it == t.entries.end()) return false;
  if (kind) *kind = it->second.kind;
  return true;
}

bool FreeHandle(HANDLE handle) {
  Table& t = table();
  auto it = t.entries.find(HandleNumber(handle));
  if (it == t.entries.end()) return false;
  // Destroy the object after it left the table, so its destructor may free other handles.
  std::unique_ptr<HandleObject> object = std::move(it->second.object);
  t.entries.erase(it);
  object.reset();
  return true;
}

}  // namespace platform
