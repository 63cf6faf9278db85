#include "schematic/shifted_origin.h"

#include "schematic/context.h"
#include "schematic/orientation.h"

ShiftedOrigin::ShiftedOrigin(CContext& context, Point offset)
    : context_(context), previous_{context.transform.originX, context.transform.originY} {
  const ViewTransform& transform = context.transform;
  const Point turned = ApplyOrientation(transform.orientation, offset);
  context.SetOrigin({previous_.x - turned.x * transform.scaleX,
                     previous_.y - turned.y * transform.scaleY});
}

ShiftedOrigin::~ShiftedOrigin() { context_.SetOrigin(previous_); }
