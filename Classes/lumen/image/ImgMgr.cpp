/*
 * Reads the image table into m_sheets and serves frames, sprites and batch nodes from it through
 * the engine's shared caches. A sheet is loaded directly by addSpriteFrames, or in stages:
 * addAsyncImg queues it, startAsyncLoad starts the decoding, and onIdle_Load settles one entry per
 * step. Each settled entry comes back through onAsyncLoadFinish, which recounts and runs the
 * callback. Queue entries are owned by m_queue; the rows only point at them.
 */
#include "lumen/image/ImgMgr.h"

#include "engine/base/Log.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/ScopedPixelFormat.h"
#include "engine/textures/TextureCache.h"
#include "lumen/image/PixelFormatWord.h"

namespace lumen {

ImgMgr& ImgMgr::getSingleton() {
    static ImgMgr manager;
    return manager;
}

ImgMgr::~ImgMgr() {
    release();
}

void ImgMgr::onLoadEnd() {
    checkColumns({"imgname", "plistname", "imgfile", "format"});
    for (int row = 1; row < getHeight(); ++row) {
        const char* const name = readKey("imgname", row, "image name");
        if (!name) {
            continue;
        }
        const char* const imageFile = readRequired("imgfile", row, "image file");
        if (!imageFile) {
            continue;
        }
        _ImgInfo info;
        info.plistName = readText("plistname", row);
        info.imageFile = imageFile;
        info.pixelFormat = pixelFormatFromWord(readText("format", row));
        // emplace leaves an existing entry untouched, so its texture and queued pointer survive
        // another load of the table.
        m_sheets.emplace(name, std::move(info));
    }
}

const ImgMgr::_ImgInfo* ImgMgr::findInfo(const std::string& name) const {
    const auto found = m_sheets.find(name);
    return found == m_sheets.end() ? nullptr : &found->second;
}

engine::SpriteFrame* ImgMgr::getFrame(const std::string& name) const {
    return engine::SpriteFrameCache::instance().spriteFrameByName(name + ".png");
}

engine::Sprite* ImgMgr::loadImg(const std::string& name, const engine::PixelFormat format) const {
    (void)format;
    // A cached frame wins over the row. Without one, a row that names a whole sheet gives a sprite
    // of the entire sheet image.
    if (engine::SpriteFrame* frame = getFrame(name)) {
        return engine::Sprite::createWithSpriteFrame(frame);
    }
    const _ImgInfo* info = findInfo(name);
    if (!info || info->imageFile.empty()) {
        return nullptr;
    }
    engine::Sprite* sprite = engine::Sprite::create(info->imageFile);
    engine::TextureCache::instance().usageReport();
    return sprite;
}

void ImgMgr::addSpriteFrames(const std::string& name) {
    const auto found = m_sheets.find(name);
    // The texture reference is weak, so repeated calls do nothing while the texture lives, and
    // load the sheet again once it is gone.
    if (found == m_sheets.end() || found->second.texture) {
        return;
    }
    _ImgInfo& info = found->second;
    // Set before both cache calls, so that a texture they create gets this sheet's format.
    engine::setDefaultPixelFormat(info.pixelFormat);
    if (!info.plistName.empty()) {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(info.plistName, info.imageFile);
    }
    // Decoded when first drawn (or already decoding, when staged loading queued it).
    info.texture = engine::TextureCache::instance().addImage(info.imageFile);
}

engine::SpriteBatchNode* ImgMgr::addBatchNode(const std::string& name) const {
    const _ImgInfo* info = findInfo(name);
    if (!info) {
        return nullptr;
    }
    engine::Texture* texture = info->texture.get();
    // Staged loading does not fill info.texture; the queue entry holds the texture instead, so a
    // sheet loaded only in stages is served from here.
    if (!texture && info->queued) {
        texture = info->queued->texture();
    }
    if (!texture) {
        engine::logWarning("no batch node for %s: its sheet is not loaded", name.c_str());
        return nullptr;
    }
    return engine::SpriteBatchNode::create(texture);
}

void ImgMgr::removeRes(const std::string& name) {
    const auto found = m_sheets.find(name);
    if (found == m_sheets.end()) {
        return;
    }
    _ImgInfo& info = found->second;
    // Cleared by hand because another owner may keep the texture alive, and addSpriteFrames would
    // then take the sheet as still loaded.
    info.texture = nullptr;
    if (!info.plistName.empty()) {
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(info.plistName);
    }
    engine::TextureCache::instance().removeTextureForKey(info.imageFile);
}

void ImgMgr::addAsyncImg(const std::string& name) {
    const auto found = m_sheets.find(name);
    if (found == m_sheets.end()) {
        return;
    }
    _ImgInfo& info = found->second;
    AsyncImg* image = AsyncImg::create(this, info.plistName, info.imageFile, info.pixelFormat);
    // The queue takes its reference before the row stores the plain pointer. A second call for the
    // same name appends another entry, which is counted too, and the row then points at the newer
    // one.
    m_queue.emplace_back(image);
    info.queued = image;
}

void ImgMgr::startAsyncLoad(engine::Ref* target, std::function<void()> callback) {
    m_target = target;
    m_callback = std::move(callback);
    m_loading = true;
    for (const auto& image : m_queue) {
        // Failed entries become unsettled and are tried again; entries that hold a texture stay
        // settled and are skipped.
        image->clearFailure();
        if (!image->isSettled()) {
            // Every queued sheet decodes on a worker thread from now on; each
            // staged step takes its texture, decoded or still decoding.
            const engine::ScopedPixelFormat format(image->pixelFormat());
            engine::TextureCache::instance().addImageInBackground(image->imageFile());
        }
    }
    recount();
    // An empty queue also counts as finished, 0 of 0, so the callback runs at once.
    if (m_loadedCount == queueLength()) {
        notifyTarget();
        m_loading = false;
    }
}

void ImgMgr::onIdle_Load(const float dt) {
    (void)dt;
    if (!m_loading) {
        return;
    }
    // From 10, nine calls bring the countdown to 1 and return; the tenth brings it to 0 and does
    // the step.
    if (--m_countdown >= 1) {
        return;
    }
    m_countdown = kStageFrames;
    // Held for the step: the callback may empty the queue.
    const engine::RefPtr<AsyncImg> image = nextUnsettled();
    if (!image) {
        return;
    }
    engine::setDefaultPixelFormat(image->pixelFormat());
    engine::Texture* texture = engine::TextureCache::instance().addImageInBackground(image->imageFile());
    if (!texture) {
        // Settled without a texture, so the boot goes on instead of waiting forever.
        engine::logError("staged loading: image %s could not be loaded", image->imageFile().c_str());
    }
    // The progress callback runs inside this call, before the lines below add this sheet's frames
    // to the frame cache.
    image->onLoadTextureAsync(texture);
    if (!image->plistName().empty()) {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(image->plistName(), image->imageFile());
    }
    engine::TextureCache::instance().usageReport();
}

void ImgMgr::onAsyncLoadFinish(AsyncImg* image) {
    (void)image;
    // Recounted first, so that a callback reading loadedCount includes this image, for example 2
    // of 3 after the second.
    recount();
    notifyTarget();
    // Compared after the callback, which may have changed the queue: if it called release, both
    // sides are 0 and loading ends.
    if (m_loadedCount == queueLength()) {
        m_loading = false;
    }
}

void ImgMgr::release() {
    // The rows' plain pointers are cleared before the queue drops its references, or they would be
    // left dangling.
    for (auto& [name, info] : m_sheets) {
        info.queued = nullptr;
    }
    m_queue.clear();
    m_loadedCount = 0;
}

// Counted from scratch because clearFailure can turn settled entries back into unsettled ones.
// Failed entries count as loaded here, so progress can reach the full queue length.
void ImgMgr::recount() {
    m_loadedCount = 0;
    for (const auto& image : m_queue) {
        m_loadedCount += image->isSettled() ? 1 : 0;
    }
}

void ImgMgr::notifyTarget() {
    // The weak target reads null once it is destroyed, which keeps a callback that captured its
    // raw pointer from running.
    if (m_target && m_callback) {
        // A copy: the callback may start staged loading anew.
        const std::function<void()> callback = m_callback;
        callback();
    }
}

// Takes entries in the order they were queued. A failed one is passed over until startAsyncLoad
// clears its failure.
AsyncImg* ImgMgr::nextUnsettled() const {
    for (const auto& image : m_queue) {
        if (!image->isSettled()) {
            return image.get();
        }
    }
    return nullptr;
}

}  // namespace lumen
