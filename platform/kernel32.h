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

// ---- files ----
// Files are named as Windows programs name them: `\` or `/` between names, and each name
// found whatever its case when no file has it exactly ("Data\\Font.TGA" opens
// data/font.tga), as on Windows' file systems. A name still missing is made with the case it
// was given, in the folder found for the rest.

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;
// Asynchronous file access is not offered: a call given one fails (ERROR_INVALID_PARAMETER).
typedef struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

// Opens or makes a file: `access` GENERIC_READ and/or GENERIC_WRITE, `disposition` one of
// CREATE_NEW ... TRUNCATE_EXISTING. INVALID_HANDLE_VALUE on failure, with the error Windows
// gives (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_FILE_EXISTS, ERROR_ACCESS_DENIED);
// CREATE_ALWAYS and OPEN_ALWAYS on a file that was there set ERROR_ALREADY_EXISTS. Sharing
// modes, security attributes, flags and templates are taken and not enforced.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
// Reads up to `bytes` bytes; `*done` is how many (0 at the end of the file, which is not a failure).
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytes, LPDWORD done, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD done, LPOVERLAPPED overlapped);
// The size's low 32 bits (the high ones in `*high` when given); INVALID_FILE_SIZE on failure.
DWORD GetFileSize(HANDLE file, LPDWORD high);
// Moves the position from FILE_BEGIN, FILE_CURRENT or FILE_END; the new position's low 32
// bits, INVALID_SET_FILE_POINTER on failure (a position before the start among them).
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
// Closes a file handle; FALSE (ERROR_INVALID_HANDLE) for anything else.
BOOL CloseHandle(HANDLE object);
BOOL DeleteFileA(LPCSTR name);
// FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_NORMAL or FILE_ATTRIBUTE_READONLY;
// INVALID_FILE_ATTRIBUTES when there is nothing of that name.
DWORD GetFileAttributesA(LPCSTR name);

// ---- errors ----
// The calling thread's last error, set by the layer's calls where they fail as Win32's do.
DWORD GetLastError(void);
void SetLastError(DWORD error);

#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_ALREADY_EXISTS 183
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_TIMER_NOT_FOUND 1402
#define ERROR_INVALID_INDEX 1413

#ifdef __cplusplus
}  // extern "C"
#endif
