// StepperDriveA: the stepper motor on four coils "A" to "D".
#pragma once

#include "models/common/stepper_drive.h"

class CStepperDriveA final : public CStepperDrive<4> {};
