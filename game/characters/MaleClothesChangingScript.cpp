/*
 * Keeps this kind's own lists for the stepping code in ClothesChangingScript, plus a handle to the
 * component created last, and lets both be reset and dumped.
 */
#include "game/characters/MaleClothesChangingScript.h"

#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(MaleClothesChangingScript);
SV_REGISTER_PROGRAM_STATE(MaleClothesChangingScript);

namespace {
Value IntList(const std::vector<int>& list) {
    Value::List out;
    for (int i : list) out.emplace_back(i);
    return Value(out);
}
}  // namespace

void MaleClothesChangingScript::Reflect(TypeBuilder& t) {
    ClothesChangingScript::Reflect(t);
}

void MaleClothesChangingScript::AtCreation() {
    // Each creation overwrites the handle, so with two components the later one is found here.
    instance = this;
}

void MaleClothesChangingScript::ResetStatics() {
    instance.reset();
    // A fresh Lists drops the contributors too.
    lists = Lists{};
}

ProgramState::Fields MaleClothesChangingScript::ReadStatics() {
    return ProgramState::Fields{{"instance", Value(Handle<Component>(instance))},
                                {"startingPointOfEachList", IntList(lists.startingPointOfEachList)},
                                {"maxCountOfEachList", IntList(lists.maxCountOfEachList)}};
}

}  // namespace sv
