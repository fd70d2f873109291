/*
 * Puts a name through a fixed run of tests in which the first failure decides, and gives the text
 * for each refusal.
 */
#include "screens/create/CreateRules.h"

namespace create_rules {

Verdict judge(const std::string& name, int uid, const std::function<bool(const std::string&)>& hasForbiddenWord) {
    const std::size_t bytes = name.size();
    if (bytes < static_cast<std::size_t>(kShortestName) || bytes > static_cast<std::size_t>(kLongestName)) {
        return Verdict::WrongLength;
    }
    // An empty function skips this test; calling it would throw.
    if (hasForbiddenWord && hasForbiddenWord(name)) {
        return Verdict::ForbiddenWord;
    }
    // For uid 42 only the exact name "uid_42" is refused here.
    if (name == "uid_" + std::to_string(uid)) {
        return Verdict::DefaultName;
    }
    return Verdict::Accepted;
}

const char* refusalText(Verdict verdict) {
    switch (verdict) {
        case Verdict::WrongLength: return "请输入6-12个字符（2-4个汉字）";
        case Verdict::ForbiddenWord: return "输入名字包含限制关键字，请重新输入";
        case Verdict::DefaultName: return "这个名字不能使用，请换一个名字";
        case Verdict::Accepted: break;
    }
    return "";
}

}  // namespace create_rules
