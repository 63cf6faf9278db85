// StepperDriveB: the stepper motor on three coils "A" to "C".
#pragma once

#include "models/common/stepper_drive.h"

class CStepperDriveB final : public CStepperDrive<3> {};
