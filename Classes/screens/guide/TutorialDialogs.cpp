/*
 * Gives three dialog ids the functions that create their forms; the table must already have rows
 * for these ids, because indexing a vector does not add any.
 */
#include "screens/guide/TutorialDialogs.h"

#include "screens/create/CreateUI.h"
#include "screens/guide/CheckUI.h"
#include "screens/guide/GuideUI.h"
#include "shell/DialogTable.h"

namespace {

template <class Form>
UIForm* makeForm() {
    return Form::create();
}

}  // namespace

void installTutorialDialogs(std::vector<DialogRow>& rows) {
    rows[indexOf(FormId::CreateUI)].factory = &makeForm<CreateUI>;
    rows[indexOf(FormId::GuideUI)].factory = &makeForm<GuideUI>;
    rows[indexOf(FormId::CheckUI)].factory = &makeForm<CheckUI>;
}
