#include "document/kestrolin_symbol_doc.h"

CKestrolinSymbolDoc::CKestrolinSymbolDoc(ISheetOwner* sheetOwner) : CKestrolinDoc(sheetOwner) {}

bool CKestrolinSymbolDoc::IsSymbolSheet() const { return true; }
