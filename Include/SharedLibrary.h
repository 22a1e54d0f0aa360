// Libraries opened by name while the program runs. The one place that knows how this system
// opens them; the rest of the code sees opaque handles.
#pragma once

// The library if the process has it loaded already (preloaded or opened by another), else null.
void* loadedLibrary(const char* name);
// True when the system can load the library (it is loaded to find out).
bool libraryLoads(const char* name);
// Starts this program again, with the same arguments, with the library loaded ahead of every
// other, as a tool that injects it would. Returns only when that fails, or when this run is such a
// restart already.
void restartWithLibraryFirst(const char* name);
// Once the library is in: a restart's request to load it first is not passed on to the programs
// this one starts.
void forgetLibraryFirst(const char* name);
// The address of symbol in library, null when it has none.
void* librarySymbol(void* library, const char* symbol);
