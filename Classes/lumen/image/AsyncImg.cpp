/*
 * Carries one queued sheet from request to result: create records what to load, and
 * onLoadTextureAsync settles it and reports to the manager.
 */
#include "lumen/image/AsyncImg.h"

#include "engine/base/Create.h"
#include "lumen/image/ImgMgr.h"

namespace lumen {

AsyncImg* AsyncImg::create(ImgMgr* manager, const std::string& plistName, const std::string& imageFile,
                           const engine::PixelFormat format) {
    auto* image = new AsyncImg();
    image->m_manager = manager;
    image->m_plistName = plistName;
    image->m_imageFile = imageFile;
    image->m_format = format;
    return engine::autoreleased(image);
}

void AsyncImg::onLoadTextureAsync(engine::Texture* texture) {
    // Both fields are set before the manager is told, because its recount asks isSettled.
    m_texture = texture;
    m_failed = texture == nullptr;
    if (m_manager) {
        m_manager->onAsyncLoadFinish(this);
    }
}

}  // namespace lumen
