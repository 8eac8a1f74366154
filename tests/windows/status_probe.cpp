// Reads the status bar of another program's top-level window through the real Win32, for
// the end-to-end tests under Wine: one line "part I TEXT" for each part, or "none" (exit
// code 1) when no window has the title or it has no status bar.
//   status_probe.exe TITLE
// SB_GETPARTS and SB_GETTEXT write into the caller's memory, and Win32 carries no such
// pointer across processes for a common control: the buffers are made in the other
// process (VirtualAllocEx) and read back from it.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <vector>

namespace {

constexpr SIZE_T kBuffer = 4096;

int None() {
  std::puts("none");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const HWND wnd = FindWindowA(nullptr, argv[1]);
  const HWND bar = wnd ? FindWindowExA(wnd, nullptr, STATUSCLASSNAMEA, nullptr) : nullptr;
  if (!bar) return None();
  DWORD pid = 0;
  GetWindowThreadProcessId(bar, &pid);
  const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return None();
  void* remote = VirtualAllocEx(process, nullptr, kBuffer, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote) {
    CloseHandle(process);
    return None();
  }
  const LPARAM at = reinterpret_cast<LPARAM>(remote);

  // The part count; the right edges it writes are not needed.
  const int parts = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 256, at));
  SIZE_T got = 0;
  for (int i = 0; i < parts; ++i) {
    const LRESULT length = SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(i), 0);
    std::vector<char> text(kBuffer, '\0');
    if (LOWORD(length) < kBuffer) {
      SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(i), at);
      ReadProcessMemory(process, remote, text.data(), kBuffer - 1, &got);
    }
    std::printf("part %d %s\n", i, text.data());
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return 0;
}
