#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace fort {

// The one place through which the game plays sound: short effects and the
// looping music of the home base and of battles, over the engine's audio
// engine. The same effect is not restarted within 200 ms. Main thread only.
class SoundMgr {
public:
    // Key/value store entries of the two switches: 0 means on, any other value off.
    static constexpr const char* kMusicKey = "music";
    static constexpr const char* kEffectKey = "effect";
    // What the settings dialog stores for a switch.
    static constexpr int kStoredOn = 0;
    static constexpr int kStoredOff = -1;

    static constexpr const char* kHomeMusic = "back.mp3";
    static constexpr const char* kFightMusic = "fight_back.mp3";
    // An effect starts again only after more than this many milliseconds.
    static constexpr std::int64_t kRepeatGuardMillis = 199;

    // Created on first use with music and effects on.
    static SoundMgr& getSingleton();

    SoundMgr() = default;

    // The effects `init` preloads, in order.
    static const std::vector<std::string>& preloadedEffects();

    // Plays the effect once, when effects are on and this file was not
    // started here within the last 200 ms (wall clock).
    void playEffect(const std::string& file);
    // Loops the file as background music when music is on; nothing otherwise.
    void playBackgroundMusic(const std::string& file);
    // Ends the audio engine.
    void closeMusic();
    // Make the home or the battle music the loaded one; neither starts it.
    void playHome();
    void playFight();
    // Preloads every effect of preloadedEffects(), then does what playHome does.
    void init();

    // Sets both switches from the key/value store ("music", "effect").
    void readSwitches(const engine::KeyValueStore& store);
    static int storedSwitch(bool on) { return on ? kStoredOn : kStoredOff; }

    // The two switches of the settings dialog; the dialog and the home HUD set them.
    bool musicOn = true;
    bool effectsOn = true;

private:
    // When playEffect last started each file, in wall-clock milliseconds.
    std::map<std::string, std::int64_t> m_lastStarts;
};

}  // namespace fort
