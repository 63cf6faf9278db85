/*
 * Lists the type names by PropAtt value, so reordering entries mislabels types.
 */
#include "library/attribute_type_names.h"

const std::array<const wchar_t*, 7> AttributeTypeNames = {
    L"文本", L"整数", L"布尔", L"颜色", L"文件", L"列表", L"字体",
};
