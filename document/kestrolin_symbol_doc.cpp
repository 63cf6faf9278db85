#include "document/kestrolin_symbol_doc.h"

bool CKestrolinSymbolDoc::IsSymbolSheet() const { return true; }
