/*
 * Plays effects and one background music through SDL_mixer. Effects are decoded on first use and
 * kept in m_effects until unloaded or end(); music is decoded while it plays, from bytes held in
 * m_musicBytes. Both loaders record failures in m_refused and consult it before reading a file, so
 * a sound that failed to load is not tried again by this object. open() must succeed before
 * anything else can run, and the destructor undoes it in reverse order.
 */
#include "host/audio/MixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/SoundFiles.h"
#include "engine/base/Log.h"
#include "host/audio/QuietAlsa.h"

namespace host {

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 1024;

// Maps 0 to 1 onto the mixer's whole steps, 0 to 128, rounding to the nearest: 0.3 gives 38.4 +
// 0.5, cut to 38. Values outside the range go to the nearer end.
int mixerVolume(float volume) {
    // NaN compares false both ways and becomes silence.
    const float clamped = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
    return static_cast<int>(clamped * MIX_MAX_VOLUME + 0.5f);
}

// The volume as the mixer can really hold it: 0.3 becomes 38 / 128 = 0.296875. Converting that
// again gives 38, so the stored value and the mixer agree.
float clampVolume(float volume) {
    return static_cast<float>(mixerVolume(volume)) / MIX_MAX_VOLUME;
}

// The reader does not copy the bytes; they must stay alive and unmoved for as long as it is read.
SDL_RWops* readerOf(const engine::Bytes& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

std::unique_ptr<MixerAudioEngine> MixerAudioEngine::open(std::string& error) {
    // SDL's error says why there is no device; ALSA's own lines would only repeat it.
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Ogg Vorbis files are read when the library can; WAV always.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kFrames) != 0) {
        // The error text is taken before the clean-up calls, which could change it.
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<MixerAudioEngine>(new MixerAudioEngine());
}

MixerAudioEngine::~MixerAudioEngine() {
    // Chunks and music have to be freed while the mixer is still open.
    end();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioEngine::refuse(const std::string& file, const std::string& why) {
    if (m_refused.insert(file).second) {
        engine::logWarning("sound %s not played: %s", file.c_str(), why.c_str());
    }
}

// Gives the kept chunk or loads it; null means the sound was refused, now or earlier. The map owns
// the chunk, so callers must not free it.
Mix_Chunk* MixerAudioEngine::effect(const std::string& file) {
    const auto loaded = m_effects.find(file);
    if (loaded != m_effects.end()) {
        return loaded->second;
    }
    if (m_refused.count(file) != 0) {
        return nullptr;
    }
    const std::optional<engine::SoundFile> found = engine::readSoundFile(file);
    if (!found) {
        refuse(file, "sound file missing");
        return nullptr;
    }
    // The 1 makes SDL_mixer close the reader, on failure too. The chunk holds its own decoded
    // samples, so the file's bytes may go when this method returns.
    Mix_Chunk* const chunk = Mix_LoadWAV_RW(readerOf(found->bytes), 1);
    if (!chunk) {
        refuse(file, found->name + " cannot be decoded (" + Mix_GetError() + ")");
        return nullptr;
    }
    m_effects[file] = chunk;
    return chunk;
}

void MixerAudioEngine::preloadEffect(const std::string& file) {
    effect(file);
}

void MixerAudioEngine::unloadEffect(const std::string& file) {
    const auto loaded = m_effects.find(file);
    if (loaded != m_effects.end()) {
        // Halts the channels that play it first.
        Mix_FreeChunk(loaded->second);
        m_effects.erase(loaded);
    }
}

unsigned MixerAudioEngine::playEffect(const std::string& file) {
    Mix_Chunk* const chunk = effect(file);
    if (!chunk) {
        return 0;
    }
    // Every channel busy: the effect is dropped, as a crowded mix would lose it anyway.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // Channels count from 0, so one is added to keep 0 for "nothing plays": channel 0 is returned
    // as 1.
    return channel < 0 ? 0 : static_cast<unsigned>(channel) + 1;
}

void MixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    Mix_Volume(-1, mixerVolume(m_effectsVolume));
}

bool MixerAudioEngine::loadMusic(const std::string& file) {
    // Music that is already loaded is kept, so playing it again needs no new read.
    if (m_music && m_musicName == file) {
        return true;
    }
    // The old music goes first, so it is lost even when the new one then fails to load.
    freeMusic();
    if (m_refused.count(file) != 0) {
        return false;
    }
    std::optional<engine::SoundFile> found = engine::readSoundFile(file);
    if (!found) {
        refuse(file, "sound file missing");
        return false;
    }
    // The bytes move into the member before the reader is made, because the music keeps reading
    // from them as it plays.
    m_musicBytes = std::move(found->bytes);
    m_music = Mix_LoadMUS_RW(readerOf(m_musicBytes), 1);
    if (!m_music) {
        refuse(file, found->name + " cannot be decoded (" + Mix_GetError() + ")");
        m_musicBytes.clear();
        return false;
    }
    m_musicName = file;
    return true;
}

void MixerAudioEngine::freeMusic() {
    // The music must be freed before its bytes are cleared, since it may still be streaming from
    // them.
    if (m_music) {
        Mix_FreeMusic(m_music);  // halts it when it plays
        m_music = nullptr;
    }
    m_musicBytes.clear();
    m_musicName.clear();
}

void MixerAudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (file != m_musicName) {
        loadMusic(file);
    }
}

void MixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!loadMusic(file)) {
        return;
    }
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0) {
        refuse(file, std::string("cannot be played (") + Mix_GetError() + ")");
    }
}

void MixerAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void MixerAudioEngine::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic() also counts paused music as playing, hence the separate test.
    return m_music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

// Can run more than once, as the destructor calls it again: the map is then empty and m_music
// null. The device stays open, and the volumes and refusals are kept.
void MixerAudioEngine::end() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (const auto& [name, chunk] : m_effects) {
        Mix_FreeChunk(chunk);
    }
    m_effects.clear();
    freeMusic();
}

}  // namespace host
