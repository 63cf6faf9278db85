// The commands of dsntool, each over one design file opened as the editor
// opens it. Errors go to standard error; each command answers the exit
// status.
#pragma once

#include <string>

// Reads `in` and writes it to `out` the way the editor saves. A design that
// did not open as it is on disk is not written.
int RoundTrip(const std::wstring& in, const std::wstring& out);
// Lists the sheets of `in` with their settings, resource tables and
// objects on standard output.
int Dump(const std::wstring& in);
// Builds the nets of `in` and lists them on standard output.
int Nets(const std::wstring& in);
// Draws sheet `sheetNumber` (counted from 1) of `in`, page frame included,
// into a PNG of the page's size times `zoom`.
int Render(const std::wstring& in, int sheetNumber, const std::string& png, double zoom);
// Prints every sheet of `in` as the program prints it, on pages of
// `pageWidthMm` x `pageHeightMm` (0 x 0: the paper of the design's page that
// the program's printing starts from, DesignPaper), into the PDF `pdf`.
int Print(const std::wstring& in, const std::string& pdf, int pageWidthMm, int pageHeightMm);
