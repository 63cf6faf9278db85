// Per object type code, the table index a new object of that type starts
// with: each sheet keeps one map for fonts, one for line styles and one for
// fills.
#pragma once

#include <cstdint>
#include <map>

class TypeDefaultMap {
 public:
  // A type without an entry gets index 0 (the table's default entry).
  uint16_t& operator[](int32_t typeCode) { return indices[typeCode]; }

 private:
  std::map<int32_t, uint16_t> indices;
};
