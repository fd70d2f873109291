#pragma once

#include "engine/audio/AudioEngine.h"

namespace host {

// Sound for one run of the client. When asked to play, it opens the audio
// device and installs the playing engine for as long as it lives; without a
// device it says so in one line and the game goes on silent, its sound
// calls recorded. Afterwards a fresh recording engine is put back.
class SoundSession {
public:
    explicit SoundSession(bool play);
    ~SoundSession();
    SoundSession(const SoundSession&) = delete;
    SoundSession& operator=(const SoundSession&) = delete;

    bool isPlaying() const { return m_playing; }

private:
    bool m_playing = false;
};

}  // namespace host
