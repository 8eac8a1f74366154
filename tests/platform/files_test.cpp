// Windows' file names on this file system: the name each asks for is the file found on disk
// (the table), and the calls that take handles refuse what is not a file of theirs.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/kernel32.h"
#include "platform/kernel32/file_names.h"
#include "tests/support/window_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(FindFileName, MapsWindowsNamesOntoTheFilesOnDisk) {
  const std::string dir = velvik_test::ScratchDir();
  fs::create_directories(dir + "/Data/Sub");
  for (const char* file : {"Data/Notes.TXT", "Data/Sub/Deep.txt", "Data/a.txt", "Data/A.TXT", "exact.txt"})
    std::ofstream(dir + "/" + file) << file;
  struct Case {
    const char* asked;
    const char* found;  // relative to the folder
  } cases[] = {
      {"exact.txt", "exact.txt"},
      {"data\\NOTES.txt", "Data/Notes.TXT"},
      {"DATA/sub\\deep.TXT", "Data/Sub/Deep.txt"},
      {"data\\\\sub//DEEP.txt", "Data/Sub/Deep.txt"},  // doubled separators are one
      {"data\\sub\\..\\notes.txt", "Data/Sub/../Notes.TXT"},
      {"data\\.\\Notes.txt", "Data/./Notes.TXT"},
      {"DATA\\", "Data/"},
      // Two names differing by case: the one asked for exactly, else the first in byte order.
      {"data\\a.txt", "Data/a.txt"},
      {"data\\A.TXT", "Data/A.TXT"},
      {"data\\A.txt", "Data/A.TXT"},
      // From the first name that matches nothing, the rest stays as asked.
      {"data\\New.txt", "Data/New.txt"},
      {"data\\New\\Deep.TXT", "Data/New/Deep.TXT"},
      {"data\\notes.txt\\x", "Data/Notes.TXT/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(platform::FindFileName((dir + "/" + c.asked).c_str()), dir + "/" + c.found);
  }
  // Relative names are looked up from the working folder.
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  EXPECT_EQ(platform::FindFileName("data\\sub\\deep.txt"), "Data/Sub/Deep.txt");
  EXPECT_EQ(platform::FindFileName("missing\\x"), "missing/x");
  fs::current_path(before);
  EXPECT_EQ(platform::FindFileName(""), "");
  EXPECT_EQ(platform::FindFileName(nullptr), "");
}

TEST(FileHandles, AreRefusedWhereTheyAreNotOpenFiles) {
  const std::string dir = velvik_test::ScratchDir();
  const std::string name = dir + "\\Big.bin";
  // CREATE_NEW and TRUNCATE_EXISTING without write access, and an unknown disposition.
  SetLastError(0);
  EXPECT_EQ(CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, TRUNCATE_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, 9, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);

  HANDLE file = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // A position past 4 GiB, given in two halves, and the size there after one byte is written.
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(file, 16, &high, FILE_BEGIN), 16u);
  EXPECT_EQ(high, 1);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(file, "x", 1, &done, nullptr));
  DWORD sizeHigh = 0;
  EXPECT_EQ(GetFileSize(file, &sizeHigh), 17u);
  EXPECT_EQ(sizeHigh, 1u);
  OVERLAPPED overlapped{};
  char byte = 0;
  EXPECT_FALSE(ReadFile(file, &byte, 1, &done, &overlapped));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(CloseHandle(file));

  // A closed handle, and a handle of another kind, are no files.
  EXPECT_FALSE(ReadFile(file, &byte, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(CloseHandle(file));
  HGLOBAL memory = GlobalAlloc(GMEM_FIXED, 4);
  ASSERT_NE(memory, nullptr);
  EXPECT_FALSE(CloseHandle(memory));
  EXPECT_EQ(GetFileSize(memory, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(GlobalFree(memory), nullptr);
  EXPECT_TRUE(DeleteFileA((dir + "/BIG.BIN").c_str()));
  EXPECT_FALSE(fs::exists(dir + "/Big.bin"));
}

}  // namespace
