/*
 * Moves volumes evenly to their targets, by unscaled time. Each frame takes the whole list out and
 * advances its fades; the unfinished ones put themselves back.
 */
#include "platform/sound/volume_fade.h"

#include <cmath>
#include <utility>

#include "platform/base/log.h"
#include "platform/engine/system.h"
#include "platform/engine/time.h"

namespace tamrik::sound {
namespace {

struct Fade {
  Ref<AudioSource> source;
  float from;
  float to;
  float seconds;
  Action onComplete;
  double elapsed = 0;
};

class Fades final : public engine::System {
 public:
  void Animate() override {
    // Emptied first, so that `onComplete` can start another fade without disturbing this loop.
    for (Fade& fade : std::exchange(running, {})) Guarded([&] { Advance(fade); });
  }

  std::vector<Fade> running;

 private:
  void Advance(Fade& fade) {
    // With the source gone, the fade ends without calling `onComplete`.
    if (!fade.source) return;
    fade.elapsed += engine::Time::UnscaledDelta();
    // Also catches a fade of 0 seconds before the division below.
    if (fade.elapsed >= fade.seconds) {
      fade.source->SetVolume(fade.to);
      fade.onComplete();
    } else {
      const auto share = static_cast<float>(fade.elapsed / fade.seconds);
      fade.source->SetVolume(std::lerp(fade.from, fade.to, share));
      running.push_back(std::move(fade));
    }
  }
};

}  // namespace

void FadeVolume(AudioSource& source, float volume, float seconds, Action onComplete) {
  engine::GetSystem<Fades>().running.push_back(
      {&source, source.Volume(), volume, seconds, std::move(onComplete)});
}

}  // namespace tamrik::sound
