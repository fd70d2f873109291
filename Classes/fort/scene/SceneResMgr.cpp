/*
 * Keeps a table of the sheets the scene's objects asked for, keyed by name, and passes loading,
 * early decoding and removal on to the image manager. Objects call loadRes as they need sheets,
 * decodeAhead goes over what has gathered, and clearRes empties the table for the next scene.
 */
#include "fort/scene/SceneResMgr.h"

#include "engine/base/Log.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

// The shared building sheet stays loaded for good and is never counted.
bool isSharedSheet(const std::string& sheet) {
    // Matches the word anywhere in the name, so any sheet whose name contains it bypasses the
    // table.
    return sheet.find("building") != std::string::npos;
}

}  // namespace

SceneResMgr& SceneResMgr::getSingleton() {
    static SceneResMgr instance;
    return instance;
}

void SceneResMgr::loadRes(const std::string& sheet) {
    if (isSharedSheet(sheet)) {
        return;
    }
    const auto found = m_sheets.find(sheet);
    if (found != m_sheets.end()) {
        ++found->second.count;
        return;
    }
    m_sheets.emplace(sheet, _ResNode{sheet, 1});
    lumen::ImgMgr::getSingleton().addSpriteFrames(sheet);
}

void SceneResMgr::freeRes(const std::string&) {}

void SceneResMgr::clearRes() {
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    for (const auto& entry : m_sheets) {
        // The count is not consulted: a sheet requested five times is removed here once, like the
        // others.
        images.removeRes(entry.first);
    }
    m_sheets.clear();
    engine::logInfo("%s", engine::TextureCache::instance().usageReport().c_str());
}

void SceneResMgr::decodeAhead() const {
    const lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    for (const auto& entry : m_sheets) {
        const lumen::ImgMgr::_ImgInfo* const info = images.findInfo(entry.first);
        // A sheet without an entry or a texture is skipped.
        if (const engine::Texture* const texture = info ? info->texture.get() : nullptr) {
            texture->decodeAhead();
        }
    }
}

int SceneResMgr::count(const std::string& sheet) const {
    const auto found = m_sheets.find(sheet);
    return found == m_sheets.end() ? 0 : found->second.count;
}

}  // namespace fort
