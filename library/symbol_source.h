// The symbol source: the readable form in which a component of the bundled
// library is kept beside its model library (models/<Kind>/<Name>/symbol.xml)
// and which libtool turns into library entries. It is XML in the words of
// the design files:
//
//   <SYMBOLS>
//     <COMPONENT name='LAMP' ref='L?' description='Lamp' model='LAMP.dll'
//                param='' value=''>
//       <ATTRIBUTE name='LitColour' type='颜色' value='0x0000FF'
//                  extra='' description='Fill of the lit lamp'/>
//       <PRESET>
//         <RECORD type='数据' typeex='' value='1: lit'/>
//         <EXAMPLE type='数据' value='0x01' pins='IN'>the lamp lights</EXAMPLE>
//       </PRESET>
//       <KestrolinSheets>
//         <Kestrolin> part 0: the body and the pins </Kestrolin>
//         <Kestrolin> part 1: graphic group 1 </Kestrolin>
//       </KestrolinSheets>
//     </COMPONENT>
//   </SYMBOLS>
//
// name is required, the other COMPONENT attributes may be left out (empty).
// The n-th ATTRIBUTE (n from 0) is the model's property 100 + n; its type is
// one of AttributeTypeNames. The drawing is the stored form of a symbol: one
// Kestrolin sheet element per part, with the elements of the design files
// (RECTANGLE, ELLIPSE, LINE, POLYGON, TEXT, PIN, ...; coordinates in
// millimetres, attributes left out take their defaults). PRESET, which a
// component whose model takes pre-set data has, says what the records hold
// and gives examples, for the reference manual (tools/docgen); a library
// keeps none of it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class CKestrolinMultiSymbolDoc;
class CLibraryStore;
class CStream;

// A source that is well-formed XML but not a symbol source. The text is
// UTF-8 and names the component.
class SymbolSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every COMPONENT of the source, in order, as a symbol document of
// `library` that StoreToLibrary adds as a new symbol. Raises
// SymbolSourceError, or CXMLException for XML it cannot parse.
std::vector<std::unique_ptr<CKestrolinMultiSymbolDoc>> ReadSymbolSource(CStream& source,
                                                                        CLibraryStore* library);
