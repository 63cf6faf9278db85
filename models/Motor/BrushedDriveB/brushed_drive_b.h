// BrushedDriveB: the DC motor with an enable pin "EN" and a direction pin "DR".
#pragma once

#include "models/common/brushed_drive.h"

class CBrushedDriveB final : public CBrushedDrive<BrushedPins::kEnableAndDirection> {};
