// The main frame's toolbars as data, and the prompt strings of their
// commands: the status-bar prompt and the tool tip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A separator in a toolbar's button list.
inline constexpr int kToolbarSeparator = 0;

struct ToolbarDef {
  int resource = 0;
  std::wstring title;
  // Command ids in order; kToolbarSeparator for a separator.
  std::vector<int> buttons;
};

// The standard toolbar (the high-colour form), which carries the customise
// button after its commands.
inline constexpr int kStandardToolbarResource = 129;

// In the order the main frame creates them: simulation, drawing, standard
// (the high-colour form, resource 129).
const std::vector<ToolbarDef>& MainFrameToolbars();

// The command's prompt string: "status prompt\ntool tip", or one text that
// serves as both; empty when the command has none.
std::wstring_view CommandPrompt(int id);
// The part of the prompt shown in the status bar.
std::wstring StatusPrompt(int id);
// The part of the prompt shown as the tool tip.
std::wstring ToolTipText(int id);
