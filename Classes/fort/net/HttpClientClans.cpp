// Clans (clanctrl.php).
#include "fort/net/HttpClient.h"
#include "fort/net/ParamText.h"
#include "fort/util/UrlCodec.h"

namespace fort {

namespace {

// Every clan request here, reads such as the ranking included, goes through sendJournalled with a
// message number, and none of these methods tests the journal gate itself. Text typed by players
// is URL-encoded before it enters the parameter string; numbers go in as they are.
constexpr const char* kClanScript = "clanctrl.php";

}  // namespace

// All three texts are encoded separately, so an ampersand or equals sign in a description cannot
// break up the fields after it.
void HttpClient::createClan(const std::string& clanname, const std::string& symbol, const std::string& description,
                            int clantype, int mintrophies, int clanflag) {
    sendJournalled(kClanScript,
                   formatParams("ctrl=1&clanname=%s&symbol=%s&description=%s&clantype=%d&mintrophies=%d&msgnums=%d"
                                "&clanflag=%d",
                                UrlEncode(clanname).c_str(), UrlEncode(symbol).c_str(), UrlEncode(description).c_str(),
                                clantype, mintrophies, nextMsgNum(), clanflag));
}

void HttpClient::joinAlliance(int clanid) {
    sendJournalled(kClanScript, formatParams("ctrl=2&clanid=%d&msgnums=%d", clanid, nextMsgNum()));
}

// No clan id is sent, unlike joinAlliance, so the server has to work out the clan from the player.
void HttpClient::quitAlliance() {
    sendJournalled(kClanScript, formatParams("ctrl=6&msgnums=%d", nextMsgNum()));
}

void HttpClient::requestAllianceData(int clanid) {
    sendJournalled(kClanScript, formatParams("ctrl=7&clanid=%d&msgnums=%d", clanid, nextMsgNum()));
}

void HttpClient::dismissAlliance() {
    sendJournalled(kClanScript, formatParams("ctrl=8&msgnums=%d", nextMsgNum()));
}

void HttpClient::getAllianceRanking() {
    sendJournalled(kClanScript, formatParams("ctrl=9&msgnums=%d", nextMsgNum()));
}

void HttpClient::sendAllianceChat(int /*clanid: the server knows the player's clan*/, const std::string& chat) {
    sendJournalled(kClanScript,
                   formatParams("ctrl=10&chattype=0&chat=%s&msgnums=%d", UrlEncode(chat).c_str(), nextMsgNum()));
}

// Shares ctrl=10 with sendAllianceChat; only chattype tells them apart, 1 for a request and 0 for
// ordinary chat.
void HttpClient::sendAllianceRequest(const std::string& chat) {
    sendJournalled(kClanScript,
                   formatParams("ctrl=10&chattype=1&chat=%s&msgnums=%d", UrlEncode(chat).c_str(), nextMsgNum()));
}

void HttpClient::requestAllianceChat(int clanid) {
    sendJournalled(kClanScript, formatParams("ctrl=11&clanid=%d&msgnums=%d", clanid, nextMsgNum()));
}

}  // namespace fort
