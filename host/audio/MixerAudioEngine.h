#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace host {

// The audio engine of a machine with a sound device: SDL's audio output,
// with SDL_mixer decoding and mixing the effects (on 16 channels) and the
// one background music. Sounds are read through engine::readSoundFile. A
// sound that is missing or cannot be decoded is logged once, in one line,
// and stays silent. Main thread only.
class MixerAudioEngine : public engine::AudioEngine {
public:
    static constexpr int kChannels = 16;

    // The device SDL's audio driver gives (SDL_AUDIODRIVER chooses one);
    // null, with the reason, when there is none.
    static std::unique_ptr<MixerAudioEngine> open(std::string& error);
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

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
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return m_musicVolume; }

    void end() override;

    // Whether an effect is loaded (decoded and kept).
    bool isEffectLoaded(const std::string& file) const { return m_effects.count(file) != 0; }

private:
    MixerAudioEngine() = default;

    Mix_Chunk* effect(const std::string& file);
    bool loadMusic(const std::string& file);
    void freeMusic();
    // Logs why the sound cannot be played, the first time only.
    void refuse(const std::string& file, const std::string& why);

    std::map<std::string, Mix_Chunk*> m_effects;
    std::set<std::string> m_refused;
    _Mix_Music* m_music = nullptr;
    // The music streams from these bytes while it lives.
    engine::Bytes m_musicBytes;
    std::string m_musicName;
    float m_effectsVolume = 1;
    float m_musicVolume = 1;
};

}  // namespace host
