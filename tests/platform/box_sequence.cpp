// Asks COUNT questions one after another, each in a message box of its own titled "Box I":
// OK boxes at even I, Yes/No boxes at odd I; prints each answer as "box I: ANSWER".
#include <cstdio>
#include <cstdlib>

#include "platform/win32.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 20;
  for (int i = 0; i < count; ++i) {
    char caption[32];
    std::snprintf(caption, sizeof caption, "Box %d", i);
    const int answer = MessageBoxA(0, "Next?", caption, i % 2 ? MB_YESNO : MB_OK);
    std::printf("box %d: %d\n", i, answer);
    std::fflush(stdout);
  }
  return 0;
}
