// A row of a controller's command text table, looked up by its key: the
// command's code, or -1 for a command no byte selects (the reads).
#pragma once

#include <cstddef>
#include <cstdint>

namespace models {

struct KeyedCommandText {
  int32_t key;
  const char* chinese_name;
  const char* english_name;  // the mnemonic, for the drivers that have one
  const char* english_description;
};

// The row of `key` in the table; null for -1 and for a key it lacks.
template <size_t kCount>
const KeyedCommandText* FindCommandText(const KeyedCommandText (&texts)[kCount], int32_t key) {
  if (key < 0) return nullptr;
  for (const KeyedCommandText& text : texts) {
    if (text.key == key) return &text;
  }
  return nullptr;
}

}  // namespace models
