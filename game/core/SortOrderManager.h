#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

class TypeBuilder;

// Keeps ground items drawn in depth order: whenever an item comes to rest on the ground it
// renumbers the sprites of every listed item on the ground, from the highest item down, so
// that items lower on the screen draw in front. Lives on the main camera's object.
class SortOrderManager : public Component {
public:
    static inline Handle<SortOrderManager> instance;

    std::vector<Handle<SceneObject>> arrayOfInteractableObjects;  // scene data, fixed
    std::vector<Handle<SceneObject>> defaultLayerObjects;         // one pass's work list
    Handle<SceneObject> temp;                                     // kept for the state dump
    int highestSortOrder = 0;

    // One sorting pass over the listed items that are on the ground (sorting orders only).
    void SortItems();

    // The SortOrderManager on the main camera's object, or null.
    static SortOrderManager* OnMainCamera();
    // Forgets `instance` (each new world does).
    static void ResetStatics();
    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
};

}  // namespace sv
