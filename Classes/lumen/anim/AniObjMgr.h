#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "lumen/anim/ActionManager_SpeedUp.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObjRow.h"
#include "lumen/table/CheckedTable.h"

namespace lumen {

// The table "aniobj.csv", the factory of effect animations and the owner of
// every live one. Callers start an effect with newAniObj, place it and start
// it in the same frame; the map scene's tick advances them all; finished
// objects started as release-when-finished are dropped then, the others by
// the owner of their node (releaseAllAni, delAni) or by cleanup.
// Main thread only.
class AniObjMgr : public CheckedTable {
public:
    using _AniObjInfo = AniObjRow;

    static constexpr const char* kFileName = "aniobj.csv";

    static AniObjMgr& getSingleton();

    AniObjMgr();
    ~AniObjMgr() override;

    // An effect of the row `name` attached to node (z) but not started, or
    // null for a null node or an unknown name. A looping request (without
    // forceNew) for an effect that already lives on the node returns that
    // one, its time limit extended by a positive timeLimit. moveParams (start
    // x, start y, end x, end y, ms, ease) is read by the kind "move" only.
    AniObj* newAniObj(engine::Node* node, const std::string& name, bool releaseWhenFinished, bool loop,
                      float timeLimit, int z, bool useSpeedUp, const int* moveParams, bool forceNew);

    // Advances every live object by dt seconds.
    void onIdle(float dt);
    // The first live object of that name on the node; null if none.
    AniObj* findAniObj(const engine::Node* node, const std::string& name) const;
    // Drops every live object on the node, started or not, finished or not.
    void releaseAllAni(const engine::Node* node);
    // Drops that one object when it lives on the node.
    void delAni(const engine::Node* node, AniObj* object);
    // Drops every live object.
    void cleanup();

    const _AniObjInfo* findRow(const std::string& name) const;
    const std::map<std::string, _AniObjInfo>& rows() const { return m_rows; }
    std::size_t liveCount() const { return m_live.size(); }
    ActionManager_SpeedUp* speedUpManager() const { return m_speedUp.get(); }

protected:
    // The first row of a name wins, also over the rows of an earlier load. A
    // text without all eleven columns is refused whole; a row without a
    // name, without a type cell or that cannot play is skipped.
    void onLoadEnd() override;

private:
    AniObj* createKind(const _AniObjInfo& row, bool loop, const int* moveParams,
                       engine::ActionManager* manager) const;
    void drop(std::size_t index);

    std::map<std::string, _AniObjInfo> m_rows;
    // In creation order; one reference each.
    std::vector<AniObj*> m_live;
    engine::RefPtr<ActionManager_SpeedUp> m_speedUp;
};

}  // namespace lumen
