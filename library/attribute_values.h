// What a library attribute may hold as its value, by its type, so that a
// placed component reads back what was entered: 整数 a 32-bit decimal
// integer, 布尔 stored as "1" or "0" (as the bundled libraries and the
// property window store it), 颜色 a hexadecimal colour up to 0xFFFFFF, 列表 one
// of the choices its extra text gives (when it gives any). Text, file and
// font attributes take any text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct AttributeValue {
  // What is stored: the value without the white space around it, a boolean
  // as "1" or "0".
  std::optional<std::wstring> stored;
  // When refused, what the value must be, to follow "不是" in a message
  // ("整数", "可选项 A、B、C 之一" ...).
  std::wstring expected;
};

// The value `text` entered for an attribute of type `propAtt` (an index of
// AttributeTypeNames) whose extra text is `extra`.
AttributeValue CheckAttributeValue(int32_t propAtt, std::wstring_view text,
                                   std::wstring_view extra);
