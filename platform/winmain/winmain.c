// The entry of programs written for Windows (Velvik::windows): main calls the program's
// WinMain as the Windows toolchains' start-up code does for a -mwindows program, with the
// program's module, no previous instance, the command line after the program's name and
// SW_SHOWNORMAL, and returns what WinMain returns. A program with a main of its own keeps
// it: the linker takes this file from its archive only when main is missing.
#include <stdlib.h>
#include <string.h>

#include "platform/windows/windows.h"

// Writes `arg` at `out` as Windows' command-line parsers read it back, and returns the end:
// as it is unless it is empty or holds a space or a tab, then in double quotes; a double
// quote escaped with a backslash, and the backslashes before it (or before the closing
// quote) doubled. At most 2 * strlen(arg) + 2 characters.
static char *Quote(char *out, const char *arg) {
  const int wrap = arg[0] == '\0' || strpbrk(arg, " \t") != NULL;
  size_t backslashes = 0;
  if (wrap) *out++ = '"';
  for (const char *p = arg; *p; ++p) {
    if (*p == '"')
      for (size_t i = 0; i <= backslashes; ++i) *out++ = '\\';
    backslashes = *p == '\\' ? backslashes + 1 : 0;
    *out++ = *p;
  }
  if (wrap) {
    for (size_t i = 0; i < backslashes; ++i) *out++ = '\\';
    *out++ = '"';
  }
  return out;
}

// The command line, kept here so that it stays reachable however the program ends.
static char *command_line;

int main(int argc, char **argv) {
  size_t size = 1;
  for (int i = 1; i < argc; ++i) size += 2 * strlen(argv[i]) + 3;
  command_line = (char *)malloc(size);
  if (!command_line) return 1;
  char *end = command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) *end++ = ' ';
    end = Quote(end, argv[i]);
  }
  *end = '\0';
  const int result = WinMain(GetModuleHandleA(NULL), NULL, command_line, SW_SHOWNORMAL);
  free(command_line);
  command_line = NULL;
  return result;
}
