#pragma once
#include "engine/core/ProgramState.h"
#include "game/characters/ClothesChangingScript.h"

namespace sv {

// The rack (or arrow) of the "femaleDress" garments.
class FemaleClothesChangingScript : public ClothesChangingScript {
public:
    static inline Lists lists;  // shared by every component of this kind

    // Logs which rack moves on, then steps it.
    void ShowNextCloth() override;
    // Empties the shared lists (each new world does).
    static void ResetStatics();
    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    Lists& KindLists() override { return lists; }
};

}  // namespace sv
