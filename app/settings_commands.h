// The settings commands of a design window (选项 › 页面..., 设计..., 颜色...,
// 仿真...): each runs its dialog modally on the view's active sheet, then
// does what its command does after the dialog.
#pragma once

class CKestrolinDoc;
class CKestrolinView;

namespace platform {
class IUserMessages;
}

bool IsSettingsDialog(int command);
// `messages` shows what the dialogs report.
void OpenSettingsDialog(int command, CKestrolinDoc& sheet, CKestrolinView& view,
                        platform::IUserMessages& messages);
