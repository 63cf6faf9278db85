// The hexadecimal formats in which the serial masters print a word of N
// bits; each master builds its formats once, when it reads N.
#pragma once

#include <string>

namespace models {

// "%0<w>llXH" with w = N / 4 rounded up (2 to 16 digits, for a 64-bit
// argument), or "%llXH" without a width when N is 1 to 4.
std::string WidthHexFormat(int bits);

// "%0<w>XH" (a 32-bit argument) by classes of four bits: 5 to 8 bits two
// digits, 9 to 12 three ... 29 to 32 eight; `other` for any other count.
std::string LengthHexFormat(int bits, const char* other);

}  // namespace models
