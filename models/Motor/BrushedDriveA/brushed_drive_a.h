// BrushedDriveA: the DC motor on one pin "1", its direction from property 103.
#pragma once

#include "models/common/brushed_drive.h"

class CBrushedDriveA final : public CBrushedDrive<BrushedPins::kOnePin> {};
