// The open symbol libraries as the application object uses them: opened at
// start-up from "Libraries", called at idle time and freed at exit
// (FreeOpenLibraries, library/open_libraries.h).
#pragma once

#include <string>
#include <vector>

#include "library/open_libraries.h"

// The entries of "Libraries" (paths without extension) whose ".lib" file
// exists, in list order; the others are skipped without a message.
std::vector<std::wstring> StartupLibraryEntries();

// Opens the library at `path` (without extension) and appends it to the open
// libraries, also when opening fails (the library then stays empty).
void OpenStartupLibrary(const std::wstring& path, ILibraryHost& host);
// The idle operation of every open library, in list order.
void IdleOpenLibraries();
