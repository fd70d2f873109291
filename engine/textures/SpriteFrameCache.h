#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

// Sprite frames by name, loaded from the frame lists of sprite sheets. The
// cache holds one reference to each frame; a sprite that shows a frame keeps
// it (and its texture) alive after the cache drops it.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds the frames of a sheet over the texture of `textureFile` (loaded
    // through the texture cache in the default pixel format); an empty name
    // takes the sheet's own, beside the list. A sheet already added is not
    // read again. When the image cannot be loaded the frames are still added,
    // without a texture, so their sizes stay real. A frame name that is
    // already cached keeps its first frame. False (logged) when the list
    // cannot be read or is no sheet.
    bool addSpriteFramesWithFile(const std::string& listFile, const std::string& textureFile = "");
    // A frame made elsewhere (a glyph cell, a single image); an existing name wins.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no sheet added holds the name; nothing is logged, callers test with it.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool isSheetLoaded(const std::string& listFile) const { return m_sheets.count(listFile) != 0; }

    // Drops the frames this list added.
    void removeSpriteFramesFromFile(const std::string& listFile);
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();

    std::size_t size() const { return m_frames.size(); }
    // Counts every change of the names held: a list of frames looked up
    // earlier still holds while this reads the same.
    unsigned changes() const { return m_changes; }

private:
    SpriteFrameCache() = default;

    static std::string besideList(const std::string& listFile, const std::string& fileName);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    // The frames each sheet added, by list file name.
    std::map<std::string, std::vector<RefPtr<SpriteFrame>>> m_sheets;
    unsigned m_changes = 0;
};

}  // namespace engine
