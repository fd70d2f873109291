#pragma once

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"

namespace testing_support {

// A fresh recording audio backend for the lifetime of the object; the
// previous backend comes back afterwards.
class ScopedAudio {
public:
    ScopedAudio() {
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        m_recorder = recorder.get();
        m_previous = engine::AudioEngine::install(std::move(recorder));
    }
    ~ScopedAudio() { engine::AudioEngine::install(std::move(m_previous)); }
    ScopedAudio(const ScopedAudio&) = delete;
    ScopedAudio& operator=(const ScopedAudio&) = delete;

    engine::RecordingAudioEngine& recorder() const { return *m_recorder; }

private:
    engine::RecordingAudioEngine* m_recorder = nullptr;
    std::unique_ptr<engine::AudioEngine> m_previous;
};

}  // namespace testing_support
