// The object kinds a sheet element can hold, by element name: the sheet
// reader makes the object of each element it meets and lets it read itself.
#pragma once

#include <memory>
#include <string_view>

class CDrawingObject;
class CKestrolinDoc;

// Makes an object of one kind for `sheet`, in the state its reader starts
// from.
using SheetObjectFactory = std::unique_ptr<CDrawingObject> (*)(CKestrolinDoc& sheet);

// The factory of the element `element` (compared exactly), or null for an
// element that holds no object.
SheetObjectFactory FindSheetObjectFactory(std::wstring_view element);
