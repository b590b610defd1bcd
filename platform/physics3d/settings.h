#pragma once

#include <array>
#include <cstdint>

#include "platform/base/layer_matrix.h"
#include "platform/physics3d/bodies/material.h"

namespace tamrik::physics3d {

struct TimeStepSettings {
  static constexpr int maximumIterations = 100;

  /// Seconds. Nothing moves in a step that is not positive.
  Fixed stepDuration = Fixed(1) / 60;

  /// Passes of the solver over all contacts and constraints, from 1 to `maximumIterations`. Time
  /// advances by an equal slice of the step with each.
  int solverIterations = 10;
};

struct ContactSettings {
  /// The fastest that overlapping bodies are moved apart, in metres a second.
  Fixed maximumBias = 4;

  /// The share of an overlap that one correction takes away.
  Fixed bias = 0.25_fx;

  /// Slower impacts do not bounce.
  Fixed minVelocity = 1;

  /// Overlaps up to this deep are left alone, which keeps resting contacts steady.
  Fixed allowedPenetration = 0.005_fx;

  /// A contact is dropped once its bodies are further apart than this.
  Fixed breakThreshold = 0.02_fx;

  MaterialMode materialMode = MaterialMode::Average;
};

/// How a world behaves. These are the game's choices and not state: clones leave them alone.
struct WorldSettings {
  Vector3 gravity;

  /// Whether bodies look a step ahead for what they will hit, so that fast ones do not tunnel.
  bool speculativeContacts = true;

  bool allowSleeping = true;
  ContactSettings contacts;
  LayerMatrix layers;

  /// Has the last word on each contact's material, which it gets as `contacts.materialMode` blends
  /// it. It runs in the midst of a step, when nothing can enter or leave the world.
  MaterialBlender materialBlender;
};

}  // namespace tamrik::physics3d
