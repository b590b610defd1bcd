#pragma once

namespace tamrik {

/// What a new `AudioManager` starts from. Scripts may change these before they first use it.
struct AudioDefine {
  static inline bool MuteDefault = false;

  static inline int BackgroundPriorityDefault = 0;
  static inline int SinglePriorityDefault = 10;
  static inline int MultiplePriorityDefault = 20;
  static inline int WorldPriorityDefault = 30;

  static inline float BackgroundVolumeDefault = 0.6f;
  static inline float SingleVolumeDefault = 1;
  static inline float MultipleVolumeDefault = 1;
  static inline float WorldVolumeDefault = 1;

  static inline float BackgroundPitchDefault = 1;
  static inline float SinglePitchDefault = 1;
  static inline float MultiplePitchDefault = 1;
  static inline float WorldPitchDefault = 1;
};

}  // namespace tamrik
