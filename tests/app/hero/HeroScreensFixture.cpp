/*
 * Fills the fixture's own unit, skill and card managers from the game's CSV tables and gives tests
 * the means to set up cards and read back what a screen did. A test puts cards in with give(),
 * drives a screen, then compares the queued card requests, the tutorial pair or the frame a node
 * shows. The tutorial and the HTTP client are singletons outside the fixture, so their state is
 * set and dropped by hand here.
 */
#include "app/hero/HeroScreensFixture.h"

#include <fstream>
#include <sstream>

#include "../../fort/table/TableText.h"
#include "fort/guide/GuideMgr.h"
#include "fort/net/HttpClient.h"
#include "support/Paths.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"

namespace hero_test {

namespace {

// Binary mode keeps the bytes of the table as they are on every platform. A file that cannot be
// opened gives an empty string, not an error.
std::string dataTable(const std::string& name) {
    std::ifstream file(testing_support::sourceDir() + "/data/tables/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

// The player stands at level 10 because a card may not be raised past its player; this leaves low
// cards room to level.
HeroScreenTest::HeroScreenTest() {
    table_test::loadText(m_units, dataTable("player.csv"));
    table_test::loadText(m_skills, dataTable("heroskill.csv"));
    table_test::loadText(m_cards, dataTable("herocard.csv"));
    state().m_myInfo.curlevel = 10;
}

// GuideMgr outlives the fixture, so a pair left by tutorialAt() would carry over into the next
// test.
HeroScreenTest::~HeroScreenTest() {
    fort::GuideMgr::getSingleton().step = fort::GuideMgr::kFinished;
    fort::GuideMgr::getSingleton().subStep = 0;
}

// Bag ids count up from 1 in the order of the calls, and some tests name cards by those numbers.
// curlevel counts from zero, and the card starts with the full HP of that level.
int HeroScreenTest::give(int cardId, int curlevel, int maxlevel, int station) {
    fort::BagItemInfo item;
    item.bagid = m_nextBagId++;
    item.cardid = cardId;
    item.curlevel = curlevel;
    item.maxlevel = maxlevel;
    item.station = station;
    item.curhp = m_cards.getFullHP(cardId, curlevel);
    m_cards.addItem(item);
    m_cards.fixMyHero();
    return item.bagid;
}

// The hero copies are searched first, so an edit to a hero lands in its copy and not in the bag
// item. The id must be one that give() returned, as the fallback is dereferenced without a check.
fort::BagItemInfo& HeroScreenTest::card(int bagId) {
    for (fort::BagItemInfo& copy : m_cards.m_heroCards) {
        if (copy.bagid == bagId) {
            return copy;
        }
    }
    return *m_cards.getBagItem(bagId);
}

std::vector<std::string> HeroScreenTest::cardRequests() const {
    std::vector<std::string> lines;
    for (const std::string& line : requests()) {
        const std::string prefix = "vellum_hero2ctrl2.php ";
        // rfind from position 0 can match at the start alone, so this is a prefix test.
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        std::string params = line.substr(prefix.size());
        const std::size_t number = params.find("msgnums=");
        if (number != std::string::npos) {
            const std::size_t end = params.find('&', number);
            // The "&" before the number goes with it, so the rest stays well joined:
            // "ctrl=7&msgnums=5&bagid0=1" loses positions 6 to 15 and becomes "ctrl=7&bagid0=1".
            params.erase(number == 0 ? number : number - 1,
                         (end == std::string::npos ? params.size() : end) - (number == 0 ? number : number - 1));
        }
        lines.push_back(params);
    }
    return lines;
}

void HeroScreenTest::clearRequests() {
    fort::HttpClient::destroySingleton();
}

void HeroScreenTest::tutorialAt(int step, int subStep) {
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    guide.step = step;
    guide.subStep = subStep;
    guide.setActiveBtn(nullptr);  // the pair without its pointer: no button is locked
}

std::pair<int, int> HeroScreenTest::tutorial() {
    return {fort::GuideMgr::getSingleton().step, fort::GuideMgr::getSingleton().subStep};
}

std::string HeroScreenTest::frameOf(const engine::Node* node) {
    const engine::SpriteFrame* frame = nullptr;
    if (const auto* const image = dynamic_cast<const UIImage*>(node); image && image->getSprite()) {
        frame = image->getSprite()->spriteFrame();
    } else if (const auto* const button = dynamic_cast<const UIButton*>(node)) {
        frame = button->getFrame();
    }
    if (!frame) {
        return "";
    }
    // Frame names end in ".png"; cutting four characters turns "ui_btn_close.png" into
    // "ui_btn_close". A name too short to have such an ending is returned whole.
    std::string name = frame->name();
    return name.size() > 4 ? name.substr(0, name.size() - 4) : name;
}

}  // namespace hero_test
