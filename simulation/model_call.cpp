/*
 * Turns the outcome of a model call into text for a status line. The text of a caught exception
 * comes from CurrentExceptionText, and the two line builders join the component's reference and
 * the operation's name with that text or with the seconds waited.
 */
#include "simulation/model_call.h"

#include <exception>

#include "platform/format.h"
#include "platform/text_convert.h"

namespace {

// A model's message may be long or in any encoding; a status line shows the
// start of it.
constexpr size_t kLongestExceptionText = 200;

}  // namespace

const wchar_t* ModelOperationName(ModelOperation operation) {
  switch (operation) {
    case ModelOperation::CreatedSimModel:
      return L"CreatedSimModel";
    case ModelOperation::Initialize:
      return L"Initialize";
    case ModelOperation::GetInterval:
      return L"GetInterval";
    case ModelOperation::Setup:
      return L"Setup";
    case ModelOperation::StepProcess:
      return L"StepProcess";
    case ModelOperation::IntervalProcess:
      return L"IntervalProcess";
    case ModelOperation::Refresh:
      return L"Refresh";
    case ModelOperation::OnInput:
      return L"OnInput";
    case ModelOperation::GetComponent:
      return L"GetComponent";
    case ModelOperation::DeletedSimModel:
      return L"DeletedSimModel";
  }
  // Reached only by a value outside the enumerators, since each of them has its case.
  return L"?";
}

// Throws the current exception again to learn its type, so with none being handled the program
// would terminate. The inner handlers sort the types; the outer one catches a failure while the
// text is built, which would otherwise break noexcept, and gives an empty text.
std::wstring CurrentExceptionText() noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& error) {
      std::wstring text = platform::Utf8ToWideLenient(error.what());
      // The limit counts wide characters after the conversion, not UTF-8 bytes.
      if (text.size() > kLongestExceptionText) text.resize(kLongestExceptionText);
      return text;
    } catch (...) {
      return L"不是 std::exception 的异常";
    }
  } catch (...) {
    // Out of memory while the text was made.
    return {};
  }
}

std::wstring ModelThrewLine(const std::wstring& reference, ModelOperation operation,
                            const std::wstring& what) {
  return platform::FormatW(L"【%s】仿真模型抛出异常(%s: %s)", reference.c_str(),
                           ModelOperationName(operation), what.c_str());
}

std::wstring ModelHangsLine(const std::wstring& reference, ModelOperation operation,
                            int32_t seconds) {
  return platform::FormatW(L"【%s】仿真模型没有返回(%s，已等待 %d 秒)", reference.c_str(),
                           ModelOperationName(operation), seconds);
}
