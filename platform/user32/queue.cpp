// The thread's message queue: fixed rings of messages that keep them the way Windows keeps
// them. A program that takes one message per frame then sees a burst of input as a few
// messages, not seconds of backlog.
//
// Posted messages (PostMessage, TranslateMessage's characters) wait in a ring of their own
// and are taken before the input from the devices, as Win32 takes posted messages before
// input: the character of a key-down comes before the key's release even when the release
// was already waiting. Each ring holds 8192 messages; posting to a full one fails, as
// PostMessage does.
//
// Coalescing applies to input from the devices only; posted messages and close requests are
// never merged and never stop a merge.
// - Mouse moves: a window has at most one WM_MOUSEMOVE waiting. A newer position replaces
//   it where it stands (position, key flags, time, cursor) unless a key or button message
//   was queued after it; then the newer position is queued as a message of its own.
// - Auto-repeat: a repeated key-down merges into the waiting WM_KEYDOWN or WM_SYSKEYDOWN
//   of the same key and window when that message is the newest key or button message in
//   the queue. Only moves and posted messages can then lie after it, and a repeat changes
//   no state, so the merge moves no state change past another. The repeat count (lParam
//   bits 0-15) grows, saturating at 0xFFFF; the message takes the newest time and cursor
//   position; its other lParam fields stay: the scan code, extended and context bits are
//   the same key's, and the previous-state bit (30) stays clear when the waiting message
//   is the press itself, so the program still sees the key go down. A repeat that finds
//   no such message is queued with count 1 and bit 30 set. Key-ups are never merged.
// The queue remembers where the newest key or button message and the mergeable moves
// stand, so posting input never searches the ring.
//
// Nothing that changes key or button state is lost. When the ring is full, input is held
// back instead: key and button transitions in a table with one entry per virtual-key code
// and per button, keeping its latest press and latest release; the newest mouse move in
// one slot; close requests in a short list. While anything is held back, newer input joins
// it, so nothing overtakes it. As messages are taken and room appears, each entry goes back
// into the ring, keys in code order and then buttons, as at most two messages: the one kind
// of message it saw, or, when it saw both, the opposite of its final state followed by its
// final state. So every key and button ends in its physical state, a release that happened
// is delivered (it ends mouse-look mode), and a tap is delivered once; what is given up is
// the order between different keys and the taps beyond the first, for input that came while
// 8192 messages were waiting. Then the held move, then the closes.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/user32.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

constexpr std::size_t kCapacity = 8192;
constexpr std::size_t kNone = SIZE_MAX;
// Windows whose waiting move can take a newer position; a move for a further window is
// queued without merging.
constexpr std::size_t kTrackedMoves = 32;
constexpr std::size_t kKeys = 256;  // virtual-key codes
constexpr std::size_t kHeldSlots = kKeys + 3;  // and the left, right and middle buttons
constexpr std::size_t kHeldCloses = 16;

constexpr DWORD kRepeatCount = 0xFFFF;
constexpr DWORD kPreviousState = 1u << 30;
constexpr DWORD kSameKeyBits = 0x3FFF0000u;  // scan code, extended, reserved and context bits

bool IsKey(UINT m) { return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP; }
bool IsPress(UINT m) {
  return m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN ||
         m == WM_MBUTTONDOWN;
}

// Entry of the held-back table for a key or button message, kNone for anything else.
std::size_t HeldSlot(const MSG& m) {
  if (IsKey(m.message)) return m.wParam < kKeys ? m.wParam : kNone;
  switch (m.message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: return kKeys;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: return kKeys + 1;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: return kKeys + 2;
    default: return kNone;
  }
}

struct TrackedMove {
  HWND wnd;
  std::size_t index;
};

// A key or button's transitions held back while the ring was full.
struct Held {
  bool pressed = false, released = false;
  bool down = false;  // the state the newest of them left
  MSG press{}, release{};
};

struct Queue {
  std::array<MSG, kCapacity> ring{};
  std::size_t head = 0;  // ring slot of the oldest message
  std::size_t count = 0;
  // Positions counted from the oldest waiting message (index 0).
  std::size_t lastInput = kNone;  // the newest key or button message from the devices
  std::array<TrackedMove, kTrackedMoves> moves{};  // the waiting moves queued after it
  std::size_t moveCount = 0;

  bool holding = false;  // something below is held back
  std::array<Held, kHeldSlots> held{};
  bool moveHeld = false;
  MSG heldMove{};
  std::array<MSG, kHeldCloses> closes{};
  std::size_t closeCount = 0;
};

