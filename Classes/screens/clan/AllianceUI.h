#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "fort/hub/NotifyListener.h"
#include "screens/clan/AllianceRules.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;
class UIThreeImage2;

namespace engine {
class Node;
}
namespace fort {
struct Clan;
}

// The clan window, the one way a player deals with clans: without a clan it
// founds one (name, join type, minimum trophies, emblem, 150000 gold) and
// browses the clan ranking to look at and join a clan; a member sees the own
// clan's information and members, visits members and leaves; the leader
// dissolves the clan instead and has an edit tab. It keeps no clan data of
// its own: it shows what the clan state holds, asks the server for more and
// lays itself out again on notifications 22 to 25. The host adds its three
// lists (the emblem picker ViewFlag, the members ViewAllianceMember, the
// clan ranking ViewAllianceRanking) and this window only shows, hides and
// reloads them. Four tabs (create, edit, information, clan list) share a bar
// along the top; a tab's texts stand on a sheet of their own. Modal.
// Positions are relative to the window's origin (960 x 640, centred).
class AllianceUI : public UIForm, public fort::NotifyListener {
public:
    using State = alliance_rules::State;
    static constexpr State kNoClan = alliance_rules::kNoClan;
    static constexpr State kMember = alliance_rules::kMember;
    static constexpr State kLeader = alliance_rules::kLeader;
    static constexpr State kOtherClan = alliance_rules::kOtherClan;

    static constexpr float kPanelWidth = 960;
    static constexpr float kPanelHeight = 640;

    static AllianceUI* create();
    bool init() override;
    ~AllianceUI() override;

    // The window the host holds open, or null.
    static AllianceUI* getOpen();

    // 22 the own clan, led by the player; 23 the own clan, or none once the
    // player left or dissolved it (the no-clan layout, the selectors back to
    // 0); 24 the clan ranking is complete; 25 another clan. Every id goes on
    // to later listeners.
    bool onNotify(int id) override;

    void menuCloseCallback(engine::Ref* sender);
    void close();
    // In from the top edge; down and out, then closed. Nothing runs them.
    void showFX(engine::Vec2 target);
    void closeFX();

    // The tabs (also called without a sender).
    void showCJ(engine::Ref* sender = nullptr);
    void showBJ(engine::Ref* sender = nullptr);
    void showBHXX(engine::Ref* sender = nullptr);
    void showBHLB(engine::Ref* sender = nullptr);
    // The layout of the state word.
    void init_refresh();
    // The information sheet from the own clan.
    void initBHXX();
    // The clan ranking list and the own-clan bar under it.
    void refreshRanking();

    // The selectors of the create and edit tabs: join type, minimum trophies.
    void xztj_left(engine::Ref* sender);
    void xztj_right(engine::Ref* sender);
    void xzsl_left(engine::Ref* sender);
    void xzsl_right(engine::Ref* sender);

    // Buttons: the plus beside the name, create, save, edit, join, leave.
    void chgName(engine::Ref* sender);
    void pressCJ(engine::Ref* sender);
    void pressBJ(engine::Ref* sender);
    void pressBianJi(engine::Ref* sender);
    void pressJiaRu(engine::Ref* sender);
    void pressTuiBang(engine::Ref* sender);

    // The name the create and edit tabs show in nameText (the name dialog
    // brings it): kept as typed, shown with its markup escaped.
    void setName(const std::string& name);
    const std::string& name() const { return m_name; }

    int state = kNoClan;
    int clantype = 0;     // the join-type selector
    int mintrophies = 0;  // the minimum-trophies selector, 0 to 10000
    int clanflag = 0;     // the emblem chosen in the picker, 0 to 29

    // Widgets (children of the window or of its sheets; null when their
    // picture is missing).
    UIThreeImage2* sidePanel = nullptr;
    engine::Node* editPanel = nullptr;
    engine::Node* infoPanel = nullptr;
    engine::Node* rankPanel = nullptr;
    UIButton* tabCreate = nullptr;
    UIImage* tabCreateLit = nullptr;
    UIButton* tabEdit = nullptr;
    UIImage* tabEditLit = nullptr;
    UIButton* tabList = nullptr;
    UIImage* tabListLit = nullptr;
    UIButton* tabInfo = nullptr;
    UIImage* tabInfoLit = nullptr;
    UIImgBMFont* nameText = nullptr;
    UIImgBMFont* typeText = nullptr;
    UIImgBMFont* cupText = nullptr;
    UIButton* nameButton = nullptr;
    UIButton* typeLeft = nullptr;
    UIButton* typeRight = nullptr;
    UIButton* cupLeft = nullptr;
    UIButton* cupRight = nullptr;
    UIButton* createButton = nullptr;
    UIButton* saveButton = nullptr;
    UIImgBMFont* infoName = nullptr;
    UIImage* infoFlag = nullptr;
    UIImgBMFont* infoMembers = nullptr;
    UIImgBMFont* infoType = nullptr;
    UIImgBMFont* infoCup = nullptr;
    UIButton* leaveButton = nullptr;
    UIButton* editButton = nullptr;
    UIButton* joinButton = nullptr;
    UIThreeImage2* ownBar = nullptr;
    UIImgBMFont* ownName = nullptr;
    UIImgBMFont* ownMembers = nullptr;
    UIImage* ownCupIcon = nullptr;
    UIImgBMFont* ownCups = nullptr;
    UIButton* closeButton = nullptr;

private:
    void addLayout();
    void addTabs();
    void addEditPanel();
    void addInfoPanel();
    void addRankPanel();
    void applyLayout(const alliance_rules::Layout& layout);
    void fillInfo(const fort::Clan& clan);
    void showJoinType(UIImgBMFont* text, int type);
    // The player's clan state for the tab rules: in a clan, and leading it.
    bool hasClan() const;
    bool leads() const;

    std::string m_name = alliance_rules::kNamePlaceholder;
};
