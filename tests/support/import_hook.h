// Windows: replaces, in this executable's import table, a system library's entry point, so
// that every call the framework's (statically linked) code makes to it reaches the
// replacement. Lets a test see or stand in for a call as the layer's own test hooks do.
#pragma once

namespace velvik_test {

// Points the import of `function` from `dll` (e.g. "opengl32.dll") at `replacement`;
// returns the entry point it held before, null when the executable does not import it.
void* ReplaceImport(const char* dll, const char* function, void* replacement);

}  // namespace velvik_test
