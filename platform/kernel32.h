// kernel32: movable global memory.
#pragma once

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// A block of `bytes` bytes (zero-filled with GMEM_ZEROINIT); 0 when it cannot be had.
// Blocks are named by handles; GlobalLock gives their address.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's address, counting one more lock; null for a dead handle.
void* GlobalLock(HGLOBAL mem);
// Counts one lock less: TRUE while the block is still locked, FALSE once it is not (or for
// a dead handle).
BOOL GlobalUnlock(HGLOBAL mem);
// Resizes the block keeping its contents (new bytes zeroed with GMEM_ZEROINIT); the same
// handle, or 0 (block unchanged) when it cannot grow or is locked without GMEM_MOVEABLE in
// `flags`. A locked block that moves must be locked again for its new address.
HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
// Frees the block: 0 on success, the handle itself on failure.
HGLOBAL GlobalFree(HGLOBAL mem);
// The block's size in bytes, 0 for a dead handle.
SIZE_T GlobalSize(HGLOBAL mem);

// ---- time ----
// Milliseconds since the program started, wrapping after 49.7 days as Win32's count does
// (Win32 counts from system start; only differences are meaningful in either).
DWORD GetTickCount(void);
ULONGLONG GetTickCount64(void);
// A monotonic counter and its ticks per second (nanoseconds here); never fail.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Suspends the calling thread for at least `ms` milliseconds; 0 gives up the rest of the
// time slice.
void Sleep(DWORD ms);

// ---- errors ----
// The calling thread's last error, set by the layer's calls where they fail as Win32's do.
DWORD GetLastError(void);
void SetLastError(DWORD error);

#define ERROR_SUCCESS 0
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_TIMER_NOT_FOUND 1402
#define ERROR_INVALID_INDEX 1413

#ifdef __cplusplus
}  // extern "C"
#endif
