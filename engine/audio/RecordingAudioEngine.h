#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// One call that reached the recording backend.
struct AudioCall {
    enum class Kind {
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffects,
        SetEffectsVolume,
        PreloadMusic,
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        End,
    };

    Kind kind = Kind::End;
    std::string file;
    bool loop = false;
    float volume = 0;

    bool operator==(const AudioCall& o) const {
        return kind == o.kind && file == o.file && loop == o.loop && volume == o.volume;
    }
};

// The backend of a machine without a sound device: it keeps the state a
// player would have (loaded effects, the music and whether it plays, the
// volumes) and a list of the latest calls (at least kKeptCalls), for tests
// and the headless host. A sound file that cannot be found (readSoundFile)
// is logged (once per name) and the call is skipped: nothing is loaded,
// played or recorded.
class RecordingAudioEngine : public AudioEngine {
public:
    static constexpr std::size_t kKeptCalls = 4096;

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return m_musicStarted && !m_musicPaused; }
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return m_musicVolume; }

    void end() override;

    const std::vector<AudioCall>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // The plays of effects, in order.
    std::vector<std::string> playedEffects() const;

    bool isEffectLoaded(const std::string& file) const { return m_effects.count(file) != 0; }
    // The music last played or preloaded; empty after end.
    const std::string& backgroundMusic() const { return m_music; }
    bool isBackgroundMusicLooping() const { return m_musicLooping; }

private:
    // Whether the file can be found; a missing one is logged the first time.
    bool exists(const std::string& file);
    void record(AudioCall::Kind kind, const std::string& file = std::string(), bool loop = false, float volume = 0);

    std::vector<AudioCall> m_calls;
    std::set<std::string> m_effects;
    std::set<std::string> m_reportedMissing;
    // Files once found: the music is asked for at every change of scene.
    std::set<std::string> m_found;
    std::string m_music;
    bool m_musicLooping = false;
    // Started by a play and not replaced since; paused on request.
    bool m_musicStarted = false;
    bool m_musicPaused = false;
    float m_effectsVolume = 1;
    float m_musicVolume = 1;
    unsigned m_nextEffectId = 1;
};

}  // namespace engine
