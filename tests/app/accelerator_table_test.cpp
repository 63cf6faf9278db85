/*
 * Compares the whole main accelerator table with a fixed list of key texts and command numbers. A
 * shortcut that is added, removed or given another command has to be changed in this list too.
 */
#include "app/accelerator_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(AcceleratorTable, EveryShortcutGivesItsCommand) {
  const std::map<std::wstring, int> expected = {
      {L"Ctrl+N", 57600},       {L"Ctrl+O", 57601},        {L"Ctrl+S", 57603},
      {L"Ctrl+P", 57607},       {L"Ctrl+Insert", 57634},   {L"Shift+Delete", 57635},
      {L"Shift+Insert", 57637}, {L"Alt+Backspace", 57643}, {L"F6", 57680},
      {L"Shift+F6", 57681},     {L"Ctrl+Enter", 32783},    {L"Ctrl+Left", 32782},
      {L"Ctrl+Up", 32785},      {L"Ctrl+Right", 32784},    {L"Ctrl+X", 32836},
      {L"Ctrl+C", 32837},       {L"Ctrl+V", 32838},        {L"Delete", 32825},
      {L"Ctrl+A", 32841},       {L"Ctrl+Z", 32843},        {L"Ctrl+Y", 32844},
      {L"Ctrl+Q", 32876},       {L"Ctrl+W", 32877},        {L"Ctrl+L", 32878},
      {L"Ctrl+R", 32879},       {L"Ctrl+M", 32880},        {L"Ctrl+T", 32920},
      {L"Ctrl+B", 32921},       {L"Ctrl+D", 32990},        {L"Ctrl+G", 32991},
      {L"Ctrl+1", 32992},       {L"Ctrl+2", 32993},        {L"Ctrl+3", 32994},
      {L"Ctrl+4", 32995},
  };
  std::map<std::wstring, int> table;
  // A map would silently keep the first of two equal key texts, so the result of emplace is
  // checked to report a shortcut listed twice.
  for (const AcceleratorDef& accelerator : MainAccelerators())
    EXPECT_TRUE(table.emplace(accelerator.keys, accelerator.command).second) << "twice";
  // Comparing whole maps also fails on a shortcut the list does not expect.
  EXPECT_EQ(table, expected);
}

}  // namespace
