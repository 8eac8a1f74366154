// jpeglib.h included before the framework: its TRUE and FALSE and the layer's are the same macros.
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include "velvik/velvik.h"

BOOL Both() { return TRUE != FALSE; }
