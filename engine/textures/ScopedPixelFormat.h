#pragma once

#include "engine/textures/PixelFormat.h"

namespace engine {

// Sets the default pixel format for the lifetime of the scope and puts the
// previous one back afterwards, whatever path the scope leaves by.
class ScopedPixelFormat {
public:
    explicit ScopedPixelFormat(PixelFormat format) : m_previous(setDefaultPixelFormat(format)) {}
    ~ScopedPixelFormat() { setDefaultPixelFormat(m_previous); }
    ScopedPixelFormat(const ScopedPixelFormat&) = delete;
    ScopedPixelFormat& operator=(const ScopedPixelFormat&) = delete;

private:
    PixelFormat m_previous;
};

}  // namespace engine
