/*
 * Holds one constant set of messages per language and hands out references to them, which stay
 * valid for the whole run.
 */
#include "models/common/parallel_master_texts.h"

namespace models {

namespace {

// Values are matched to fields by position, so both languages must keep the same order and the
// same format arguments.
constexpr WriteMasterTexts kChineseWrite = {
    "数据正在读取...",    "%s:%02XH",       "数据已读取",    "忙标记已确认完毕",
    "忙标记确认检查失败", "写入数据:%02XH", "写入指令:%02XH"};
constexpr WriteMasterTexts kEnglishWrite = {
    "DATA READING...",     "%s:%02XH",         "DATA READ",      "BUSY FLAG CHECKED",
    "BUSY FLAG UNCHECKED", "WRITE DATA:%02XH", "WRITE CMD:%02XH"};

constexpr ReadWriteTexts kChineseReadWrite = {"【%s】%02XH", "已经读取的数据", "读取", "写入",
                                              "【%s%s】%02XH"};
// The English message needs a space between direction and target word; the Chinese one joins them
// directly.
constexpr ReadWriteTexts kEnglishReadWrite = {"【%s】%02XH", "DATA READ", "READING", "WRITE",
                                              "【%s %s】%02XH"};

}  // namespace

const WriteMasterTexts& WriteTexts(bool chinese) { return chinese ? kChineseWrite : kEnglishWrite; }

const ReadWriteTexts& ReadWriteTextsIn(bool chinese) {
  return chinese ? kChineseReadWrite : kEnglishReadWrite;
}

}  // namespace models
