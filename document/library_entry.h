// A component chosen in a library (in the component finder): the library's
// name set of the component's symbol and the position of the chosen name in
// it. The sheet's placement operations take it.
#pragma once

class CLibraryStoreNameSet;

struct LibraryEntry {
  CLibraryStoreNameSet* set = nullptr;
  int index = 0;
};
