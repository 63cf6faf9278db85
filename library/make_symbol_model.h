// The rules of the extra-graphic dialog, without its window: the selected
// objects of a design sheet become graphic n (part n, n from 1) of a library
// component, which its model draws as graphic group n. The library, the
// component and the graphic index are chosen; the preview shows the
// component's part of that index.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CKestrolinDoc;
class CLibraryStore;
struct LibraryNameRecord;

namespace platform {
class IUserMessages;
}

class CMakeSymbolModel {
 public:
  // The highest graphic index: the part count (index + 1) is one byte.
  static constexpr int kMaxGraphicIndex = 254;
  static constexpr wchar_t kIndexHelp[] =
      L"仿真模型通过索引值调用相应的图形以显示（0代表元件本身，从1开始的整数表示创建的图形），"
      L"如果当前元件本身已经保存索引对应的图形，其形态将展现于右侧预览窗口。注意：图形尺寸以元件"
      L"尺寸为参考，图形尺寸过小将可能导致肉眼难以觉察，但其本身仍然存在";

  // `presetLibrary`: the path of the library chosen last time, or empty;
  // it is only looked for among the open libraries. `sourceSheet` holds the
  // selected objects. `messages` asks before a graphic is replaced.
  CMakeSymbolModel(const std::wstring& presetLibrary, CKestrolinDoc* sourceSheet,
                   platform::IUserMessages& messages);

  // Option texts "NN - file name".
  const std::vector<std::wstring>& LibraryOptions() const { return libraryOptions_; }
  const std::wstring& Library() const { return library_; }
  void SetLibrary(std::wstring option);
  // Option texts "[n] name - description", highest SymbolID first.
  const std::vector<std::wstring>& ComponentOptions() const { return componentOptions_; }
  const std::wstring& Component() const { return component_; }
  void SetComponent(std::wstring option);
  int GraphicIndex() const { return graphicIndex_; }
  // A negative value changes nothing.
  void SetGraphicIndex(int index);

  // The library path, or why OK was refused.
  const std::wstring& Status() const { return status_; }
  // The record whose part the preview shows and that part; -1 when the
  // component has no such part yet (only the empty box is drawn).
  LibraryNameRecord* PreviewRecord() const { return previewRecord_; }
  int PreviewPart() const;

  // Stores the selected objects as the chosen component's graphic, after
  // asking when the component has a drawing at that index. False, with the
  // reason in the status line, when nothing was stored.
  bool Ok();
  CLibraryStore* ChosenLibrary() const { return chosenLibrary_; }
  // The component's option text once a graphic was stored.
  const std::wstring& ComponentText() const { return componentText_; }

 private:
  void OnLibraryChanged();
  void FillComponentOptions();
  bool Validate();

  CKestrolinDoc* sourceSheet_;
  platform::IUserMessages& messages_;
  std::vector<std::wstring> libraryOptions_;
  std::map<std::wstring, std::wstring> libraryPaths_;
  std::wstring library_;
  std::vector<std::wstring> componentOptions_;
  std::map<std::wstring, LibraryNameRecord*> componentRecords_;
  std::map<std::wstring, int32_t> componentIds_;
  std::wstring component_;
  CLibraryStore* chosenLibrary_ = nullptr;
  int32_t chosenComponent_ = -1;
  LibraryNameRecord* previewRecord_ = nullptr;
  int graphicIndex_ = 0;
  std::wstring status_;
  std::wstring componentText_;
};
