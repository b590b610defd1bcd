/*
 * Wraps OpenAL: a device uploads each clip once, and any number of voices play from that copy. A
 * voice shares ownership of its buffer, so forgetting a clip does not pull the data from under a
 * sound that is still playing. OpenAL calls act on the current context, which `Device::Open` sets;
 * voices and buffers must therefore be gone before the context is.
 */
#include "platform/sound/device.h"

#include <algorithm>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

namespace tamrik::sound {
namespace {

/// Within this distance a sound is at its loudest and spreads round the listener. Beyond it, twice
/// as far is half as loud.
constexpr float nearDistance = 1;

}  // namespace

/// The device's copy of a clip.
class ClipBuffer {
 public:
  explicit ClipBuffer(const AudioClip& clip)
      : frequency(clip.Frequency()),
        length(static_cast<int>(clip.Samples().size()) / clip.Channels()) {
    const auto bytes = std::as_bytes(std::span(clip.Samples()));
    alGenBuffers(1, &name);
    alBufferData(name, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, bytes.data(),
                 static_cast<ALsizei>(bytes.size()), clip.Frequency());
  }
  // A copy would delete the same OpenAL buffer twice.
  ClipBuffer(const ClipBuffer&) = delete;
  ~ClipBuffer() { alDeleteBuffers(1, &name); }

  const int frequency;
  const int length;  ///< In samples of each channel.
  ALuint name = 0;
};

Voice::Voice(std::shared_ptr<ClipBuffer> buffer, double startSeconds, const Settings& settings)
    : _buffer(std::move(buffer)) {
  alGenSources(1, &_source);
  alSourcei(_source, AL_BUFFER, static_cast<ALint>(_buffer->name));
  // The place is already in the listener's space, so OpenAL's own listener is never moved.
  alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(_source, AL_REFERENCE_DISTANCE, nearDistance);
  // An offset that rounds to the end would be refused, and the clip would play from its start.
  alSourcei(_source, AL_SAMPLE_OFFSET,
            std::min(TruncateToInt(startSeconds * _buffer->frequency), _buffer->length - 1));
  // Before playing starts, so that nothing is mixed with default gain or pitch.
  Change(settings);
  alSourcePlay(_source);
}

// The source goes first and `_buffer` is released after this body: OpenAL refuses to delete a
// buffer that a source still uses.
Voice::~Voice() { alDeleteSources(1, &_source); }

void Voice::Change(const Settings& settings) {
  const bool placed = settings.place.has_value();
  const Vector3 place = settings.place.value_or(Vector3{});
  alSourcef(_source, AL_GAIN, settings.gain);
  alSourcef(_source, AL_PITCH, settings.pitch);
  alSourcei(_source, AL_LOOPING, settings.loop);
  // Asked for explicitly because OpenAL by default places only mono sounds. Without a place, the
  // channels go straight to the output instead.
  alSourcei(_source, AL_SOURCE_SPATIALIZE_SOFT, placed);
  alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, !placed);
  alSourcef(_source, AL_SOURCE_RADIUS, placed ? nearDistance : 0);
  alSource3f(_source, AL_POSITION, place.x, place.y, -place.z);  // The library is right-handed.
}

std::optional<double> Voice::Position() const {
  // The offset first: it falls back to 0 when the voice ends, which may be at any moment.
  ALint offset = 0;
  ALint state = AL_STOPPED;
  alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) return std::nullopt;
  return static_cast<double>(offset) / _buffer->frequency;
}

struct Device::Context {
  // Also cleans up after an `Open` that failed halfway, when either pointer may be null. A context
  // has to be released before it is destroyed, and destroyed before its device is closed.
  ~Context() {
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool inMemory = false;
};

Device::Device() : _context(std::make_unique<Context>()) {}

// Defined here, where `Context` is complete. `_uploads` is declared after `_context` and so
// destroyed before it, while the buffers can still be deleted.
Device::~Device() = default;

std::unique_ptr<Device> Device::Open(bool inMemory) {
  // Pairs of name and value, ended by 0. Stereo floats are what lets `Mix` render straight into
  // `Vector2`s.
  constexpr ALCint memoryFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     memoryFrequency,
                                     0};
  std::unique_ptr<Device> opened(new Device);
  Context& own = *opened->_context;
  own.inMemory = inMemory;
  own.device = inMemory ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
  if (own.device) own.context = alcCreateContext(own.device, inMemory ? memoryFormat : nullptr);
  if (!own.context || !alcMakeContextCurrent(own.context)) return nullptr;
  return opened;
}

std::unique_ptr<Voice> Device::Play(AudioClip& clip, double startSeconds,
                                    const Voice::Settings& settings) {
  Upload& upload = _uploads[clip.InstanceId()];
  // Only the first play of a clip uploads it; later ones share the buffer.
  if (!upload.buffer) upload = {&clip, std::make_shared<ClipBuffer>(clip)};
  return std::make_unique<Voice>(upload.buffer, startSeconds, settings);
}

void Device::Mix(std::span<Vector2> samples) {
  if (samples.empty()) return;
  alcRenderSamplesSOFT(_context->device, samples.data(), static_cast<ALCsizei>(samples.size()));
}

void Device::SetPaused(bool paused) {
  // A device in memory mixes only when `Mix` is called, so there is nothing to pause.
  if (_context->inMemory) return;
  (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(_context->device);
}

bool Device::IsConnected() const {
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(_context->device, ALC_CONNECTED, 1, &connected);
  return connected;
}

void Device::ForgetLostClips() {
  std::erase_if(_uploads, [](const auto& entry) { return !entry.second.clip; });
}

}  // namespace tamrik::sound
