// The application-wide list of open symbol libraries, the operations the
// dialogs and the finder use on it, and its settings value "Libraries".
//
// "Libraries" holds the paths (without ".lib") in list order, separated by
// ",". A path is written with each "%" as "%25" and each "," as "%2C", and
// read back with exactly these two sequences decoded (either case of C), so
// a path holding a comma survives the round trip while a list written
// without the encoding reads as before.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/library_sqlite.h"

class IListControl;

// The open libraries in the order they were appended; the list owns them.
using OpenLibraryList = std::list<std::unique_ptr<CLibrarySQLite>>;
extern OpenLibraryList OpenLibraries;

// Removes the library from the list and deletes it; null does nothing.
void RemoveOpenLibrary(CLibrarySQLite* library);
// The first listed library whose path equals `path` (case counts), or null.
CLibrarySQLite* FindOpenLibrary(std::wstring_view path);
// The listed libraries, not owned by the copy.
std::vector<CLibrarySQLite*> CopyOpenLibraries();
// The finder's search over every library: the combo gets "所有库" (selected)
// and "NN - file name" per library, `display` maps those texts to the paths,
// and the list gets every library's matches in list order.
void FillFinderLibraryCombo(IListControl& combo, IListControl& list, std::wstring_view text,
                            std::map<std::wstring, std::wstring>& display, int onlyWithModel);
// Both combos get every library's path with its number; the list is emptied.
void FillLibraryCombos(IListControl& comboA, IListControl& comboB, IListControl& list);
// "NN - file name": the library's number (from 00) and the part of its path
// after the last folder separator (the whole path without one), as the
// finder and the library dialogs offer a library.
std::wstring LibraryOptionText(int number, std::wstring_view path);
// Writes "Libraries" from the list.
void SaveOpenLibraries();
// The library paths that "Libraries" names, in order.
std::vector<std::wstring> LoadOpenLibraryPaths();
// Deletes every listed library in list order and empties the list.
void FreeOpenLibraries();
