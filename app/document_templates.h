// The document templates of the program: which document, frame and view
// classes open a design file.
#pragma once

class wxDocManager;

void RegisterDocumentTemplates(wxDocManager& manager);
