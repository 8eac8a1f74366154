// jpeglib.h included after the framework: its TRUE and FALSE and the layer's are the same macros.
#include "velvik/velvik.h"
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

BOOL Both() { return TRUE != FALSE; }
