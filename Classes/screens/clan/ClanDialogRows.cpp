/*
 * Fills in the factory fields of the clan screens' rows, through which forms and lists can be
 * created without naming their classes. Two templates give every create function one common
 * signature per kind. Only factories are set here: the rows and their list entries must exist
 * beforehand.
 */
#include "screens/clan/ClanDialogRows.h"

#include "screens/clan/AllianceOtherUI.h"
#include "screens/clan/AllianceUI.h"
#include "screens/clan/AssistUI.h"
#include "screens/clan/ChatUI.h"
#include "screens/clan/ClanPageLists.h"
#include "screens/clan/ClanUI.h"
#include "screens/clan/RankingUI.h"
#include "screens/clan/ViewAllianceMember.h"
#include "screens/clan/ViewAllianceRanking.h"
#include "screens/clan/ViewChat.h"
#include "screens/clan/ViewFlag.h"
#include "screens/clan/ViewRanking.h"

namespace {

// A pointer to Form::create would have the wrong type, since it returns Form*. The wrapper
// converts the result to UIForm*.
template <class Form>
UIForm* makeForm() {
    return Form::create();
}

template <class List>
DialogList* makeList(const ListArgs& args) {
    return List::create(args.size.width, args.size.height);
}

}  // namespace

// Rows and lists are indexed without a bounds check. Each list index must match the order of the
// lists in that dialog's row.
void addClanDialogFactories(std::vector<DialogRow>& rows) {
    DialogRow& alliance = rows[indexOf(FormId::AllianceUI)];
    alliance.factory = &makeForm<AllianceUI>;
    alliance.lists[0].factory = &makeList<ViewFlag>;
    alliance.lists[1].factory = &makeList<ViewAllianceMember>;
    alliance.lists[2].factory = &makeList<ViewAllianceRanking>;
    rows[indexOf(FormId::AllianceOtherUI)].factory = &makeForm<AllianceOtherUI>;
    DialogRow& chat = rows[indexOf(FormId::ChatUI)];
    chat.factory = &makeForm<ChatUI>;
    chat.lists[0].factory = &makeList<ViewChat>;
    rows[indexOf(FormId::AssistUI)].factory = &makeForm<AssistUI>;
    DialogRow& ranking = rows[indexOf(FormId::RankingUI)];
    ranking.factory = &makeForm<RankingUI>;
    ranking.lists[0].factory = &makeList<ViewRanking>;
    DialogRow& older = rows[indexOf(FormId::ClanUI)];
    older.factory = &makeForm<ClanUI>;
    older.lists[0].factory = &makeList<ViewJoinClan>;
    older.lists[1].factory = &makeList<ViewSearchClan>;
    older.lists[2].factory = &makeList<ViewClanInfo>;
}
