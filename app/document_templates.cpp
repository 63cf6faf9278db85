#include "app/document_templates.h"

// The design document is not part of this build: no template opens a file,
// and "new" and "open" create no design window.
void RegisterDocumentTemplates(wxDocManager&) {}
