/*
 * Loads effect rows from a table, builds animation objects from them and drives those objects
 * until they are dropped. onLoadEnd checks each row once and stores it by name; newAniObj looks
 * the row up, lets createKind build the matching class and records the object in m_live. onIdle
 * then advances the shared speed-up manager and each live object. Every removal goes through drop,
 * which gives back the reference taken in newAniObj.
 */
#include "lumen/anim/AniObjMgr.h"

#include "engine/base/Log.h"
#include "lumen/anim/AniObj_Down.h"
#include "lumen/anim/AniObj_Flash.h"
#include "lumen/anim/AniObj_FlyingFont.h"
#include "lumen/anim/AniObj_FlyingFont2.h"
#include "lumen/anim/AniObj_Move.h"
#include "lumen/anim/AniObj_Normal.h"
#include "lumen/anim/AniObj_WaitFadeOut.h"

namespace lumen {

namespace {

// The seven integer columns must stay last and in order, because kIntColumns starts at index 4 and
// onLoadEnd reads them by position.
const char* const kColumns[] = {"name",       "type",       "str_param1", "str_param2", "int_param1", "int_param2",
                                "int_param3", "int_param4", "int_param5", "int_param6", "int_param7"};
// "int_param1" .. "int_param7".
const char* const* const kIntColumns = kColumns + 4;

float seconds(const int milliseconds) {
    return static_cast<float>(milliseconds / 1000.0);
}

float factor(const int hundredths) {
    return static_cast<float>(hundredths / 100.0);
}

}  // namespace

AniObjMgr& AniObjMgr::getSingleton() {
    static AniObjMgr manager;
    return manager;
}

AniObjMgr::AniObjMgr() : CheckedTable(kFileName), m_speedUp(ActionManager_SpeedUp::create()) {}

AniObjMgr::~AniObjMgr() {
    // m_live holds plain pointers, so their references have to be given back explicitly.
    cleanup();
}

void AniObjMgr::onLoadEnd() {
    if (!requireColumns(kColumns)) {
        return;
    }
    for (int row = 1; row < getHeight(); ++row) {
        const char* const name = readKey("name", row);
        if (!name) {
            continue;
        }
        const char* const type = readRequired("type", row);
        if (!type) {
            continue;
        }
        _AniObjInfo info;
        // For an unknown word info.type has been set to kAniNormal, so the row must still pass the
        // checks for that kind below.
        if (!aniObjKindFromWord(type, info.type)) {
            engine::logWarning("%s: %s has the unknown type \"%s\"; it plays as normal", kFileName, name, type);
        }
        info.strParam1 = readText("str_param1", row);
        info.strParam2 = readText("str_param2", row);
        for (int i = 0; i < 7; ++i) {
            info.intParam[i] = readInt(kIntColumns[i], row);
        }
        // Checking here lets createKind pass counts and times on without testing them again.
        if (const char* fault = aniObjRowFault(info)) {
            engine::logWarning("%s: %s refused: %s", kFileName, name, fault);
            continue;
        }
        m_rows.emplace(name, std::move(info));
    }
}

const AniObjMgr::_AniObjInfo* AniObjMgr::findRow(const std::string& name) const {
    const auto found = m_rows.find(name);
    return found == m_rows.end() ? nullptr : &found->second;
}

AniObj* AniObjMgr::newAniObj(engine::Node* node, const std::string& name, const bool releaseWhenFinished,
                             const bool loop, const float timeLimit, const int z, const bool useSpeedUp,
                             const int* moveParams, const bool forceNew) {
    if (!node) {
        return nullptr;
    }
    const _AniObjInfo* row = findRow(name);
    if (!row) {
        return nullptr;
    }
    // A reused object keeps its own z, release flag and action manager; of the new request only
    // the time limit has an effect.
    if (loop && !forceNew) {
        if (AniObj* existing = findAniObj(node, name)) {
            if (timeLimit > 0) {
                // A negative limit means none and is replaced, not added to: -1 with 3 gives 3,
                // while 2 with 3 gives 5. A request of 0 or less leaves the limit alone.
                existing->setTimeLimit(existing->timeLimit() < 0 ? timeLimit : existing->timeLimit() + timeLimit);
            }
            return existing;
        }
    }
    AniObj* object = createKind(*row, loop, moveParams, useSpeedUp ? m_speedUp.get() : nullptr);
    if (!object) {
        return nullptr;
    }
    // This reference keeps the object alive while it is listed; drop releases it.
    object->retain();
    m_live.push_back(object);
    object->setParent(node, z);
    object->setReleaseWhenFinished(releaseWhenFinished);
    object->setName(name);
    object->setLoop(loop);
    object->setTimeLimit(timeLimit);
    return object;
}

AniObj* AniObjMgr::createKind(const _AniObjInfo& row, const bool loop, const int* moveParams,
                              engine::ActionManager* manager) const {
    // The meaning of each parameter depends on the kind. Times become seconds and scales become
    // factors for some kinds, so 1500 turns into 1.5 and 150 hundredths also into 1.5, while the
    // wait-fade and flying-font kinds receive the raw integers.
    const int* p = row.intParam;
    switch (row.type) {
        case kAniFlash:
            return AniObj_Flash::create(row.strParam1, p[0], seconds(p[1]), factor(p[2]), seconds(p[3]), loop,
                                        manager);
        case kAniMove: {
            AniObj_Move::Path path;
            if (moveParams) {
                // The caller's array must hold at least six integers, since its length cannot be
                // checked here.
                path = {moveParams[0], moveParams[1], moveParams[2], moveParams[3], seconds(moveParams[4]),
                        moveParams[5] != 0};
            } else {
                engine::logWarning("moving effect started without its path: it stays in place");
            }
            return AniObj_Move::create(row.strParam1, p[0], seconds(p[1]), path, manager);
        }
        case kAniDown: {
            const AniObj_Down::Fall fall{row.strParam1, p[0], seconds(p[1]), row.strParam2, p[2],
                                         seconds(p[3]), p[4], seconds(p[5]), p[6]};
            return AniObj_Down::create(fall, manager);
        }
        case kAniWaitFadeOut:
            return AniObj_WaitFadeOut::create(row.strParam1, p[0], p[1], p[2], manager);
        case kAniFlyingFont:
            return AniObj_FlyingFont::create(row.strParam1, p[0], p[1], manager);
        case kAniFlyingFont2:
            return AniObj_FlyingFont2::create(p[0], p[1], manager);
        case kAniNormal:
        default:
            return AniObj_Normal::create(row.strParam1, p[0], seconds(p[1]), factor(p[2]), loop, manager);
    }
}

void AniObjMgr::onIdle(const float dt) {
    // Nothing puts the speed-up manager on the scheduler: its actions move here.
    m_speedUp->update(dt);
    std::size_t i = 0;
    while (i < m_live.size()) {
        AniObj* object = m_live[i];
        object->onIdle(dt);
        if (object->isFinish() && object->isReleaseWhenFinished()) {
            // Dropping moves the next object into this slot, so the index advances only when the
            // object stays.
            drop(i);
        } else {
            ++i;
        }
    }
}

AniObj* AniObjMgr::findAniObj(const engine::Node* node, const std::string& name) const {
    for (AniObj* object : m_live) {
        // An object whose parent is gone reports null and therefore no longer matches any existing
        // node.
        if (object->getParent() == node && object->name() == name) {
            return object;
        }
    }
    return nullptr;
}

void AniObjMgr::releaseAllAni(const engine::Node* node) {
    std::size_t i = 0;
    while (i < m_live.size()) {
        if (m_live[i]->getParent() == node) {
            drop(i);
        } else {
            ++i;
        }
    }
}

void AniObjMgr::delAni(const engine::Node* node, AniObj* object) {
    for (std::size_t i = 0; i < m_live.size(); ++i) {
        // The passed pointer is compared first and followed only once it is found in the list.
        if (m_live[i] == object && object->getParent() == node) {
            drop(i);
            return;
        }
    }
}

void AniObjMgr::cleanup() {
    while (!m_live.empty()) {
        drop(0);
    }
}

void AniObjMgr::drop(const std::size_t index) {
    AniObj* object = m_live[index];
    m_live.erase(m_live.begin() + static_cast<std::ptrdiff_t>(index));
    // The object leaves the list before its teardown, so lookups made meanwhile cannot find it.
    // The release comes last because it may destroy the object; callers must not use their pointer
    // afterwards unless they hold a reference.
    object->releaseImp();
    object->release();
}

}  // namespace lumen
