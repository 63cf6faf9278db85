// What `dsntool dump` lists under a placed component: its symbol and
// placing, its fields, its pin records and its pre-set data rows.
#pragma once

#include <string>
#include <vector>

class CDrawMethod;

std::vector<std::wstring> ListComponent(const CDrawMethod& component);
