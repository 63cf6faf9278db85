// The settings written on the program's first run (recognised by a missing
// "PageSize"): the page size, the frame not maximised, and the symbol
// libraries found in the program's library folder.
#pragma once

#include <string>
#include <string_view>

// Writes "PageSize" = "1485,1050" (297 mm by 210 mm), "Maximize" = 0, and
// "Libraries" = FirstRunLibraryList(library_folder) unless that is empty.
void WriteFirstRunDefaults(std::wstring_view library_folder);

// Every file (not folder) of `library_folder` whose name ends in ".lib", in
// the order the file system lists them, as the folder followed by the name
// without ".lib", separated by commas. Names holding a comma, which the list
// cannot carry, are left out.
std::wstring FirstRunLibraryList(std::wstring_view library_folder);
