// headers_check.c compiled as C++.
#include "headers_check.c"
