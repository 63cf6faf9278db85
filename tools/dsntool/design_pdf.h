// The pages the program prints of a design, written into a PDF instead of
// going to a printer: every sheet, tile by tile, on pages of the given
// size, painted as for a printer (at kPrintDotsPerInch).
#pragma once

#include <cstdint>
#include <string>

class CKestrolinMultiDoc;

// False, with `problem` telling why, when the file cannot be written (a
// file there was then stays as it was).
bool WriteDesignPdf(CKestrolinMultiDoc& design, int32_t pageWidthMm, int32_t pageHeightMm,
                    const std::string& pdf, std::string& problem);
