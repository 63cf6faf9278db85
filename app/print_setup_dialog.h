// 打印设置: the toolkit's page set-up dialog, titled as the 文件 menu's
// command that opens it.
#pragma once

class wxPageSetupDialogData;
class wxWindow;

// Shows the dialog over `parent`; on OK `data` takes the chosen printer,
// paper and orientation. True on OK.
bool ShowPrintSetup(wxWindow* parent, wxPageSetupDialogData& data);
