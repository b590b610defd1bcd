#pragma once

#include "platform/fixed/vector2.h"

// The 2D engine counts in metres, kilograms, seconds and radians; angles run anticlockwise.
namespace tamrik::physics2d {

using fixed::Fixed;
using fixed::Product;
using fixed::Vector2;
using namespace fixed::literals;

/// Stands where an id or an index refers to nothing.
constexpr int none = -1;

/// The overlap that contacts keep and the error that joints put up with, so that neither jitters.
constexpr Fixed slop = 0.005_fx;

/// The most that one pass of position correction moves anything.
constexpr Fixed maxCorrection = 0.2_fx;

}  // namespace tamrik::physics2d
