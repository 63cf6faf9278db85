// The application-wide list of open symbol libraries as the application
// object uses it: filled at start-up from "Libraries", called at idle time,
// freed at exit. The library subsystem keeps the libraries themselves; it
// provides the three operations below.
#pragma once

#include <string>
#include <vector>

// The entries of "Libraries" (paths without extension) whose ".lib" file
// exists, in list order; the others are skipped without a message.
std::vector<std::wstring> StartupLibraryEntries();

// Opens the library at `path` (without extension) and appends it to the open
// libraries, also when opening fails (the library then stays empty).
void OpenStartupLibrary(const std::wstring& path);
// The idle operation of every open library, in list order.
void IdleOpenLibraries();
// Deletes every open library in list order and empties the list.
void FreeOpenLibraries();
