// Runs a file operation the way the framework runs one: an XML or file
// error raised inside it is shown through the document's error report
// instead of leaving the operation.
#pragma once

#include <string>

#include "document/archive_exception.h"
#include "document/sheet_owner.h"
#include "document/xml_exception.h"
#include "platform/text_convert.h"

// Answers false when `action` raised an error, which `owner` (when not
// null) has reported.
template <typename Action>
bool ReportFrameworkErrors(ISheetOwner* owner, Action&& action) {
  std::wstring message;
  try {
    action();
    return true;
  } catch (const CXMLException& error) {
    message = platform::Utf8ToWideLenient(error.what());
  } catch (const CArchiveException& error) {
    message = platform::Utf8ToWideLenient(error.what());
  }
  if (owner != nullptr) owner->ReportError(message);
  return false;
}
