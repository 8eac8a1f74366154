/*
 * Patches one slot of the running executable's import address table. It walks the main module's PE
 * headers to the import directory, finds the descriptor whose DLL name matches, then walks the
 * name thunks and address thunks side by side until a by-name import matches `function`, and swaps
 * in the new address. Only this module's own imports change; addresses obtained from
 * GetProcAddress still reach the original export.
 */
#include "tests/support/import_hook.h"

#include <windows.h>

#include <cstring>

namespace velvik_test {

void* ReplaceImport(const char* dll, const char* function, void* replacement) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // No import directory at all: nothing to patch, so null.
  if (dir.VirtualAddress == 0) return nullptr;
  for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
    // DLL names are compared without regard to case.
    if (_stricmp(reinterpret_cast<const char*>(base + imp->Name), dll) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    // OriginalFirstThunk lists the names and FirstThunk the bound addresses at equal indexes, so
    // both advance together; ordinal-only imports carry no name and are skipped.
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
      DWORD old = 0;
      // The slot's page is made writable just for this one pointer write, and its old protection
      // is put back afterwards.
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
      void* previous = reinterpret_cast<void*>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
      // Only the first matching slot is replaced.
      return previous;
    }
  }
  return nullptr;
}

}  // namespace velvik_test
