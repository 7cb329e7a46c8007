/*
 * Gives the stepping code of ClothesChangingScript a set of lists for this kind alone, so its
 * racks advance without touching another kind's indices, and lets the program state empty and read
 * them.
 */
#include "game/characters/FemaleClothesChangingScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(FemaleClothesChangingScript);
SV_REGISTER_PROGRAM_STATE(FemaleClothesChangingScript);

namespace {
Value IntList(const std::vector<int>& list) {
    Value::List out;
    for (int i : list) out.emplace_back(i);
    return Value(out);
}
}  // namespace

void FemaleClothesChangingScript::Reflect(TypeBuilder& t) {
    ClothesChangingScript::Reflect(t);
}

// Arrow taps go from StartActivity straight to Next, so they leave no line in the log.
void FemaleClothesChangingScript::ShowNextCloth() {
    Log::Write("In " + object().name());
    ClothesChangingScript::ShowNextCloth();
}

void FemaleClothesChangingScript::ResetStatics() {
    lists = Lists{};
}

ProgramState::Fields FemaleClothesChangingScript::ReadStatics() {
    return ProgramState::Fields{{"startingPointOfEachList", IntList(lists.startingPointOfEachList)},
                                {"maxCountOfEachList", IntList(lists.maxCountOfEachList)}};
}

}  // namespace sv
