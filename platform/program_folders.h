// The folders of the installed program: the folder that holds the running
// program file and the folders beside it (library, model, font, doc).
//
// Every folder is returned with a trailing '/'. When the program file's name
// cannot be read, every result is empty: no folder is made up, so nothing is
// looked for at the file system's root instead.
#pragma once

#include <string>
#include <string_view>

std::wstring GetProgramFolder();
// The program folder with `name` appended as a path element.
std::wstring GetProgramSubfolder(std::wstring_view name);
std::wstring GetLibraryFolder();
std::wstring GetModelFolder();

namespace platform {

// The folder part of a program file's path, up to and including its last
// '/'; empty when the path has none.
std::wstring ProgramFolderOf(std::wstring_view program_file);
// `folder` with `name` and a '/' appended; empty when `folder` is empty.
std::wstring SubfolderOf(std::wstring_view folder, std::wstring_view name);

}  // namespace platform
