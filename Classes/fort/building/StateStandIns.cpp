/*
 * Gives the two building hooks empty bodies, so calling them changes no state.
 */
#include "fort/building/StateStandIns.h"

namespace fort {
namespace standin {

void onDestroyBuilding(Building& building) {
    (void)building;
}

void onDropOutRes(Building& building, float share) {
    (void)building;
    (void)share;
}

}  // namespace standin
}  // namespace fort
