/*
 * Stands in for a sound device: it plays nothing but keeps the state a player would have and a log
 * of the calls. Requests for a file go through exists, so a missing one changes no state and is
 * not logged as a call. Volumes are clamped before they are stored and recorded.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/audio/SoundFiles.h"

namespace engine {

namespace {

float clampVolume(float volume) {
    // NaN compares false both ways and becomes silence.
    return volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace

bool RecordingAudioEngine::exists(const std::string& file) {
    // Files found once are not read again. Missing ones are looked up each time, so a file that
    // turns up later is found.
    if (m_found.count(file) != 0) {
        return true;
    }
    if (readSoundFile(file)) {
        m_found.insert(file);
        return true;
    }
    // insert reports whether the name is new, which limits the warning to one per file.
    if (m_reportedMissing.insert(file).second) {
        logWarning("sound file missing, not played: %s", file.c_str());
    }
    return false;
}

void RecordingAudioEngine::record(AudioCall::Kind kind, const std::string& file, bool loop, float volume) {
    // A game that plays for hours keeps only its latest calls.
    if (m_calls.size() == 2 * kKeptCalls) {
        // Dropping half at once keeps the costly shift rare; at least the latest kKeptCalls calls
        // remain.
        m_calls.erase(m_calls.begin(), m_calls.begin() + kKeptCalls);
    }
    m_calls.push_back({kind, file, loop, volume});
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
    // A loaded effect skips the lookup, but the call is still recorded.
    if (m_effects.count(file) == 0 && !exists(file)) {
        return;
    }
    m_effects.insert(file);
    record(AudioCall::Kind::PreloadEffect, file);
}

void RecordingAudioEngine::unloadEffect(const std::string& file) {
    // Only the loaded mark goes; m_found keeps the name, so playing it again needs no new read.
    m_effects.erase(file);
    record(AudioCall::Kind::UnloadEffect, file);
}

unsigned RecordingAudioEngine::playEffect(const std::string& file) {
    if (m_effects.count(file) == 0) {
        if (!exists(file)) {
            return 0;
        }
        m_effects.insert(file);
    }
    record(AudioCall::Kind::PlayEffect, file);
    const unsigned id = m_nextEffectId++;
    // The counter can wrap round to 0, which is the answer for nothing played, so it skips to 1.
    if (m_nextEffectId == 0) {
        m_nextEffectId = 1;
    }
    return id;
}

void RecordingAudioEngine::stopAllEffects() {
    record(AudioCall::Kind::StopEffects);
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    record(AudioCall::Kind::SetEffectsVolume, std::string(), false, m_effectsVolume);
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (!exists(file)) {
        return;
    }
    // Preloading the current piece again leaves it playing.
    if (file != m_music) {
        // Loading another piece stops the one that plays, as players do.
        m_music = file;
        m_musicStarted = false;
    }
    record(AudioCall::Kind::PreloadMusic, file);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!exists(file)) {
        return;
    }
    m_music = file;
    m_musicLooping = loop;
    m_musicStarted = true;
    // A new start also ends a pause left from the piece before.
    m_musicPaused = false;
    record(AudioCall::Kind::PlayMusic, file, loop);
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    m_musicPaused = true;
    record(AudioCall::Kind::PauseMusic);
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
    record(AudioCall::Kind::ResumeMusic);
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    record(AudioCall::Kind::SetMusicVolume, std::string(), false, m_musicVolume);
}

void RecordingAudioEngine::end() {
    // Volumes, found files, the effect counter and the log survive, so the end itself can be seen
    // among the calls.
    m_effects.clear();
    m_music.clear();
    m_musicLooping = false;
    m_musicStarted = false;
    m_musicPaused = false;
    record(AudioCall::Kind::End);
}

// Built from the log in call order, repeats included; effects whose calls were already dropped by
// record do not appear.
std::vector<std::string> RecordingAudioEngine::playedEffects() const {
    std::vector<std::string> played;
    for (const AudioCall& call : m_calls) {
        if (call.kind == AudioCall::Kind::PlayEffect) {
            played.push_back(call.file);
        }
    }
    return played;
}

}  // namespace engine
