/*
 * Passes the game's sound requests to the audio engine, filtered by two switches and a guard
 * against rapid repeats. init loads the effects and the home music ahead of time; playHome and
 * playFight exchange the loaded music, and playBackgroundMusic is what starts it. The switches are
 * consulted only when a sound is requested, so changing one does not by itself stop what is
 * playing.
 */
#include "fort/sound/SoundMgr.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/platform/KeyValueStore.h"

namespace fort {

SoundMgr& SoundMgr::getSingleton() {
    static SoundMgr sounds;
    return sounds;
}

// Built on the first call and returned by reference to the one static list.
const std::vector<std::string>& SoundMgr::preloadedEffects() {
    static const std::vector<std::string> effects = {
        "select_barrack.mp3", "select_gold.mp3", "select_oil.mp3", "select_build.mp3", "select_attack.mp3",
        "get_gold.mp3", "get_oil.mp3", "btn.mp3", "atk001.mp3", "atk002.mp3", "atk003.mp3", "atk004.mp3",
        "att_001.mp3", "att_002.mp3", "att_003.mp3", "att_004.mp3", "att_005.mp3", "att_006.mp3",
        "att_007.mp3", "att_008.mp3", "att_009.mp3", "att_010.mp3", "att_hero.mp3", "walk_drop_001.mp3",
        "walk_drop_002.mp3", "walk_drop_003.mp3", "walk_drop_004.mp3", "walk_drop_005.mp3",
        "walk_drop_006.mp3", "walk_drop_007.mp3", "hero_drop_001.mp3", "hero_drop_002.mp3",
        "hero_drop_003.mp3", "hero_drop_004.mp3", "hero_drop_005.mp3", "hero_drop_006.mp3",
        "hero_drop_007.mp3", "hero_drop_008.mp3", "hero_att_001.mp3", "hero_att_002.mp3", "hero_att_003.mp3",
        "hero_att_004.mp3", "hero_att_005.mp3", "hero_att_006.mp3", "hero_att_007.mp3", "hero_att_008.mp3",
        "hero_skill_001.mp3", "hero_skill_002.mp3", "hero_skill_003.mp3", "hero_skill_004.mp3",
        "hero_skill_005.mp3", "hero_skill_006.mp3", "hero_skill_007.mp3", "hero_skill_008.mp3",
        "death_001.mp3", "death_003.mp3", "death_004.mp3", "death_005.mp3", "death_006.mp3", "death_007.mp3",
        "walk_drop.mp3", "fight_start.mp3", "building_uplevel.mp3", "building_destroy.mp3", "getexp.wav",
        "levelup.wav", "build_move.wav", "build_ok.wav", "upgrade_pro.mp3", "upgrade.mp3", "getaward.mp3",
    };
    return effects;
}

void SoundMgr::playEffect(const std::string& file) {
    // Returns before the map is touched, so a request made with effects off does not count as a
    // start.
    if (!effectsOn) {
        return;
    }
    // One look-up: a file not started yet is listed as started at 0.
    std::int64_t& last = m_lastStarts.try_emplace(file, 0).first->second;
    // A clock that went back keeps the file silent until it passes the last start again.
    if (engine::wallMillis() - last > kRepeatGuardMillis) {
        // After a start at 1000 ms, a call at 1199 is dropped (199 is not more than 199) and one
        // at 1200 plays.
        engine::AudioEngine::instance().playEffect(file);
        // `last` refers into m_lastStarts, so this updates the map. Dropped calls leave it alone,
        // so a steady stream of requests is thinned out, not silenced.
        last = engine::wallMillis();
    }
}

void SoundMgr::playBackgroundMusic(const std::string& file) {
    // A request made with music off is not remembered; after switching it on, the music must be
    // requested again.
    if (musicOn) {
        engine::AudioEngine::instance().playBackgroundMusic(file, true);
    }
}

void SoundMgr::closeMusic() {
    engine::AudioEngine::instance().end();
}

void SoundMgr::playHome() {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.preloadBackgroundMusic(kHomeMusic);
    audio.unloadEffect(kFightMusic);
}

void SoundMgr::playFight() {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.preloadBackgroundMusic(kFightMusic);
    audio.unloadEffect(kHomeMusic);
}

void SoundMgr::init() {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // Preloads whatever the switches say, so effects turned on later are already loaded.
    for (const std::string& effect : preloadedEffects()) {
        audio.preloadEffect(effect);
    }
    playHome();
}

void SoundMgr::readSwitches(const engine::KeyValueStore& store) {
    // A missing entry defaults to kStoredOn, so a fresh store leaves both switches on. A stored 0
    // means on; -1, or 1, means off.
    musicOn = store.getInteger(kMusicKey, kStoredOn) == kStoredOn;
    effectsOn = store.getInteger(kEffectKey, kStoredOn) == kStoredOn;
}

}  // namespace fort
