// The document template of the program: a design file (".dsn") opens as a
// design document in a design window (CChildFrame) showing a schematic
// view.
#pragma once

class wxDocManager;

void RegisterDocumentTemplates(wxDocManager& manager);
