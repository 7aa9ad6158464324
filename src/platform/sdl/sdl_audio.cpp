/*
 * Plays sounds by keeping a list of voices that SDL's audio thread mixes into each buffer. A voice
 * plays either a whole clip from memory, shared through a cache, or a long file read piece by
 * piece as it sounds. The public calls do their loading first and then change the list under the
 * device lock, which SDL also holds while it runs the callback. The audio thread only marks voices
 * as ended; the calling side removes them on a later start or stop. The clip cache has no lock, so
 * calls that load must not overlap.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "platform/sdl/wav_stream.h"

namespace platform {
namespace {

// Our clips are mono and, but for a jingle or two, at 22.05 kHz: the device mixes at that, so
// the music plays as it is stored, with no resampling as it streams.
constexpr int kRate = 22050;
constexpr int kChannels = 1;
constexpr Uint16 kFrames = 512;  // 23 ms a buffer
constexpr size_t kStreamChunk = 4096;  // bytes read from a streaming file at a time

// Maps 0..1 to SDL's 0..128, with values outside clamped: 0.5 gives 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(engine::Clamp01(volume) * SDL_MIX_MAXVOLUME)); }

}  // namespace

// A long clip as it plays: its file, and a converter when its format is not the device's.
struct SdlAudio::Stream {
  explicit Stream(WavStream file) : wav(std::move(file)) {}
  ~Stream() {
    if (converter) SDL_FreeAudioStream(converter);
  }
  // The destructor frees the converter, so a copy would free it twice.
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  WavStream wav;
  SDL_AudioStream* converter = nullptr;
  std::vector<Uint8> chunk = std::vector<Uint8>(kStreamChunk);
  bool flushed = false;  // the converter has the file's last samples
};

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kFrames;
  want.callback = &SdlAudio::Callback;
  want.userdata = audio.get();
  // SDL converts to whatever the sound card wants; the mixer sees this format only.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &audio->spec_, 0);
  if (audio->device_ == 0) {
    engine::Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device opens paused, so no lock is needed yet. Start never goes past kMaxVoices, so with
  // this reserve adding a voice does not reallocate while the audio thread waits.
  audio->voices_.reserve(kMaxVoices);
  audio->scratch_.resize(audio->spec_.size);
  audio->previous_ = engine::AudioBackend::Set(audio.get());
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  engine::AudioBackend::Set(previous_);
  SDL_CloseAudioDevice(device_);  // waits for the device's thread to stop
  // Only after the close, since the callback walks these voices until the device's thread has
  // stopped.
  voices_.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, Uint8* out, int bytes) { static_cast<SdlAudio*>(self)->Mix(out, bytes); }

void SdlAudio::Mix(Uint8* out, int bytes) {
  // The voices are added onto what the buffer holds, so it has to start as silence.
  std::memset(out, spec_.silence, static_cast<size_t>(bytes));
  for (Voice& voice : voices_)
    if (!voice.ended && !voice.paused) voice.ended = !MixVoice(voice, out, static_cast<size_t>(bytes));
}

bool SdlAudio::MixVoice(Voice& voice, Uint8* out, size_t bytes) {
  if (voice.clip) {
    const std::vector<Uint8>& samples = voice.clip->samples;
    for (size_t done = 0; done < bytes;) {
      if (voice.position >= samples.size()) {
        // An empty clip ends even when looping; otherwise each pass would mix zero bytes and the
        // loop would never finish.
        if (!voice.loop || samples.empty()) return false;
        voice.position = 0;
      }
      // Mixes up to the end of the buffer or of the clip, whichever is nearer. A 1000-byte loop at
      // position 800 asked for 1024 bytes gives 200, wraps to the start, gives 824 more and stops
      // at position 824.
      const size_t n = std::min(bytes - done, samples.size() - voice.position);
      SDL_MixAudioFormat(out + done, samples.data() + voice.position, spec_.format, static_cast<Uint32>(n), voice.volume);
      voice.position += n;
      done += n;
    }
    return voice.loop || voice.position < samples.size();
  }
  Stream& s = *voice.stream;
  if (scratch_.size() < bytes) scratch_.resize(bytes);
  size_t filled = 0;
  bool rewound = false;  // a loop of no samples at all ends instead of spinning
  while (filled < bytes) {
    size_t got = 0;
    if (!s.converter) {
      got = s.wav.Read(scratch_.data() + filled, bytes - filled);
    } else {
      // Feeds the converter one chunk at a time until it can fill the rest of the buffer, so
      // little of the file is held in memory.
      if (!s.flushed && SDL_AudioStreamAvailable(s.converter) < static_cast<int>(bytes - filled)) {
        if (size_t read = s.wav.Read(s.chunk.data(), s.chunk.size()); read > 0) {
          SDL_AudioStreamPut(s.converter, s.chunk.data(), static_cast<int>(read));
          // Input counts as progress even before any output appears, so a short loop is not taken
          // for an empty one.
          rewound = false;
          continue;
        }
        // Flushing releases the last samples the converter holds back. A loop skips it, so that
        // its end runs into its start without a break.
        if (!voice.loop) {
          SDL_AudioStreamFlush(s.converter);
          s.flushed = true;
        }
      }
      int converted = SDL_AudioStreamGet(s.converter, scratch_.data() + filled, static_cast<int>(bytes - filled));
      got = converted > 0 ? static_cast<size_t>(converted) : 0;
    }
    if (got > 0) {
      filled += got;
      rewound = false;
      continue;
    }
    // Nothing came out, so the file is at its end. A loop goes back to the start, but a second
    // empty pass in a row ends the voice.
    if (!voice.loop || rewound || !s.wav.Rewind()) break;
    rewound = true;
  }
  if (filled > 0) SDL_MixAudioFormat(out, scratch_.data(), spec_.format, static_cast<Uint32>(filled), voice.volume);
  // A short buffer means the sound ran out. One that ends exactly on the buffer's edge is found
  // out on the next call, which gets nothing.
  return filled == bytes;
}

std::shared_ptr<const SdlAudio::Clip> SdlAudio::Load(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // A name that failed once is not tried again, so its warning is logged once and the disk is left
  // alone.
  if (failed_.count(name)) return nullptr;
  const std::string path = engine::Resources::SoundPath(name);
  auto fail = [&](const std::string& why) -> std::shared_ptr<const Clip> {
    failed_.insert(name);
    engine::Log::Warning(path.empty() ? "sound '" + name + "': not found; not played"
                                   : "sound '" + name + "': cannot load " + path + ": " + why);
    return nullptr;
  };
  if (path.empty()) return fail("");
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) return fail(SDL_GetError());
  SDL_AudioCVT cvt;
  const int build = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, spec_.format, spec_.channels, spec_.freq);
  if (build < 0) {
    SDL_FreeWAV(data);
    return fail(SDL_GetError());
  }
  auto clip = std::make_shared<Clip>();
  clip->samples.assign(data, data + length);
  SDL_FreeWAV(data);
  // SDL converts in place, so the buffer must first grow to len_mult times the input, the most any
  // step needs: 1000 bytes with a multiplier of 4 take 4000. Afterwards len_cvt says how much is
  // real sound.
  if (build == 1) {
    cvt.len = static_cast<int>(length);
    clip->samples.resize(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    cvt.buf = clip->samples.data();
    if (SDL_ConvertAudio(&cvt) != 0) return fail(SDL_GetError());
    clip->samples.resize(static_cast<size_t>(cvt.len_cvt));
    clip->samples.shrink_to_fit();
  }
  return clips_.emplace(name, std::move(clip)).first->second;
}

std::unique_ptr<SdlAudio::Stream> SdlAudio::OpenStream(const std::string& name) {
  const std::string path = engine::Resources::SoundPath(name);
  std::error_code error;
  // When the size cannot be read, file_size returns the largest value, which passes the size test,
  // so the error is checked after it. The limit of 524288 bytes is about 12 seconds of 16-bit mono
  // at 22050 Hz.
  if (path.empty() || std::filesystem::file_size(path, error) < kStreamFromBytes || error) return nullptr;
  // One that cannot stream loads whole, which says why when it cannot.
  std::optional<WavStream> wav = WavStream::Open(path);
  if (!wav) return nullptr;
  auto stream = std::make_unique<Stream>(std::move(*wav));
  const WavStream& w = stream->wav;
  if (w.format() != spec_.format || w.channels() != spec_.channels || w.rate() != spec_.freq) {
    stream->converter = SDL_NewAudioStream(w.format(), static_cast<Uint8>(w.channels()), w.rate(), spec_.format,
                                           spec_.channels, spec_.freq);
    if (!stream->converter) return nullptr;
  }
  return stream;
}

void SdlAudio::DropEnded() {
  // Needs the device lock. The remaining voices keep their order, oldest first, which Start relies
  // on when it picks a one-shot to replace.
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

// Skips ended voices, which may still be waiting for removal. The pointer holds only while the
// lock is held, as a later change to the list can move or destroy the voice.
SdlAudio::Voice* SdlAudio::Find(int id) {
  for (Voice& v : voices_)
    if (v.owner == id && !v.ended) return &v;
  return nullptr;
}

const SdlAudio::Voice* SdlAudio::Find(int id) const {
  for (const Voice& v : voices_)
    if (v.owner == id && !v.ended) return &v;
  return nullptr;
}

// Under the device lock.
void SdlAudio::Start(Voice voice) {
  DropEnded();
  if (voices_.size() >= kMaxVoices) {
    // A burst of effects fills every voice: a source's sound takes the oldest one-shot's.
    auto oneShot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.owner < 0; });
    // With every place taken, a new one-shot is dropped, and so is a source's sound when no
    // one-shot can give way.
    if (voice.owner < 0 || oneShot == voices_.end()) return;
    voices_.erase(oneShot);
  }
  voices_.push_back(std::move(voice));
}

void SdlAudio::PlaySource(int id, const std::string& clipName, float volume, bool loop) {
  // Stopping first keeps a source to one voice. It also means that a clip that cannot be loaded
  // leaves the source silent.
  StopSource(id);
  Voice voice;
  voice.owner = id;
  voice.loop = loop;
  voice.volume = MixVolume(volume);
  voice.stream = OpenStream(clipName);
  if (!voice.stream && !(voice.clip = Load(clipName))) return;
  SDL_LockAudioDevice(device_);
  Start(std::move(voice));
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::StopSource(int id) {
  std::unique_ptr<Stream> closing;  // its file closes outside the lock
  SDL_LockAudioDevice(device_);
  if (Voice* v = Find(id)) {
    // The stream is moved out and the voice marked ended under one lock, because the mixer would
    // otherwise follow an empty pointer.
    closing = std::move(v->stream);
    v->ended = true;
  }
  DropEnded();
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetVolume(int id, float volume) {
  SDL_LockAudioDevice(device_);
  if (Voice* v = Find(id)) v->volume = MixVolume(volume);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::PlayOneShot(const std::string& clipName, float volume) {
  // One-shots are loaded whole whatever their size. The owner stays -1, so none can be stopped or
  // changed by a source's id.
  std::shared_ptr<const Clip> clip = Load(clipName);
  if (!clip) return;
  Voice voice;
  voice.clip = std::move(clip);
  voice.volume = MixVolume(volume);
  SDL_LockAudioDevice(device_);
  Start(std::move(voice));
  SDL_UnlockAudioDevice(device_);
}

bool SdlAudio::IsPlaying(int id) const {
  SDL_LockAudioDevice(device_);
  const Voice* v = Find(id);
  const bool playing = v && !v->paused;
  SDL_UnlockAudioDevice(device_);
  return playing;
}

bool SdlAudio::IsStreaming(int id) const {
  SDL_LockAudioDevice(device_);
  const Voice* v = Find(id);
  const bool streaming = v && v->stream;
  SDL_UnlockAudioDevice(device_);
  return streaming;
}

void SdlAudio::PauseSource(int id) {
  SDL_LockAudioDevice(device_);
  if (Voice* v = Find(id)) v->paused = true;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::ResumeSource(int id, const std::string& clipName, float volume, bool loop) {
  SDL_LockAudioDevice(device_);
  Voice* v = Find(id);
  // A voice already playing is left as it is, its volume too.
  if (v && v->paused) {
    v->volume = MixVolume(volume);
    v->paused = false;
  }
  SDL_UnlockAudioDevice(device_);
  // Outside the lock the pointer is only compared with null, never followed. The clip name and
  // loop flag matter only here, when no voice is left and the sound starts over.
  if (!v) PlaySource(id, clipName, volume, loop);
}

size_t SdlAudio::heldBytes() const {
  size_t bytes = 0;
  // A clip counts once however many voices share it. The audio thread never touches this map, so
  // only the voices need the lock.
  for (const auto& [name, clip] : clips_) bytes += clip->samples.size();
  SDL_LockAudioDevice(device_);
  for (const Voice& v : voices_)
    if (v.stream) bytes += v.stream->chunk.size();
  SDL_UnlockAudioDevice(device_);
  return bytes;
}

}  // namespace platform
