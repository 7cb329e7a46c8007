#pragma once
#include "engine/core/ProgramState.h"
#include "game/characters/ClothesChangingScript.h"

namespace sv {

// The rack (or arrow) of the "maleDress" garments.
class MaleClothesChangingScript : public ClothesChangingScript {
public:
    static inline Handle<MaleClothesChangingScript> instance;  // the newest one
    static inline Lists lists;                                 // shared by every component of this kind

    // Empties the shared lists (each new world does).
    static void ResetStatics();
    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    Lists& KindLists() override { return lists; }
    void AtCreation() override;
};

}  // namespace sv
