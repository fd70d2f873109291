/*
 * Ties the playing audio engine to an object's life: the constructor opens and installs it, the
 * destructor replaces it.
 */
#include "host/audio/SoundSession.h"

#include <string>

#include "engine/base/Log.h"
#include "host/audio/MixerAudioEngine.h"

namespace host {

SoundSession::SoundSession(bool play) {
    if (!play) {
        return;
    }
    std::string error;
    std::unique_ptr<MixerAudioEngine> device = MixerAudioEngine::open(error);
    if (!device) {
        engine::logWarning("no sound device (%s): the game goes on silent", error.c_str());
        return;
    }
    engine::AudioEngine::install(std::move(device));
    m_playing = true;
}

// m_playing is set only after an install, so a silent session leaves the current engine alone.
SoundSession::~SoundSession() {
    if (m_playing) {
        engine::AudioEngine::install(nullptr);
    }
}

}  // namespace host
