#pragma once

#include "platform/fixed/fixed.h"

namespace tamrik::fixed {

// Angles are in radians. Results are within a few units of the last place, whatever the argument.

constexpr Fixed pi = 3.14159265358979_fx;
constexpr Fixed halfPi = 1.57079632679490_fx;
constexpr Fixed twoPi = 6.28318530717959_fx;

constexpr Fixed ToRadians(Fixed degrees) { return degrees * pi / 180; }
constexpr Fixed ToDegrees(Fixed radians) { return radians * 57.2957795130823_fx; }

Fixed Sin(Fixed angle);
Fixed Cos(Fixed angle);

/// The angle from the x axis to (x, y), from -pi to pi; 0 for the origin.
Fixed Atan2(Fixed y, Fixed x);

/// Arguments beyond -1 and 1 count as those.
Fixed Asin(Fixed sine);
Fixed Acos(Fixed cosine);

}  // namespace tamrik::fixed
