#pragma once

#include "platform/canvas/element.h"

namespace tamrik::canvas {

/// Nothing on or below its object is seen or touched outside the object's rectangle. A turned mask
/// clips to the upright rectangle around it.
class RectMask final : public Element {};

}  // namespace tamrik::canvas
