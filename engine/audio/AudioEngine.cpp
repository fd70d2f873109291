/*
 * Holds the one audio backend in use and lets it be swapped; the slot is never left empty, so
 * instance can dereference it.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioEngine.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& installed() {
    // Built on first use, whichever call comes first.
    static std::unique_ptr<AudioEngine> backend = std::make_unique<RecordingAudioEngine>();
    return backend;
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    return *installed();
}

std::unique_ptr<AudioEngine> AudioEngine::install(std::unique_ptr<AudioEngine> backend) {
    if (!backend) {
        backend = std::make_unique<RecordingAudioEngine>();
    }
    // The old backend must be moved out first, or the assignment would destroy it.
    std::unique_ptr<AudioEngine> previous = std::move(installed());
    installed() = std::move(backend);
    return previous;
}

}  // namespace engine
