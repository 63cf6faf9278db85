// Applies a visual look to the main frame's docking manager and to the tabs
// of its design windows: the colours of pane captions, sashes and
// background, the caption gradient, the tab drawing and the docking hints.
#pragma once

#include "app/application_looks.h"

class wxAuiManager;
class wxAuiNotebook;

// `office_style` is the Office 2007 style to use for a look of that family.
void ApplyLookArt(const LookDef& look, Office2007Style office_style, wxAuiManager& manager,
                  wxAuiNotebook& design_tabs);