Queue& queue() {
  static Queue q;
  return q;
}

// Posted messages, oldest first.
struct Posted {
  std::array<MSG, kCapacity> ring{};
  std::size_t head = 0;
  std::size_t count = 0;
  MSG& At(std::size_t i) { return ring[(head + i) % kCapacity]; }
};

Posted& posted() {
  static Posted p;
  return p;
}

MSG& At(std::size_t i) {
  Queue& q = queue();
  return q.ring[(q.head + i) % kCapacity];
}

std::size_t Free() { return kCapacity - queue().count; }

std::size_t Append(const MSG& m) {
  Queue& q = queue();
  q.ring[(q.head + q.count) % kCapacity] = m;
  return q.count++;
}

// A key or button message from the devices: the moves before it can no longer merge.
void AppendInput(const MSG& m) {
  Queue& q = queue();
  q.lastInput = Append(m);
  q.moveCount = 0;
}

void AppendMove(const MSG& m) {
  Queue& q = queue();
  const std::size_t i = Append(m);
  if (q.moveCount < kTrackedMoves) q.moves[q.moveCount++] = {m.hwnd, i};
}

// Keeps the remembered positions right when the message at index i has left the queue.
void Untrack(std::size_t i) {
  Queue& q = queue();
  if (q.lastInput != kNone && q.lastInput >= i) q.lastInput = q.lastInput == i ? kNone : q.lastInput - 1;
  for (std::size_t k = 0; k < q.moveCount;) {
    if (q.moves[k].index == i) {
      q.moves[k] = q.moves[--q.moveCount];
      continue;
    }
    if (q.moves[k].index > i) --q.moves[k].index;
    ++k;
  }
}

bool MergeMove(const MSG& m) {
  Queue& q = queue();
  for (std::size_t k = 0; k < q.moveCount; ++k) {
    if (q.moves[k].wnd != m.hwnd) continue;
    MSG& waiting = At(q.moves[k].index);
    waiting.wParam = m.wParam;
    waiting.lParam = m.lParam;
    waiting.time = m.time;
    waiting.pt = m.pt;
    return true;
  }
  return false;
}

bool MergeRepeat(const MSG& m) {
  Queue& q = queue();
  if (q.lastInput == kNone) return false;
  MSG& waiting = At(q.lastInput);
  const DWORD w = static_cast<DWORD>(waiting.lParam), r = static_cast<DWORD>(m.lParam);
  if (waiting.message != m.message || waiting.hwnd != m.hwnd || waiting.wParam != m.wParam ||
      ((w ^ r) & kSameKeyBits) != 0)
    return false;
  const DWORD count = std::min<DWORD>((w & kRepeatCount) + (r & kRepeatCount), kRepeatCount);
  waiting.lParam = static_cast<LPARAM>((w & ~kRepeatCount) | count);
  waiting.time = m.time;
  waiting.pt = m.pt;
  return true;
}

void Hold(const MSG& m) {
  Queue& q = queue();
  if (m.message == WM_MOUSEMOVE) {
    q.heldMove = m;
    q.moveHeld = q.holding = true;
    return;
  }
  const std::size_t slot = HeldSlot(m);
  if (slot == kNone) return;
  Held& h = q.held[slot];
  if (IsPress(m.message)) {
    // A real press stands for the key better than a repeat of it.
    const bool repeat = IsKey(m.message) && (static_cast<DWORD>(m.lParam) & kPreviousState);
    if (!h.pressed || !repeat) h.press = m;
    h.pressed = h.down = true;
  } else {
    h.release = m;
    h.released = true;
    h.down = false;
  }
  q.holding = true;
}

// Moves what was held back into the ring, as far as there is room, oldest kinds first.
void Unhold() {
  Queue& q = queue();
  if (!q.holding) return;
  for (Held& h : q.held) {
    if (!h.pressed && !h.released) continue;
    if (Free() < (h.pressed && h.released ? 2u : 1u)) return;
    if (h.pressed && h.released) AppendInput(h.down ? h.release : h.press);
    AppendInput(h.pressed && (h.down || !h.released) ? h.press : h.release);
    h = Held{};
  }
  if (q.moveHeld) {
    if (Free() == 0) return;
    if (!MergeMove(q.heldMove)) AppendMove(q.heldMove);
    q.moveHeld = false;
  }
  std::size_t k = 0;
  for (; k < q.closeCount && Free() > 0; ++k) Append(q.closes[k]);
  std::copy(q.closes.begin() + static_cast<std::ptrdiff_t>(k), q.closes.begin() + static_cast<std::ptrdiff_t>(q.closeCount),
            q.closes.begin());
  q.closeCount -= k;
  q.holding = q.closeCount > 0;
}

}  // namespace

