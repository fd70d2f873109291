#pragma once

namespace fort {

struct BagItemInfo;

// The skill fields of a card the server sent, checked against the skill
// table. No talent sent (0) is no talent, whatever the card's colour. A
// talent that names no row (the server's id plus the colour) is refused: the
// card keeps no talent. A skill level at which the card's active skill has
// no row is refused: the card keeps level 0. Each refusal is logged with the
// message kind. A card without a catalogue row, or whose row has no active
// skill, keeps its level unchecked.
void checkCardSkills(BagItemInfo& card, int sentTalent, const char* kind);

// Whether the skill table has the talent row; the talent 0 (none) always passes.
bool isKnownTalent(int talent);

}  // namespace fort
