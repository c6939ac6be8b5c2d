#pragma once

namespace ly {
// Registers the audio components: AudioSource, AudioListener.
void registerAudioComponents();
}  // namespace ly
