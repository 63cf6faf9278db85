// Calls into model libraries. Whatever a model throws stays at the call: the
// host catches every exception, a std::exception or any other, so that a
// faulty model cannot end the program; the 状态 tab then names the component
// whose model raised it and the operation it was in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The model operations and exports the host calls, as the 状态 lines name
// them.
enum class ModelOperation : uint8_t {
  CreatedSimModel,
  Initialize,
  GetInterval,
  Setup,
  StepProcess,
  IntervalProcess,
  Refresh,
  OnInput,
  GetComponent,
  DeletedSimModel,
};

const wchar_t* ModelOperationName(ModelOperation operation);

// Inside a handler: the text of the exception being handled, for a status
// line: what() of a std::exception (read as UTF-8, cut at 200 characters),
// else a word saying it was some other type.
std::wstring CurrentExceptionText() noexcept;

// Calls `call`. Nothing when it returned; the text of what it threw when an
// exception left it (see CurrentExceptionText).
template <typename Call>
std::optional<std::wstring> CallModel(Call&& call) noexcept {
  try {
    call();
    return std::nullopt;
  } catch (...) {
    return CurrentExceptionText();
  }
}

// "【U1】仿真模型抛出异常(StepProcess: boom)".
std::wstring ModelThrewLine(const std::wstring& reference, ModelOperation operation,
                            const std::wstring& what);
// "【U1】仿真模型没有返回(StepProcess，已等待 3 秒)".
std::wstring ModelHangsLine(const std::wstring& reference, ModelOperation operation,
                            int32_t seconds);
