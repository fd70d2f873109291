/*
 * Loads sprite sheets into a map from name to frame and remembers, per list file, which frames
 * that file contributed. Loading reads the list, finds the image, then creates and registers the
 * frames; removal by file walks that record back. Both maps hold references, and m_changes moves
 * on as the name map changes.
 */
#include "engine/textures/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/plist/PropertyListReader.h"
#include "engine/textures/SpriteSheet.h"
#include "engine/textures/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

// The slash is kept: "ui/menu.plist" with "menu.png" gives "ui/menu.png". A list without a
// directory leaves the name as it is.
std::string SpriteFrameCache::besideList(const std::string& listFile, const std::string& fileName) {
    const auto slash = listFile.rfind('/');
    return slash == std::string::npos ? fileName : listFile.substr(0, slash + 1) + fileName;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& listFile, const std::string& textureFile) {
    if (isSheetLoaded(listFile)) {
        return true;
    }
    const std::optional<PlistValue> list = loadPropertyListDict(listFile);
    const std::optional<SpriteSheet> sheet = list ? SpriteSheet::read(*list, listFile) : std::nullopt;
    if (!sheet) {
        logWarning("sprite frames not added: %s", listFile.c_str());
        return false;
    }
    const std::string imageFile = textureFile.empty() ? besideList(listFile, sheet->textureFileName) : textureFile;
    // A missing image does not stop the load: the frames are created with a null texture and keep
    // their sizes.
    Texture* texture = TextureCache::instance().addImage(imageFile);
    if (!texture) {
        logWarning("sprite frames of %s added without their image %s", listFile.c_str(), imageFile.c_str());
    }
    // Creates the sheet's record even if every entry is then skipped. It comes after the list has
    // been read, so a failed read leaves no record.
    std::vector<RefPtr<SpriteFrame>>& added = m_sheets[listFile];
    for (const SpriteSheet::Frame& entry : sheet->frames) {
        // The first frame under a name wins. A skipped entry is not recorded for this sheet, so
        // removing the sheet leaves the other frame alone.
        if (m_frames.count(entry.name) != 0) {
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.sourceSize);
        if (!frame) {
            logWarning("sprite frame \"%s\" of %s left out", entry.name.c_str(), listFile.c_str());
            continue;
        }
        // Removal by file looks frames up by their own name, so it must match the map key.
        frame->setName(entry.name);
        m_frames[entry.name] = frame;
        added.push_back(frame);
        ++m_changes;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || m_frames.count(name) != 0) {
        return;
    }
    // A frame that already has a name keeps it, so its name may differ from the key it is found
    // by.
    if (frame->name().empty()) {
        frame->setName(name);
    }
    m_frames[name] = frame;
    ++m_changes;
}

// The pointer is not retained for the caller, who must do so to hold the frame past its removal.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    const auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& listFile) {
    const auto sheet = m_sheets.find(listFile);
    if (sheet == m_sheets.end()) {
        return;
    }
    for (const RefPtr<SpriteFrame>& frame : sheet->second) {
        const auto found = m_frames.find(frame->name());
        // Only the frame this sheet added; the name may have been replaced since.
        if (found != m_frames.end() && found->second.get() == frame.get()) {
            m_frames.erase(found);
            ++m_changes;
        }
    }
    m_sheets.erase(sheet);
}

// A frame that came from a sheet stays referenced by that sheet's record until the sheet is
// removed as well.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (m_frames.erase(name) != 0) {
        ++m_changes;
    }
}

void SpriteFrameCache::removeAllSpriteFrames() {
    m_frames.clear();
    m_sheets.clear();
    // Counts as one change however many frames there were, even none.
    ++m_changes;
}

}  // namespace engine
