// The unit's pictures: building them in init, placing them on the map,
// turning, the picture of each state, showing and hiding, and releasing.
#include <cstdio>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/effect/Progress2.h"
#include "fort/object/SceneGrid.h"
#include "fort/scene/PlayerScene.h"
#include "fort/scene/SceneResMgr.h"
#include "fort/skill/SkillMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonRules.h"
#include "fort/unit/SoldierInfo.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/font/FontMgr.h"
#include "lumen/font/MapFont.h"
#include "lumen/image/ImgMgr.h"
#include "ui/UIImgBMFont.h"

namespace fort {

namespace {

// Depths in the world layer.
constexpr int kBodyStartZ = 10;
// Low, middle and top effect layer. At the start, 4 lies under the body's 10 and 11 just over it;
// setLogicPos later moves the middle layer along with the body, while the other two keep their
// depth. The bars at 10201 stay over the top layer.
constexpr int kEffectZ[BaseObj::kEffectLayers] = {4, 11, 10200};
constexpr int kOverlayZ = 10201;
constexpr int kHeroIconZ = 10202;
// A flier or tower soldier is drawn this far above the ground order.
constexpr int kRaisedOrder = 1325;
// setLogicPos places a flier this far above its cell, and chgScenePos takes the same amount off
// again for the shadow.
constexpr float kFlierLift = 150.0f;
constexpr float kShadowScale = 2.0f;
constexpr int kTalentTimeLimit = 100000000;

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kRed{255, 0, 0};

// The actions a unit plays: strike, walk, stand, victory.
constexpr int kStrike = 0;
constexpr int kWalking = 1;
constexpr int kStanding = 3;
constexpr int kVictory = 4;

}  // namespace

// ----- building the pictures ---------------------------------------------------

void Person::init(int id, int x, int y, int startState, int talentSkill, int colour, int level) {
    unitId = id;
    rangedFlag = isShootAttack();
    loadFrames();
    // Without a picture an empty sprite takes its place, so the code below can use m_body without
    // asking.
    m_body = lumen::ImgMgr::getSingleton().loadImg(frameName(*soldierInfo, 1));
    if (!m_body) {
        m_body = engine::Sprite::create();
    }
    // Body, effect nodes and shadow share the unit's own action manager, so their actions run on
    // the unit's clock.
    m_body->setActionManager(m_actions.get());
    addToWorld(m_body.get(), kBodyStartZ);
    for (int layer = 0; layer < kEffectLayers; ++layer) {
        engine::Node* const node = engine::Node::create();
        node->setAnchorPoint({0.5f, 0.5f});
        node->setActionManager(m_actions.get());
        setEffectNode(layer, node);
        addToWorld(node, kEffectZ[layer]);
    }
    createOverlays(colour, level);
    const bool battle = LogicInfo::getSingleton().isAttackMode();
    if (m_hpBar) {
        // Heroes show their bar from the start, others only when they enter a battle already hurt.
        const bool shown = isHero() || (battle && getHP() < fixMaxHP());
        m_hpBar->setVisible(shown);
        if (shown) {
            // The maximum is raised to at least 1, so a unit with no hit points doesn't divide by
            // zero.
            m_hpBar->setProgress(static_cast<float>(getHP()) / static_cast<float>(std::max(fixMaxHP(), 1)));
            hpBarFade = 5.0f;
            if (m_skillBar) {
                m_skillBar->setVisible(true);
                if (autoSkillCd > 0) {
                    // The bar shows the share of the wait that is over: with a cooldown of 20 s
                    // and 5 s remaining it stands at (20 - 5) / 20 = 0.75.
                    m_skillBar->setProgress((autoSkillCd - autoSkillRemain) / autoSkillCd);
                }
            }
        }
    }
    m_shadow = lumen::ImgMgr::getSingleton().loadImg("person_shadow");
    if (m_shadow) {
        m_shadow->setAnchorPoint({0.5f, 0.5f});
        m_shadow->setScale(kShadowScale);
        m_shadow->setActionManager(m_actions.get());
        // Remembered because the scene handles the two kinds of shadow separately, and
        // releaseFromScene must name the same kind when it takes the shadow away.
        flyingShadow = isFlying() || placement == OnTower;
        if (m_scene) {
            flyingShadow ? m_scene->addFlyingShadow(m_shadow.get()) : m_scene->addShadow(m_shadow.get());
        }
    }
    // The position must come before the start state: once the state is DropDown, setLogicPos
    // returns without doing anything, and the landing in chgState reads the cell set here.
    setLogicPos(x, y);
    chgState(startState);
    if (battle && placement != OnTower) {
        retargetTimer = side == kAttacker ? 6.5f : side == kDefender ? 0.5f : 0.0f;
    }
    if (talentSkill != 0) {
        SkillMgr::getSingleton().addTalent(this, talentSkill);
        char name[32];
        // The hundreds digit of the skill id picks the effect: 1203 / 100 = 12, and 12 % 10 = 2,
        // which gives "talent2".
        std::snprintf(name, sizeof name, "talent%d", (talentSkill / 100) % 10);
        if (lumen::AniObj* const effect = lumen::AniObjMgr::getSingleton().newAniObj(
                getEffectNode(kEffectLow), name, true, true, kTalentTimeLimit, 0, false, nullptr, false)) {
            effect->start();
        }
    }
    if (startState == DropDown) {
        if (lumen::AniObj* const effect = lumen::AniObjMgr::getSingleton().newAniObj(
                getEffectNode(kEffectLow), "dropeff", true, false, -1.0f, 0, false, nullptr, false)) {
            effect->start();
        }
    }
    if (isHero()) {
        hpBarPinned = true;
    }
    stepTile = {x, y};
}

// Fills a first frame and, where possible, an animation for each drawn direction and action.
// Directions without drawings of their own are handled by countDirIndex and mirroring in chgDir.
void Person::loadFrames() {
    const SoldierInfo& row = *soldierInfo;
    const lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    const int drawn = std::min(row.dir, kDrawnDirections);
    for (int d = 0; d < drawn; ++d) {
        for (int a = 0; a < kActions; ++a) {
            const int count = row.frames[a];
            if (count <= 0) {
                continue;
            }
            const int first = firstFrameNumber(row, d, a);
            std::vector<engine::SpriteFrame*> frames;
            for (int n = first; n < first + count; ++n) {
                engine::SpriteFrame* const frame = images.getFrame(frameName(row, n));
                if (!frame) {
                    engine::logError("person no frame: %s (init, line 259)", frameName(row, n).c_str());
                }
                frames.push_back(frame);
            }
            m_firstFrames[d][a] = frames.front();
            if (a == kWalking) {
                // Standing has a higher action number than walking, so the loop reaches it later
                // and its own first frame, if there is one, replaces this one.
                m_firstFrames[d][kStanding] = frames.front();  // stands on its walk until it has standing frames
            }
            // A single frame or a missing one gives no animation. The unit then shows the still
            // first frame, and the strike cycle runs on its timer alone.
            if (count >= 2 && std::find(frames.begin(), frames.end(), nullptr) == frames.end()) {
                engine::Animation* const animation =
                    engine::Animation::create(frames, static_cast<float>(row.framesTime[a]) / 1000.0f);
                m_animations[d][a] = animation;
            }
        }
    }
}

void Person::createOverlays(int colour, int level) {
    const LogicInfo& state = LogicInfo::getSingleton();
    if (isHero()) {
        m_hpBar = Progress2::create("hero_hp", "hero_hp_bk", engine::Rect(3, 0, 2, 10));
        m_skillBar = Progress2::create("hero_scd", "hero_scd_bk", engine::Rect(1, 0, 2, 5));
        addToWorld(m_skillBar.get(), kOverlayZ);
        UIImgBMFont* const name = UIImgBMFont::create("", 20, 400, 1, -1);
        if (name) {
            addToWorld(name, kOverlayZ);
            name->setString(soldierInfo->Name);
            name->setAnchorPoint({0, 0});
            // Red marks the enemy's hero: the defending side, and only while attacking.
            name->setColor(state.isAttackMode() && side == kDefender ? kRed : kWhite);
            name->setVisible(true);
            m_nameLabel = name;
        }
        char icon[32];
        // Colours count from 1 but the pictures from 0, so colour 1 loads "hero_icon0".
        std::snprintf(icon, sizeof icon, "hero_icon%d", colour - 1);
        m_heroIcon = lumen::ImgMgr::getSingleton().loadImg(icon);
        if (m_heroIcon) {
            m_heroIcon->setAnchorPoint({0.5f, 0.0f});
            addToWorld(m_heroIcon.get(), kHeroIconZ);
            m_levelLabel = UIImgBMFont::create("", 20, 60, 1, -1);
            if (m_levelLabel) {
                m_levelLabel->setAnchorPoint({0.5f, 0.0f});
                // Levels are stored from 0 and shown from 1.
                m_levelLabel->setString(std::to_string(level + 1));
                m_levelLabel->setPosition(-7, 10);
                // As a child of the icon the label moves with it, so placeOverlays doesn't place
                // it. On release it has to be detached from the icon separately.
                m_heroIcon->addChild(m_levelLabel.get());
            }
        }
    } else {
        m_hpBar = Progress2::create("hp0", "hpbk0", engine::Rect(4, 0, 1, 11));
    }
    if (m_hpBar) {
        addToWorld(m_hpBar.get(), kOverlayZ);
    }
    if (!state.isAttackMode() && LogicInfo::isHero(unitId)) {
        m_recoverLabel = lumen::MapFont::create(lumen::FontMgr::getSingleton().getFont("scene_normal"), 30, 300, 0);
        if (m_recoverLabel) {
            m_recoverLabel->setSpaceWidth(20);
            addToWorld(m_recoverLabel.get(), kOverlayZ);
            // The recovery time the player state gives is always 0: the label stays empty.
        }
    }
}

void Person::addToWorld(engine::Node* node, int z) {
    // Without a scene or world layer the node simply stays without a parent, which is why
    // setLogicPos asks for the parent before it changes the order.
    if (node && m_scene && m_scene->getWorldLayer()) {
        m_scene->getWorldLayer()->addChild(node, z);
    }
}

void Person::removeFromWorld(engine::Node* node) {
    if (node) {
        node->removeFromParent(true);
    }
}

// ----- placing -------------------------------------------------------------------

void Person::setLogicPos(int x, int y) {
    // During a landing or a jump the body is moved by other code, so neither the picture nor the
    // logic cell changes here.
    if (state == DropDown || state == Jump) {
        return;
    }
    engine::Vec2 at;
    countSceneTilePt(at, x, y);
    chgScenePos(at.x, at.y, false);
    BaseObj::setLogicPos(x, y);
    const int s = x + y;
    const bool raised = isFlying() || placement == OnTower;
    if (m_body && m_body->parent()) {
        // Draw order follows x + y. On cell (10, 12) the sum is 22: a ground unit gets 4 * 22 + 9
        // = 97 and its middle effect 98. A raised one gets 4 * (22 + 1325) - 1 = 5387 and its
        // effect 5388, so it is drawn over units on the ground nearby.
        m_body->parent()->reorderChild(m_body.get(), raised ? 4 * (s + kRaisedOrder) - 1 : 4 * s + 9);
    }
    engine::Node* const middle = getEffectNode(kEffectMiddle);
    if (middle && middle->parent()) {
        middle->parent()->reorderChild(middle, raised ? 4 * (s + kRaisedOrder) : 4 * s + 10);
    }
}

// Gives the middle of the cell on screen plus the unit's own offset, without the lift of a flier
// or tower soldier; chgScenePos adds that. The result is always 1.
int Person::countSceneTilePt(engine::Vec2& out, int x, int y) const {
    out = {countSceneX(static_cast<float>(x), static_cast<float>(y)) + kCellSceneWidth / 2 + tileOffset.x,
           countSceneY(static_cast<float>(x), static_cast<float>(y)) + kCellSceneHeight / 2 + tileOffset.y};
    return 1;
}

void Person::chgScenePos(float x, float y, bool raw) {
    if (!m_body) {
        return;
    }
    engine::Vec2 p{x, y};
    // A raw position is taken as it is, without tower offset or flier lift.
    if (!raw) {
        if (placement == OnTower) {
            p += towerOffset;
        } else if (isFlying()) {
            p.y += kFlierLift;
        }
    }
    // Copied before the hop is added, so the shadow stays on the ground while the body jumps up.
    engine::Vec2 ground = p;
    if (state != Jump) {
        p.y += getQuakeHieght();
    }
    m_body->setPosition(p);
    for (int layer = 0; layer < kEffectLayers; ++layer) {
        if (engine::Node* const node = getEffectNode(layer)) {
            node->setPosition(p);
        }
    }
    // Takes the lift off again, so a flier's shadow lies on the ground under it. This happens for
    // raw positions too, so a raw flier position has to include the lift.
    if (isFlying()) {
        ground.y -= kFlierLift;
    }
    placeOverlays(p, ground);
}

// Offsets are measured from the body, so bars, name and icon rise with it; only the shadow uses
// the ground point. Half the bar's width is taken off to centre it: a bar 60 wide starts at p.x -
// 30. A hero's bar sits 15 further right, beside its icon.
void Person::placeOverlays(engine::Vec2 p, engine::Vec2 ground) {
    const float w = m_hpBar ? static_cast<float>(m_hpBar->getMaxWidth() / 2) : 0.0f;
    if (m_heroIcon) {
        m_heroIcon->setPosition(p.x - w + 2, p.y + 77);
    }
    if (m_hpBar) {
        m_hpBar->setPosition(isHero() ? engine::Vec2(p.x - w + 15, p.y + 91) : engine::Vec2(p.x - w, p.y + 84));
    }
    if (m_skillBar) {
        m_skillBar->setPosition(p.x - w + 15, p.y + 87);
    }
    if (m_nameLabel) {
        m_nameLabel->setPosition(isHero() ? engine::Vec2(p.x - 183, p.y + 105) : engine::Vec2(p.x - 200, p.y + 108));
    }
    if (m_shadow) {
        m_shadow->setPosition(ground);
    }
    if (m_recoverLabel) {
        m_recoverLabel->setPosition(p.x - static_cast<float>(m_recoverLabel->width() / 2), p.y + 124);
    }
}

engine::Vec2 Person::getAttackPos() const {
    const engine::Vec2 centre = getCenterPt();
    // Fliers are hit 150 higher than ground units (192 - 42), the same amount as their lift.
    return {countSceneX(centre.x, centre.y), countSceneY(centre.x, centre.y) + (isFlying() ? 192.0f : 42.0f)};
}

void Person::setVisible(bool visible) {
    BaseObj::setVisible(visible);
    // The recovery label is only ever hidden here; showing the unit doesn't bring it back.
    if (m_recoverLabel && !visible) {
        m_recoverLabel->setVisible(false);
    }
    for (engine::Node* const node : {static_cast<engine::Node*>(m_shadow.get()), static_cast<engine::Node*>(m_body.get()),
                                     static_cast<engine::Node*>(m_heroIcon.get()),
                                     static_cast<engine::Node*>(m_levelLabel.get())}) {
        if (node) {
            node->setVisible(visible);
        }
    }
    if (m_hpBar) {
        // Showing the unit again brings the bar back only if the unit is alive and hurt.
        m_hpBar->setVisible(visible && !isEmptyHP() && getHP() < fixMaxHP());
    }
    if (m_skillBar) {
        m_skillBar->setVisible(visible);
    }
    if (m_nameLabel) {
        m_nameLabel->setVisible(visible);
    }
}

// ----- turning and state pictures ------------------------------------------------

int Person::countDirIndex(int dir) const {
    return drawnDirection(soldierInfo->dir, dir);
}

int Person::countDirWithLogicPos(int x0, int y0, int x1, int y1) const {
    return dirWithLogicPos(direction, x0, y0, x1, y1);
}

int Person::countDirWithScreenPos(int x0, int y0, int x1, int y1) const {
    return dirWithScreenPos(direction, x0, y0, x1, y1);
}

// Forgetting the kind as well makes the next showStatePicture start its loop again, even for the
// same state and direction.
void Person::releaseCurAction() {
    m_bodyAnim.clear();
    m_curAnimKind = -1;
}

void Person::runAnimation(engine::Animation* animation, bool forever) {
    // The old animation is dropped even when there is no new one, or it would go on over the still
    // picture. As this also resets m_curAnimKind, showStatePicture sets the kind after this call.
    releaseCurAction();
    if (animation && m_body) {
        m_bodyAnim.play(m_body.get(), animation, forever);
    }
}

// First puts up the still frame, then starts the animation if there is one. Walking and standing
// loop and restart only on a change of kind or direction, so repeated refreshes don't make them
// stutter. Strikes and skills play once and start anew on each call.
void Person::showStatePicture(int drawn) {
    const auto showFirst = [this, drawn](int action) {
        if (m_body && m_firstFrames[drawn][action]) {
            m_body->setSpriteFrame(m_firstFrames[drawn][action].get());
            m_body->setAnchorPoint({0.5f, 0.5f});
        }
    };
    switch (state) {
        case Walk:
            showFirst(kWalking);
            if (m_curAnimKind != Walk || m_curAnimDir != drawn) {
                runAnimation(m_animations[drawn][kWalking].get(), true);
            }
            m_curAnimKind = Walk;
            m_curAnimDir = drawn;
            break;
        case Attack: {
            // During the pause the unit stands. This animation also plays just once, and its end
            // is what onProc_Attack notices in the AttackCooldown phase.
            const int action = phase == AttackCooldown ? kStanding : kStrike;
            showFirst(action);
            runAnimation(m_animations[drawn][action].get(), false);
            m_curAnimKind = Attack;
            break;
        }
        case Normal: {
            // Units without a victory picture celebrate by standing.
            const int action = phase == Won && m_firstFrames[drawn][kVictory] ? kVictory : kStanding;
            showFirst(action);
            if (m_curAnimKind != Normal || m_curAnimDir != drawn) {
                runAnimation(m_animations[drawn][action].get(), true);
            }
            m_curAnimKind = Normal;
            m_curAnimDir = drawn;
            break;
        }
        case Skill: {
            // A unit with no strike picture casts while standing. If that has no animation either,
            // onProc_Skill finds none running and returns to the previous state.
            const int action = phase == AttackCooldown ? kStanding : m_firstFrames[drawn][kStrike] ? kStrike : kStanding;
            showFirst(action);
            runAnimation(m_animations[drawn][action].get(), false);
            m_curAnimKind = Skill;
            break;
        }
        default:
            break;  // landing, jumping, hidden and thrown keep their picture
    }
}

void Person::chgDir(int dir) {
    if (placement == Released || dir < 0 || dir >= kDirections) {
        return;
    }
    // Leaves the running picture alone. To redraw in the same direction, callers first set
    // direction to -1, as refreshPicture and beginAttackAni do.
    if (dir == direction) {
        return;
    }
    // Directions without drawings reuse another one, mirrored. The old flip is passed in as well,
    // and the result goes to the middle effect, the body and the shadow alike.
    m_flipX = mirroredFor(dir, m_flipX);
    if (engine::Node* const middle = getEffectNode(kEffectMiddle)) {
        middle->setScaleX(m_flipX ? -1.0f : 1.0f);
    }
    const int drawn = countDirIndex(dir);
    // A direction beyond the loaded ones would read outside the frame tables, so the picture is
    // kept; the flip and the direction still change.
    if (drawn >= 0 && drawn < std::min(soldierInfo->dir, kDrawnDirections)) {
        showStatePicture(drawn);
    }
    if (m_body) {
        m_body->setFlipX(m_flipX);
    }
    if (m_shadow) {
        m_shadow->setFlipX(m_flipX);
    }
    direction = dir;
}

void Person::refreshPicture() {
    const int old = direction;
    direction = -1;
    chgDir(old);
}

void Person::chgState(int newState) {
    // Kept for onProc_Skill, which returns to this state when the cast is over.
    prevState = state;
    state = newState;
    // Any state other than Hidden makes a hidden unit visible again, before its picture is
    // refreshed.
    if (state != Hidden && !isVisible()) {
        setVisible(true);
    }
    switch (state) {
        case Normal:
        case Walk:
        case Attack:
        case Skill:
            refreshPicture();
            break;
        case DropDown: {
            engine::Vec2 p;
            countSceneTilePt(p, getLogicX(), getLogicY());
            if (m_body) {
                if (isFlying()) {
                    m_body->setPosition(p + engine::Vec2(0, 120));
                    // A flier starts 120 above its cell, dips to 90 and rises to 150, its normal
                    // lift, in 0.16 s altogether. The 200 ms of dropRemainMs outlast both this and
                    // the 0.1 s fall of ground units.
                    m_body->runAction(engine::Sequence::create(engine::MoveTo::create(0.08f, p + engine::Vec2(0, 90)),
                                                               engine::MoveTo::create(0.08f, p + engine::Vec2(0, 150))));
                } else {
                    m_body->setPosition(p + engine::Vec2(0, 120));
                    // Ground units fall from 120 while shrinking from 1.5 to normal size; both run
                    // together, so they end at the same moment.
                    m_body->setScale(1.5f);
                    m_body->runAction(
                        engine::Spawn::create(engine::MoveTo::create(0.1f, p), engine::ScaleTo::create(0.1f, 1.0f)));
                }
            }
            dropRemainMs = 200;
            break;
        }
        case Hidden:
            setVisible(false);
            break;
        default:
            break;
    }
}

// ----- the explosion hop ---------------------------------------------------------

void Person::quake() {
    // Only starts the clock of the hop. The height is worked out from it by getQuakeHieght and
    // added to the body's position in chgScenePos.
    quakeTime = 0.2f;
}

float Person::getQuakeHieght() const {
    return quakeHeight(quakeTime);
}

// ----- sheets and release --------------------------------------------------------

void Person::onLoadRes() {
    for (const std::string& sheet : soldierInfo->res) {
        if (!sheet.empty()) {
            SceneResMgr::getSingleton().loadRes(sheet);
        }
    }
}

void Person::onFreeRes() {
    for (int i = 0; i < 3; ++i) {
        const std::string& sheet = soldierInfo->res[i];
        // A death skill's pictures outlive the hero's.
        if (!sheet.empty() && !(i == 2 && isDeathSkillId(autoSkill))) {
            SceneResMgr::getSingleton().freeRes(sheet);
        }
    }
}

// Lets go of the references but, apart from the level label, takes nothing out of the world layer;
// releaseFromScene does that beforehand. The animation and the body's actions are stopped before
// the body is given up, since they work on it.
void Person::releasePictures() {
    if (m_recoverLabel) {
        m_recoverLabel->releaseAll();
    }
    m_recoverLabel.reset();
    m_shadow.reset();
    m_bodyAnim.clear();
    if (m_body) {
        m_body->stopAllActions();
    }
    m_body.reset();
    dropEffectNodes();
    for (auto& row : m_animations) {
        for (auto& animation : row) {
            animation.reset();
        }
    }
    for (auto& row : m_firstFrames) {
        for (auto& frame : row) {
            frame.reset();
        }
    }
    if (m_levelLabel) {
        m_levelLabel->removeFromParent(true);
    }
    m_levelLabel.reset();
    m_heroIcon.reset();
    m_skillBar.reset();
    m_hpBar.reset();
    m_nameLabel.reset();
}

void Person::releaseFromScene() {
    // Comes first, because chgDir, chgHP and useSkill check for it: from here on the unit no
    // longer turns or takes damage, and casts nothing but a death skill.
    placement = Released;
    if (m_recoverLabel) {
        m_recoverLabel->releaseAll();
        removeFromWorld(m_recoverLabel.get());
    }
    if (m_shadow) {
        if (m_scene) {
            // The scene added the shadow, so it also removes it, with the kind noted in init.
            // Without a scene the shadow is just detached.
            m_scene->removeShadow(m_shadow.get(), flyingShadow);
        } else {
            removeFromWorld(m_shadow.get());
        }
    }
    releaseDestTile();
    m_bodyAnim.stop();  // with the body's other actions
    if (m_body) {
        m_body->stopAllActions();
        removeFromWorld(m_body.get());
    }
    releaseEffectAnimations();
    removeEffectNodes();
    if (m_levelLabel) {
        m_levelLabel->removeFromParent(true);
    }
    for (engine::Node* const node : {static_cast<engine::Node*>(m_heroIcon.get()),
                                     static_cast<engine::Node*>(m_skillBar.get()),
                                     static_cast<engine::Node*>(m_hpBar.get()), m_nameLabel.get()}) {
        removeFromWorld(node);
    }
    // Must follow the removals above, which need the references that are dropped here. The base
    // class finishes last.
    releasePictures();
    BaseObj::releaseFromScene();
}

}  // namespace fort
