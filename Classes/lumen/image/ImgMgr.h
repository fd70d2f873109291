#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/PixelFormat.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture.h"
#include "lumen/image/AsyncImg.h"
#include "lumen/table/CheckedTable.h"

namespace lumen {

// The one way the game gets sprite frames, sprites, sheets and batch nodes:
// the table "imgmgr.csv" maps an image name to a sheet (a frame list and its
// image file) and the pixel format of the sheet's texture. Every picture is
// looked up as the frame named after the image name plus ".png".
//
// During the boot scene a few large sheets load in stages: one image every
// tenth frame, with a progress callback after each; their pictures decode on
// worker threads from the start of the staged loading. Every other sheet's
// picture decodes when it is first drawn. Main thread only.
class ImgMgr : public CheckedTable {
public:
    struct _ImgInfo {
        std::string plistName;  // empty for a single image without frames
        std::string imageFile;
        engine::PixelFormat pixelFormat = engine::PixelFormat::RGBA8888;
        // Set by addSpriteFrames; the texture cache holds it, so it reads
        // null once the cache has let it go.
        engine::WeakPtr<engine::Texture> texture;
        // The newest staged-loading entry made for this name; the queue owns it.
        AsyncImg* queued = nullptr;
    };

    static constexpr const char* kFileName = "imgmgr.csv";
    static constexpr int kStageFrames = 10;

    static ImgMgr& getSingleton();

    ImgMgr() : CheckedTable(kFileName) {}
    ~ImgMgr() override;

    // The frame "<name>.png" of a loaded sheet; null when no loaded sheet has it.
    engine::SpriteFrame* getFrame(const std::string& name) const;
    // A new autoreleased sprite of the frame "<name>.png", else of the row's
    // image file; null when neither exists. The format is not used.
    engine::Sprite* loadImg(const std::string& name,
                            engine::PixelFormat format = engine::PixelFormat::RGBA8888) const;

    // Loads the row's sheet once: its pixel format becomes (and stays) the
    // default, its frames go into the frame cache, its texture is kept.
    void addSpriteFrames(const std::string& name);
    // A new batch node over the sheet's texture, or over the texture that
    // staged loading gave it; null when it has neither.
    engine::SpriteBatchNode* addBatchNode(const std::string& name) const;
    // Drops the sheet's frames and its texture from the caches. A staged
    // entry for the name keeps its texture.
    void removeRes(const std::string& name);

    // Appends a staged-loading entry for the row.
    void addAsyncImg(const std::string& name);
    // Starts staged loading. The callback runs after every staged image (at
    // once when every queued image is already loaded) while the target lives.
    void startAsyncLoad(engine::Ref* target, std::function<void()> callback);
    template <class T>
    void startAsyncLoad(T* target, void (T::*callback)()) {
        startAsyncLoad(target, [target, callback] { (target->*callback)(); });
    }
    // One staged step; the boot scene calls it every frame. dt is not used.
    void onIdle_Load(float dt);
    void onAsyncLoadFinish(AsyncImg* image);

    // Destroys every queued image and empties the queue.
    void release();

    const _ImgInfo* findInfo(const std::string& name) const;
    int loadedCount() const { return m_loadedCount; }
    int queueLength() const { return static_cast<int>(m_queue.size()); }
    bool isLoading() const { return m_loading; }

protected:
    // The first row of a name wins, also over the rows of an earlier load. A
    // row without a name or without an image file cell is skipped.
    void onLoadEnd() override;

private:
    void recount();
    void notifyTarget();
    AsyncImg* nextUnsettled() const;

    std::vector<engine::RefPtr<AsyncImg>> m_queue;
    int m_loadedCount = 0;
    int m_countdown = kStageFrames;
    bool m_loading = false;
    std::function<void()> m_callback;
    engine::WeakPtr<engine::Ref> m_target;
    std::map<std::string, _ImgInfo> m_sheets;
};

}  // namespace lumen
