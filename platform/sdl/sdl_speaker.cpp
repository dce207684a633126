// The speaker on SDL audio: the program sets a frequency or silence, the audio
// callback turns it into the square wave.
#include "sdl_speaker.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>

#include "platform.h"

namespace {

constexpr int WantedRate = 48000;
constexpr int WantedSamples = 512;  // about 10 ms a buffer
constexpr int FadeOutMs = 20;

SDL_AudioDeviceID Device = 0;
std::unique_ptr<SquareWave> Wave;
// Written by the program's thread, read by the audio callback.
std::atomic<int> ToneHz{0};
std::atomic<bool> Muted{false};

void FillAudio(void*, Uint8* stream, int bytes) {
  Wave->SetTone(ToneHz.load(std::memory_order_relaxed));
  Wave->SetMuted(Muted.load(std::memory_order_relaxed));
  Wave->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

void OpenSpeaker() {
  if (Device != 0) return;
  ToneHz = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = WantedRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = WantedSamples;
  wanted.callback = FillAudio;
  SDL_AudioSpec obtained{};
  Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (Device == 0) {
    std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Wave = std::make_unique<SquareWave>(obtained.freq);
  SDL_PauseAudioDevice(Device, 0);
}

void CloseSpeaker() {
  if (Device != 0) {
    // A tone still sounding fades out rather than being cut off.
    if (ToneHz.exchange(0) != 0) SDL_Delay(FadeOutMs);
    SDL_CloseAudioDevice(Device);
    Device = 0;
    Wave.reset();
  }
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ToneHz = 0;
}

void ToggleMute() {
  Muted = !Muted;
}

bool MuteOn() {
  return Muted;
}

void HostSound(int hz) {
  ToneHz = hz;
}

void HostNoSound() {
  ToneHz = 0;
}
