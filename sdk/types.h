// Scalar types of the model plug-in contract.
//
// Sizes are fixed (little-endian, natural alignment, 64-bit pointers). Wide
// text is the platform's wchar_t, in the program and in every model alike.
#pragma once

#include <cstdint>

typedef int32_t INT;
typedef int32_t BOOL;  // 0 false, anything else true; the host returns 1
typedef uint8_t BYTE;
typedef int64_t INT64;
typedef uint64_t UINT64;
typedef uint32_t COLORREF;  // 0x00BBGGRR

typedef const wchar_t* LPCWSTR;
typedef wchar_t* LPWSTR;
// 8-bit texts in the host's ANSI code page, which is GBK.
typedef const char* LPCSTR;
typedef char* LPSTR;

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

static_assert(sizeof(INT) == 4 && sizeof(BOOL) == 4 && sizeof(BYTE) == 1);
static_assert(sizeof(INT64) == 8 && sizeof(UINT64) == 8 && sizeof(COLORREF) == 4);
static_assert(sizeof(LPCWSTR) == 8 && sizeof(LPCSTR) == 8, "the contract is 64-bit");
static_assert(sizeof(double) == 8);
