// Lays help blocks out on A4 pages of a PDF file with Pango over Cairo's PDF
// surface: the title, headings, paragraphs, list items, fixed-width lines
// and tables with ruled cells, a page number at the foot of each page.
#pragma once

#include <string>
#include <vector>

#include "tools/docgen/help_text.h"

// Writes `blocks` to the PDF file `path`, titled `title`; false when the
// file cannot be written.
bool RenderHelpPdf(const std::vector<HelpBlock>& blocks, const std::string& title,
                   const std::string& path);
