// The nets of a design as lines of text: one line per net, by its final
// number, with its name, then one indented line per member.
#pragma once

#include <string>
#include <vector>

class CNetList;

std::vector<std::wstring> ListNets(const CNetList& nets);
