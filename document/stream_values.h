// Little-endian integers of the older binary streams. A read that meets the
// end of the stream keeps the bytes it got and takes the missing ones as 0;
// each reader answers how many bytes it got, so callers can stop there.
#pragma once

#include <cstdint>

#include "schematic/geometry.h"

class CStream;

int ReadStreamUInt16(CStream& stream, uint16_t& value);
int ReadStreamInt32(CStream& stream, int32_t& value);
int ReadStreamUInt32(CStream& stream, uint32_t& value);
// Two int32, x then y; answers the bytes got of y.
int ReadStreamPoint(CStream& stream, Point& point);
