/*
 * Swaps ALSA's error handler for an empty one in the constructor and puts the default back in the
 * destructor.
 */
#include "host/audio/QuietAlsa.h"

#include <dlfcn.h>

namespace host {

namespace {

// The soname SDL's ALSA driver loads.
constexpr const char* kLibrary = "libasound.so.2";

extern "C" void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsa::QuietAlsa() {
    m_library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        return;
    }
    m_setHandler = reinterpret_cast<SetHandler>(dlsym(m_library, "snd_lib_error_set_handler"));
    if (m_setHandler) {
        m_setHandler(&silentAlsaError);
    }
}

QuietAlsa::~QuietAlsa() {
    // The handler is reset before dlclose(), because m_setHandler points into the library that may
    // be unloaded there.
    if (m_setHandler) {
        m_setHandler(nullptr);  // ALSA's own handler again
    }
    if (m_library) {
        dlclose(m_library);
    }
}

}  // namespace host
