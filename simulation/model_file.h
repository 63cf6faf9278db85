// Where a component's model library is: its model file name, as a design or
// library stores it ("Name.dll"), resolved inside the program's model folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// `folder`/Name.so for a plain file name "Name.dll", "Name.so" or "Name"
// (the extension compared ignoring case). Nothing for a name that could
// reach outside the model folder or names no file: empty, ".", "..", or
// holding '/', '\\' or a NUL.
std::optional<std::filesystem::path> ResolveModelFile(const std::filesystem::path& folder,
                                                      const std::wstring& name);
