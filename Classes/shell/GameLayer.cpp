/*
 * Drives the map scene from two sources: a scheduled frame tick and the touch dispatcher. Tracked
 * fingers live in a map keyed by touch id, and how many are in it decides whether an event counts
 * as a one-finger drag or a pinch. Each finger keeps its start point, so the map receives offsets
 * from the start rather than steps. Handlers are registered while the layer is on stage, and the
 * destructor undoes what init set up with the player state and the map.
 */
#include "shell/GameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "lumen/image/ImgMgr.h"
#include "shell/MainUI.h"
#include "shell/MapScenePort.h"

namespace {

// The boot scene's sheets, no longer needed once the map is up.
constexpr const char* kBootSheets[] = {"helloworld", "ui_loading_img", "ui_loading_logo"};

}  // namespace

// On failure the layer is released at once; on success it is autoreleased, so the caller must add
// it to a parent or retain it to keep it alive.
GameLayer* GameLayer::create(MapScenePort* port) {
    GameLayer* const layer = new GameLayer();
    if (!layer->init(port ? port : &mapScenePort())) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameLayer::init(MapScenePort* port) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_map = port;
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    for (const char* const sheet : kBootSheets) {
        images.removeRes(sheet);
    }
    // The player state now holds a pointer to this layer, which the destructor clears so that no
    // call reaches a deleted object.
    fort::LogicInfo::getSingleton().setClearTouchFunc(this, &GameLayer::clearTouch);
    const engine::Size window = engine::Director::instance().windowSize();
    engine::Node* const world = m_map->init(static_cast<int>(window.width), static_cast<int>(window.height));
    if (world) {
        addChild(world, 0);
    } else {
        engine::logWarning("map touch layer: the map scene gave no world node");
    }
    schedule("onIdle", [this](float dt) { onIdle(dt); });
    return true;
}

GameLayer::~GameLayer() {
    fort::LogicInfo::getSingleton().setClearTouchFunc<GameLayer>(nullptr, nullptr);
    // The port is still null when the base init failed, because create then destroys a layer that
    // never received one.
    if (m_map) {
        m_map->releaseWorldNode();
    }
}

void GameLayer::onEnter() {
    engine::Layer::onEnter();
    engine::TouchDispatcher::instance().addStandardHandler(this, 0);
}

void GameLayer::onExit() {
    // The cast passes the same base-class pointer that the dispatcher deals with, since the layer
    // has two base classes.
    engine::TouchDispatcher::instance().removeHandler(static_cast<engine::StandardTouchHandler*>(this));
    engine::Layer::onExit();
}

// ----- the frame tick -------------------------------------------------------

void GameLayer::onIdle(float dt) {
    lumen::MapFont2Mgr::getSingleton().onIdel(dt);
    fort::HttpClient::getSingleton().onIdle();
    // Whole milliseconds, the remainder carried: 60 frames make 1000 ms.
    m_pendingMs += static_cast<double>(dt) * 1000.0;
    // The cast drops the fraction and the next line keeps it. At 1/60 s a frame brings about 16.67
    // ms: 16 go to the map and 0.67 stay, so the next frame has 17.33 and hands over 17.
    const int ms = static_cast<int>(m_pendingMs);
    m_pendingMs -= ms;
    m_map->onIdle(ms);
    sendKeepAlive();
    MainUI::showOldMsg();
}

void GameLayer::sendKeepAlive() {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    const int now = fort::LogicInfo::nowSeconds();
    if (now - state.m_keepAliveTime >= kKeepAliveSeconds) {
        // The time is stamped before the request goes out, so this method waits another full
        // interval whatever becomes of the request.
        state.m_keepAliveTime = now;
        fort::HttpClient::getSingleton().keeplive();
    }
}

// ----- fingers --------------------------------------------------------------

GameLayer::_TouchNode GameLayer::nodeFor(const engine::Touch& touch) const {
    // Positions are in the layer's own space and cut to whole numbers. Start and current point are
    // equal here, so a new finger has offset zero.
    const engine::Vec2 point = convertToNodeSpace(touch.location());
    _TouchNode node;
    node.id = touch.id();
    node.x = static_cast<int>(point.x);
    node.y = static_cast<int>(point.y);
    node.startX = node.x;
    node.startY = node.y;
    return node;
}

void GameLayer::clearTouch() {
    m_touches.clear();
    m_ignoreTouch = false;
}

// The branches look at how many fingers are tracked in total, not at how many this event brought,
// because fingers may land in separate events.
void GameLayer::touchesBegan(const Touches& touches) {
    int newTouches = 0;
    int lastNewId = 0;
    for (const engine::Touch* const touch : touches) {
        // An id already tracked keeps its start point, so a repeated begin does not reset the
        // drag.
        if (m_touches.count(touch->id()) == 0) {
            m_touches[touch->id()] = nodeFor(*touch);
            ++newTouches;
            lastNewId = touch->id();
        }
    }
    if (m_touches.size() == 1) {
        const _TouchNode& finger = m_touches.begin()->second;
        if (m_map->mapTouchEnabled() && !m_ignoreTouch) {
            m_map->onTouchBegan(finger.x, finger.y);
        }
    } else if (m_touches.size() == 2) {
        const _TouchNode& first = m_touches.begin()->second;
        // The map is sorted by id, not by landing time. If finger 3 is down and finger 1 lands,
        // the first entry is the new one, so the id is compared with the last new id.
        const _TouchNode& second = std::next(m_touches.begin())->second;
        // The finger that was down already.
        const _TouchNode& earlier = first.id != lastNewId ? first : second;
        if (m_ignoreTouch) {
            return;
        }
        // One new finger means the other had begun a drag, which must end before the zoom starts.
        // When both land in one event no drag was begun, so there is none to end.
        if (newTouches == 1) {
            m_map->onTouchEnded(earlier.x - earlier.startX, earlier.y - earlier.startY);
        }
        beginPinch(first, second);
    } else if (m_touches.size() >= 3) {
        m_map->chgScaleMode(true);
    }
}

