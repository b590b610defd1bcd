#pragma once

namespace tamrik::engine {

/// The engine's clocks, in seconds. All but `RealTime` advance by the frames' lengths alone.
class Time {
 public:
  static constexpr double fixedStep = 0.02;

  /// Game time since the engine started; within a fixed step, the time of that step.
  static double Now();
  /// Game time of this frame; within a fixed step, the step's length.
  static float Delta();
  static double UnscaledNow();
  static float UnscaledDelta();
  /// The running frame, counted from 1.
  static int FrameCount();
  /// By the machine's clock, since the engine started.
  static double RealTime();

  static float Scale();
  /// From 0, which stops game time, to 100.
  static void SetScale(float scale);

  // The frame loop's.
  static void Reset();
  static void BeginFrame(double seconds);
  /// False when the fixed steps have caught up with the frame.
  static bool BeginFixedStep();
};

}  // namespace tamrik::engine
