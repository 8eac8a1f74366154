// Files: Windows' names mapped onto this file system (FindFileName), and CreateFile's
// handles over POSIX descriptors.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/handles.h"
#include "platform/kernel32.h"
#include "platform/kernel32/file_names.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat counts a dangling symbolic link as existing, so its name is kept rather than searched
  // for by case.
  return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` named `name` whatever its case; empty when there is none.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  // An empty folder means the current directory, which is where relative names start.
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string best;
  // Every entry is scanned. Among the case-insensitive matches, the least in strcmp order wins, so
  // the result does not depend on readdir's order: "FONT.tga" beats "font.tga" because upper-case
  // letters sort first.
  while (const dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0 && (best.empty() || std::strcmp(e->d_name, best.c_str()) < 0))
      best = e->d_name;
  }
  closedir(dir);
  return best;
}

// Owns the descriptor. It is closed when FreeHandle destroys the object, which CloseHandle
// triggers.
struct FileObject : HandleObject {
  static constexpr Kind kKind = Kind::File;
  explicit FileObject(int descriptor) : fd(descriptor) {}
  ~FileObject() override { close(fd); }
  int fd;
};

// Any errno not listed maps to ERROR_ACCESS_DENIED; ENOSPC from WriteFile does too. ENOENT is
// split by whether the folder exists.
DWORD ErrorOf(int error, bool folderMissing) {
  switch (error) {
    case ENOENT:
      return folderMissing ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

// Whether the folder part of `path` is missing (Windows tells a missing folder from a
// missing file).
bool FolderMissing(const std::string& path) {
  // A name with no slash lies in the current directory, so its folder is taken as present. A slash
  // at index 0 means the root. A folder part that is not a directory counts as missing.
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  struct stat st {};
  return stat(slash == 0 ? "/" : path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

}  // namespace

std::string FindFileName(const char* name) {
  // A null name gives an empty string, which GetFileAttributesA reports as ERROR_PATH_NOT_FOUND.
  if (!name) return {};
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  // A path that exists exactly as written skips every directory scan.
  if (path.empty() || Exists(path)) return path;

  // An absolute path keeps its leading slash, and the scan starts after it.
  std::string found = path[0] == '/' ? "/" : "";
  std::size_t at = found.size();
  while (at < path.size()) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(at, end - at);
    // After the last name, at is one past the end, which the return below relies on.
    at = end + 1;
    if (part.empty()) continue;  // "a//b" is "a/b"
    // The folder is taken before a separator is appended, so MatchInFolder scans the path found so
    // far ("" for the current directory).
    const std::string folder = found;
    if (!found.empty() && found.back() != '/') found += '/';
    // "." and "..", and any name present exactly, are kept without scanning the folder.
    if (part == "." || part == ".." || Exists(found + part)) {
      found += part;
      continue;
    }
    const std::string match = MatchInFolder(folder, part);
    if (match.empty()) {
      // Nothing of this name: it and the rest stay as given.
      return found + path.substr(at - 1 - part.size());
    }
    found += match;
  }
  // The loop drops a trailing slash, so it is restored here: "Data\\" becomes "data/".
  if (path.back() == '/' && found.back() != '/') found += '/';
  return found;
}

}  // namespace platform

using platform::FileObject;

// The open file a read or write of `bytes` at `buffer` goes to, with `*done` set to 0; null,
// with the error set, for a handle that is no open file, an overlapped call or no buffer.
static FileObject* TransferFile(HANDLE file, const void* buffer, DWORD bytes, LPDWORD done, LPOVERLAPPED overlapped) {
  // *done is zeroed first, so every failure reports 0 bytes.
  if (done) *done = 0;
  FileObject* f = platform::Find<FileObject>(file);
  if (!f) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A zero-byte transfer may pass a null buffer.
  if (overlapped || (bytes && !buffer)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return f;
}

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD, HANDLE) {
  if (!name || !*name) {
    // A null name is a bad parameter; an empty name is a missing path.
    SetLastError(name ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const bool read = (access & GENERIC_READ) != 0, write = (access & GENERIC_WRITE) != 0;
  // Access without either bit opens the file read-only.
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING:
      // TRUNCATE_EXISTING is accepted only with GENERIC_WRITE.
      if (!write) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
      }
      flags |= O_TRUNC;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  const std::string path = platform::FindFileName(name);
  // Windows opens no folder this way.
  struct stat st {};
  // Whether the file existed is taken before open, for the ERROR_ALREADY_EXISTS report below.
  const bool existed = stat(path.c_str(), &st) == 0;
  if (existed && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // The mode is used only when O_CREAT creates the file, and the process umask still applies.
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) {
    SetLastError(platform::ErrorOf(errno, platform::FolderMissing(path)));
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = platform::NewHandle(platform::Kind::File, std::make_unique<FileObject>(fd));
  // The last error is set even on success, to ERROR_SUCCESS or ERROR_ALREADY_EXISTS.
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                        : ERROR_SUCCESS);
  return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytes, LPDWORD done, LPOVERLAPPED overlapped) {
  FileObject* f = TransferFile(file, buffer, bytes, done, overlapped);
  if (!f) return FALSE;
  DWORD total = 0;
  // Short reads are retried until bytes are read or end of file is reached, and EINTR is retried
  // too. Stopping early at end of file still returns TRUE.
  while (total < bytes) {
    const ssize_t n = read(f->fd, static_cast<char*>(buffer) + total, bytes - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(platform::ErrorOf(errno, false));
      // A failure still reports the bytes read before it.
      if (done) *done = total;
      return FALSE;
    }
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (done) *done = total;
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD done, LPOVERLAPPED overlapped) {
  FileObject* f = TransferFile(file, buffer, bytes, done, overlapped);
  if (!f) return FALSE;
  DWORD total = 0;
  while (total < bytes) {
    const ssize_t n = write(f->fd, static_cast<const char*>(buffer) + total, bytes - total);
    if (n < 0 && errno == EINTR) continue;
    // A write that stores nothing and sets no error is treated as a full disk.
    if (n <= 0) {
      SetLastError(platform::ErrorOf(n < 0 ? errno : ENOSPC, false));
      if (done) *done = total;
      return FALSE;
    }
    total += static_cast<DWORD>(n);
  }
  if (done) *done = total;
  return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD high) {
  FileObject* f = platform::Find<FileObject>(file);
  struct stat st {};
  if (!f || fstat(f->fd, &st) != 0) {
    SetLastError(f ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<unsigned long long>(st.st_size);
  // For a size of 5 GiB (0x140000000), *high is 1 and 0x40000000 is returned. A size whose low
  // part equals INVALID_FILE_SIZE is told apart by GetLastError being ERROR_SUCCESS.
  if (high) *high = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
  FileObject* f = platform::Find<FileObject>(file);
  if (!f) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  // Without a high part the distance is a signed 32-bit one; with it, a signed 64-bit one.
  const long long move = distanceHigh ? static_cast<long long>((static_cast<unsigned long long>(
                                                                    static_cast<DWORD>(*distanceHigh))
                                                                << 32) |
                                                               static_cast<DWORD>(distance))
                                      : distance;
  // An unknown method fails before the position moves.
  const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // distance -1 moves back one byte either way: alone it is read as a signed 32-bit value, and
  // with a high part of -1 it combines into the 64-bit value -1.
  const off_t at = lseek(f->fd, static_cast<off_t>(move), whence);
  if (at < 0) {
    // A position before the start of the file (Windows' ERROR_NEGATIVE_SEEK).
    SetLastError(131);
    return INVALID_SET_FILE_POINTER;
  }
  // The high half is written back only when the caller passed a place for it.
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<unsigned long long>(at) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(at);
}

BOOL CloseHandle(HANDLE object) {
  platform::Kind kind;
  // Only file handles close here; a live handle of another kind, such as a global block, is
  // refused.
  if (!platform::HandleKind(object, &kind) || kind != platform::Kind::File) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return platform::FreeHandle(object) ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string path = platform::FindFileName(name);
  struct stat st {};
  // lstat lets a symbolic link to a folder be deleted as a link; only a real folder is refused.
  if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(path.c_str()) != 0) {
    SetLastError(platform::ErrorOf(errno, platform::FolderMissing(path)));
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR name) {
  const std::string path = platform::FindFileName(name);
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) {
    // A failed stat splits ENOENT into a missing path or a missing file, as CreateFileA does.
    SetLastError(path.empty() ? ERROR_PATH_NOT_FOUND : platform::ErrorOf(errno, platform::FolderMissing(path)));
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  // Writability is tested with access(W_OK); a file this process cannot write reports
  // FILE_ATTRIBUTE_READONLY.
  return access(path.c_str(), W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

// The framework's fopen by Windows names (declared in win32.h, which on Windows has its own).
std::FILE* OpenWindowsFile(const char* name, const char* mode) {
  // A null name returns null without calling fopen.
  return name ? std::fopen(platform::FindFileName(name).c_str(), mode) : nullptr;
}
