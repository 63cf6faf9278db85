// A sheet drawn into a PNG the size of its page, as the view paints it.
#pragma once

#include <cstdint>
#include <string>

class CKestrolinDoc;

// Draws every object of `sheet` in `runState` (Stopped 1: no model frames),
// then the page frame, into a PNG of the page's size times `zoom`. False,
// with `problem` telling why, when the file cannot be written (a file there
// was then stays as it was).
bool WriteSheetPng(CKestrolinDoc& sheet, const std::string& png, double zoom, int32_t runState,
                   std::string& problem);
