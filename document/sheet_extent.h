// How far a sheet read from a file may reach: a page no larger than the
// page dialog sets one, and objects placed within a span around it that
// drawing and printing map to device pixels without leaving their integers.
// A file beyond that is refused when it is opened instead of being drawn.
#pragma once

#include <cstdint>
#include <string>

class CKestrolinDoc;

// 2500 mm, the longest side the page dialog gives a page.
inline constexpr int32_t kLargestPageSide = 12500;
// 200 m each way from the page's corner, in internal units.
inline constexpr double kLargestCoordinate = 1000000;

// Why `sheet` reaches beyond those bounds, as the message that refuses it
// says it (the value as the file holds it); empty when it does not.
std::wstring SheetExtentProblem(const CKestrolinDoc& sheet);
