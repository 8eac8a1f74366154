/*
 * On first use, points the executable's ExtCreateRegion import at StandIn. StandIn shows each
 * call's buffer and size to the current observer, then forwards the call to the real function.
 */
#include "tests/support/region_observer.h"

#include "tests/support/import_hook.h"

namespace {

using ExtCreateRegionFn = HRGN(WINAPI*)(const XFORM*, DWORD, const RGNDATA*);
ExtCreateRegionFn g_real = nullptr;
velvik_test::RegionDataObserver g_observer;

HRGN WINAPI StandIn(const XFORM* xform, DWORD bytes, const RGNDATA* data) {
  if (g_observer) g_observer(data, bytes);
  return g_real(xform, bytes, data);
}

}  // namespace

namespace velvik_test {

RegionDataObserver SetRegionDataObserver(RegionDataObserver observer) {
  if (!g_real) {
    void* previous = ReplaceImport("gdi32.dll", "ExtCreateRegion", reinterpret_cast<void*>(&StandIn));
    // When the executable has no such import, nothing is patched and g_real is the linked
    // function; StandIn is then never reached.
    g_real = previous ? reinterpret_cast<ExtCreateRegionFn>(previous) : &ExtCreateRegion;
  }
  // Moved out so the caller can reinstall it later.
  RegionDataObserver old = std::move(g_observer);
  g_observer = std::move(observer);
  return old;
}

}  // namespace velvik_test
