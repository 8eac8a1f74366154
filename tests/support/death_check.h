// A check for the body of a death test, which runs in a process of its own: a failed check
// names itself on standard error and ends that process with exit code 3.
#pragma once

#include <cstdio>
#include <cstdlib>

#define CHECK_OR_EXIT(cond)                                                    \
  do {                                                                         \
    if (!(cond)) {                                                             \
      std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #cond); \
      std::exit(3);                                                            \
    }                                                                          \
  } while (0)
