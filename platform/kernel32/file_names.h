// Files named as Windows programs name them, on a file system that tells case apart and
// separates names with `/` only.
#pragma once

#include <string>

namespace platform {

// The file `name` stands for: `\` read as `/`, and each name that no entry has exactly
// matched against its folder's entries whatever their (ASCII) case, the first of them in
// byte order where two differ only by case. The first name that matches nothing, and all
// after it, stay as given, so a file to be made gets the case it was asked with. Windows'
// drive letters and UNC names are not mapped.
std::string FindFileName(const char* name);

}  // namespace platform
