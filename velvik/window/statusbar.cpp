#include "velvik/window/statusbar.h"

#include <algorithm>
#include <cstring>

#include "velvik/window/lifecycle.h"
#include "velvik/window/state.h"

namespace velvik {

HWND CreateStatusBar(HWND Parent) {
  std::strcpy(FileName, "Percorso file");
  AWnd = CreateStatusWindowA(static_cast<LONG>(WS_CHILD | WS_VISIBLE), FileName, Parent, STATUSBAR_ID);
  if (AWnd != 0) {
    // The part tables hold 20 entries: a larger count is clamped so nothing is read or
    // written past them.
    const std::int32_t parts = std::clamp<std::int32_t>(MaxStatusItem, 0, StatusItem.size);
    for (std::int32_t i = 1; i <= parts; ++i) Edges[i] = StatusItem[i];
    SendMessageA(AWnd, SB_SETPARTS, static_cast<WPARAM>(parts), reinterpret_cast<LPARAM>(Edges.data));
  }
  return AWnd;
}

}  // namespace velvik
