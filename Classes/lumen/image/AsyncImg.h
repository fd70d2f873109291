#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/textures/PixelFormat.h"
#include "engine/textures/Texture.h"

namespace lumen {

class ImgMgr;

// One sheet queued for staged loading. It keeps its texture once loaded, so
// a batch node can be made over it even after the sheet's row was unloaded.
class AsyncImg : public engine::Ref {
public:
    // Autoreleased. The manager owns the queue and outlives the image.
    static AsyncImg* create(ImgMgr* manager, const std::string& plistName, const std::string& imageFile,
                            engine::PixelFormat format);

    // Stores and retains the texture (null when the image could not be
    // loaded: the image is then settled without one), then tells the manager.
    void onLoadTextureAsync(engine::Texture* texture);

    const std::string& plistName() const { return m_plistName; }
    const std::string& imageFile() const { return m_imageFile; }
    engine::PixelFormat pixelFormat() const { return m_format; }
    engine::Texture* texture() const { return m_texture.get(); }
    // Loaded, or tried and failed in the current run of staged loading.
    bool isSettled() const { return m_texture || m_failed; }
    bool hasFailed() const { return m_failed; }
    // A new run tries a failed image again.
    void clearFailure() { m_failed = false; }

private:
    AsyncImg() = default;

    ImgMgr* m_manager = nullptr;
    std::string m_plistName;
    std::string m_imageFile;
    engine::RefPtr<engine::Texture> m_texture;
    engine::PixelFormat m_format = engine::PixelFormat::RGBA8888;
    bool m_failed = false;
};

}  // namespace lumen
