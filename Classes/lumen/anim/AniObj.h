#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

namespace lumen {

// Base of the table-driven effect animations. The effect manager creates an
// object of the row's kind attached to a parent node; the caller places it
// and starts it in the same frame; the manager advances it every frame and
// drops it when it is finished and was asked to be released then.
class AniObj : public engine::Ref {
public:
    // A bare object; nothing in the game makes one, the kinds derive from it.
    static AniObj* create();
    bool init() { return true; }

    // Kinds start their actions; a second start while running does nothing.
    virtual void start() {}
    // Every kind calls this first: the elapsed time grows by dt seconds.
    virtual void onIdle(float dt);
    virtual bool isFinish() const { return false; }
    // Takes the kind's node out of the scene and drops its references.
    virtual void releaseImp() {}
    virtual void setPosition(engine::Vec2 position) { (void)position; }
    // Stores the parent; kinds also add their node to it with z.
    virtual void setParent(engine::Node* parent, int z);
    virtual void setScale(float scale) { (void)scale; }
    virtual void setAnchorPoint(engine::Vec2 anchor) { (void)anchor; }

    // A looping object with a positive time limit that has run that long.
    bool isLoopEnd() const;
    // Null once the parent node is gone.
    engine::Node* getParent() const { return m_parent.get(); }

    bool isReleaseWhenFinished() const { return m_releaseWhenFinished; }
    void setReleaseWhenFinished(bool release) { m_releaseWhenFinished = release; }
    bool isLoop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    float elapsed() const { return m_elapsed; }
    // Seconds; 0 or less means none.
    float timeLimit() const { return m_timeLimit; }
    void setTimeLimit(float seconds) { m_timeLimit = seconds; }
    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    AniObj() = default;

private:
    bool m_releaseWhenFinished = false;
    bool m_loop = false;
    float m_elapsed = 0;
    float m_timeLimit = -1;
    std::string m_name;
    engine::WeakPtr<engine::Node> m_parent;
};

}  // namespace lumen
