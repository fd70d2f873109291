#pragma once

#include <memory>
#include <string>

namespace engine {

// What the game asks of sound: short effects, played once, and one looping
// background music. File names are resolved by readSoundFile (resource packs
// first, then the assets root). A backend plays them: the default one
// records the calls (RecordingAudioEngine), for machines and runs without a
// sound device; the window installs one that plays. Main thread only.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The installed backend; a RecordingAudioEngine until another is installed.
    static AudioEngine& instance();
    // Installs a backend and returns the one it replaces; null installs a
    // fresh recording backend.
    static std::unique_ptr<AudioEngine> install(std::unique_ptr<AudioEngine> backend);

    // Effects. An effect that was not preloaded is loaded when first played.
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // An id for the playing effect; 0 when nothing plays (a missing file).
    virtual unsigned playEffect(const std::string& file) = 0;
    // Silences the effects that are playing; they stay loaded.
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

    // Background music: one piece at a time; playing another replaces it.
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;

    // Stops everything and lets go of every loaded sound; later calls start afresh.
    virtual void end() = 0;
};

}  // namespace engine
