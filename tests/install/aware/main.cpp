// A program of one's own declared DPI-aware by what it links (the manifest, or its stand-in
// on Linux), with no call of its own: prints its awareness (1 aware of the system's DPI, 2 of
// each monitor's) and ends with 0 when it is aware.
#include <velvik/velvik.h>

#include <cstdio>

int main() {
  std::printf("awareness %d\n", static_cast<int>(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext())));
  return IsProcessDPIAware() ? 0 : 1;
}