bool QueuePost(const MSG& msg) {
  Posted& p = posted();
  if (p.count == kCapacity) return false;
  p.At(p.count++) = msg;
  return true;
}

void QueueInput(const MSG& msg, bool autoRepeat) {
  NoteInputArrived(msg);
  Queue& q = queue();
  Unhold();
  if (q.holding) {
    Hold(msg);
    return;
  }
  if (msg.message == WM_MOUSEMOVE) {
    if (MergeMove(msg)) return;
    if (Free() == 0) Hold(msg);
    else AppendMove(msg);
    return;
  }
  if (autoRepeat && MergeRepeat(msg)) return;
  if (Free() == 0) Hold(msg);
  else AppendInput(msg);
}

void QueueClose(HWND wnd, DWORD time) {
  Queue& q = queue();
  for (std::size_t i = 0; i < q.count; ++i)
    if (At(i).hwnd == wnd && At(i).message == WM_SYSCOMMAND && (At(i).wParam & 0xFFF0) == SC_CLOSE) return;
  for (std::size_t k = 0; k < q.closeCount; ++k)
    if (q.closes[k].hwnd == wnd) return;
  Unhold();
  const MSG m = {wnd, WM_SYSCOMMAND, SC_CLOSE, 0, time, {0, 0}};
  if (!q.holding && Free() > 0) {
    Append(m);
  } else if (q.closeCount < kHeldCloses) {
    q.closes[q.closeCount++] = m;
    q.holding = true;
  }
}

// The waiting messages as the program takes them: the posted ones, then the input.
std::size_t QueueCount() { return posted().count + queue().count; }

const MSG& QueueAt(std::size_t i) {
  Posted& p = posted();
  return i < p.count ? p.At(i) : At(i - p.count);
}

void QueueRemove(std::size_t i) {
  Posted& p = posted();
  if (i < p.count) {
    for (std::size_t k = i; k > 0; --k) p.At(k) = p.At(k - 1);
    p.head = (p.head + 1) % kCapacity;
    --p.count;
    return;
  }
  i -= p.count;
  Queue& q = queue();
  if (i >= q.count) return;
  // The messages before it move up one place, so the ring's head moves with them.
  for (std::size_t k = i; k > 0; --k) At(k) = At(k - 1);
  q.head = (q.head + 1) % kCapacity;
  --q.count;
  Untrack(i);
  Unhold();
}

void QueueForget(HWND wnd) {
  Posted& p = posted();
  std::size_t keptPosted = 0;
  for (std::size_t r = 0; r < p.count; ++r) {
    if (p.At(r).hwnd == wnd) continue;
    if (keptPosted != r) p.At(keptPosted) = p.At(r);
    ++keptPosted;
  }
  p.count = keptPosted;

  Queue& q = queue();
  std::size_t kept = 0;
  for (std::size_t r = 0; r < q.count; ++r) {
    const bool keep = At(r).hwnd != wnd;
    // A remembered position becomes its message's new index (kept <= r: never met again).
    if (q.lastInput == r) q.lastInput = keep ? kept : kNone;
    for (std::size_t k = 0; k < q.moveCount; ++k)
      if (q.moves[k].index == r) q.moves[k].index = keep ? kept : kNone;
    if (keep) {
      if (kept != r) At(kept) = At(r);
      ++kept;
    }
  }
  q.count = kept;
  for (std::size_t k = 0; k < q.moveCount;) {
    if (q.moves[k].index == kNone) q.moves[k] = q.moves[--q.moveCount];
    else ++k;
  }

  // What was held back for the window goes with it.
  for (Held& h : q.held) {
    if (h.pressed && h.press.hwnd == wnd) h.pressed = false;
    if (h.released && h.release.hwnd == wnd) h.released = false;
  }
  if (q.moveHeld && q.heldMove.hwnd == wnd) q.moveHeld = false;
  const auto end = std::remove_if(q.closes.begin(), q.closes.begin() + static_cast<std::ptrdiff_t>(q.closeCount),
                                  [&](const MSG& m) { return m.hwnd == wnd; });
  q.closeCount = static_cast<std::size_t>(end - q.closes.begin());
}

}  // namespace platform