namespace {

float spread(const GameLayer::_TouchNode& a, const GameLayer::_TouchNode& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

// Records the scale and finger distance that pinch measures against for the whole gesture.
void GameLayer::beginPinch(const _TouchNode& first, const _TouchNode& second) {
    m_pinchStartScale = m_map->getScale();
    m_pinchStartDistance = spread(first, second);
    m_map->chgScaleMode(true);
}

void GameLayer::touchesMoved(const Touches& touches) {
    if (!m_map->mapTouchEnabled()) {
        return;
    }
    for (const engine::Touch* const touch : touches) {
        const auto tracked = m_touches.find(touch->id());
        if (tracked != m_touches.end()) {
            // Only the current point is copied. The fresh node's start equals its position, so
            // storing it whole would reset the offset to zero.
            const _TouchNode now = nodeFor(*touch);
            tracked->second.x = now.x;
            tracked->second.y = now.y;
        }
    }
    // Checked after the update, so positions stay current even while the touch is ignored.
    if (m_ignoreTouch) {
        return;
    }
    if (m_touches.size() == 1) {
        const _TouchNode& finger = m_touches.begin()->second;
        // The offset is the total since the start: a finger down at x 100 that moves to 130 and
        // then 150 reports 30 and then 50.
        m_map->onTouchMoved(finger.x - finger.startX, finger.y - finger.startY);
    } else if (m_touches.size() == 2) {
        pinch();
    }
}

void GameLayer::pinch() {
    const _TouchNode& p1 = m_touches.begin()->second;
    const _TouchNode& p2 = std::next(m_touches.begin())->second;
    const float distance = spread(p1, p2);
    // A zero start distance would be a divisor below, so the baseline is taken again and this
    // event does not zoom.
    if (m_pinchStartDistance <= 0) {
        // Both fingers landed on one point: the pinch starts from here.
        m_pinchStartDistance = distance;
        m_pinchStartScale = m_map->getScale();
        return;
    }
    // Smaller coordinate plus half the gap, in whole numbers: x 100 and 205 give 100 + 105 / 2 =
    // 152.
    const int cx = std::min(p1.x, p2.x) + std::abs(p1.x - p2.x) / 2;
    const int cy = std::min(p1.y, p2.y) + std::abs(p1.y - p2.y) / 2;
    // The scale is taken from the start of the pinch, not from the last event, so rounding does
    // not build up. Fingers 100 apart at scale 0.8 and now 150 apart give 1.2.
    m_map->setScale(distance / m_pinchStartDistance * m_pinchStartScale,
                    engine::Vec2(static_cast<float>(cx), static_cast<float>(cy)));
}

void GameLayer::touchesEnded(const Touches& touches) {
    // Taken before the erasures, as the count afterwards cannot tell how many fingers the gesture
    // had.
    const std::size_t before = m_touches.size();
    int removed = 0;
    _TouchNode last;
    for (const engine::Touch* const touch : touches) {
        const auto tracked = m_touches.find(touch->id());
        if (tracked != m_touches.end()) {
            last = tracked->second;
            m_touches.erase(tracked);
            ++removed;
        }
    }
    if (before >= 3) {
        return;
    }
    if (m_touches.empty()) {
        m_map->setSpringBack(true);
        // Both fingers of a pinch lifted together: zooming ends, and there is no drag to finish.
        if (removed == 2) {
            m_map->chgScaleMode(false);
            return;
        }
        m_map->clearTouchHeld();
        // With nothing removed, the node holds no real finger and there is no offset to report.
        if (removed == 0 || !m_map->mapTouchEnabled()) {
            return;
        }
        // The ignored touch has now lifted: its end is swallowed and the next touch counts again.
        if (m_ignoreTouch) {
            m_ignoreTouch = false;
        } else {
            m_map->onTouchEnded(last.x - last.startX, last.y - last.startY);
        }
    } else if (m_touches.size() == 1 && removed > 0) {
        m_map->chgScaleMode(false);
        m_map->setSpringBack(false);
        _TouchNode& remaining = m_touches.begin()->second;
        // The finger left over from a pinch starts a new drag where it is now. With its old start
        // point the map would jump by the distance it travelled during the zoom.
        remaining.startX = remaining.x;
        remaining.startY = remaining.y;
        m_map->onTouchBegan(remaining.x, remaining.y);
    }
}

void GameLayer::touchesCancelled(const Touches& touches) {
    // A cancelled finger is handled as a lifted one, so it does not stay tracked and turn the next
    // single touch into a pinch.
    touchesEnded(touches);
}
