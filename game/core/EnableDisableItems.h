#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

class TypeBuilder;

// The interaction lockout: while a panel or prompt covers the scene, or while the scene is
// left, it switches off a configured set of the scene's interactive things and later switches
// on again exactly those that were on. It does not nest: a second lockout records everything
// as already off, so the next end switches nothing back on. It also turns multi-touch off at
// start when asked.
class EnableDisableItems : public Component {
public:
    // The component kind that the `lockers` list switches (built with the appliances): the
    // tappable that answers to this name, so nothing here changes when it arrives.
    static constexpr const char* kLockerKind = "LockerObject";

    static inline Handle<EnableDisableItems> instance;

    std::vector<Handle<SceneObject>> tapObject;  // their 2D collider is switched
    std::vector<int> tapObjectWhichAreFalse;
    std::vector<Handle<SceneObject>> dragObject;  // their Interactable.isAllowToDrag is switched
    std::vector<int> dragObjectWhichAreFalse;
    std::vector<Handle<SceneObject>> characterObject;  // likewise, for characters
    std::vector<int> characterObjectWhichAreFalse;
    std::vector<Handle<SceneObject>> lockers;  // their LockerObject component is switched
    std::vector<int> lockersObjectWhichAreDisabled;
    std::vector<Handle<SceneObject>> buttons;  // interactable flag and image transparency
    std::vector<int> buttonsWhichAreFalse;
    std::vector<Handle<SceneObject>> uiImages;  // hidden during the lockout
    std::vector<int> uiImagesWhichAreFalse;
    bool hasCameraController = false;  // ending the lockout enables the camera pan
    bool disableMutliTouch = false;    // turn multi-touch off when the scene starts

    // Starts the lockout, remembering what was already off.
    void DisableInteractiveItems();
    // Ends the lockout: switches on what the lockout switched off.
    void EnableInteractiveItems();
    // True while a lockout holds `item`'s drag switch off that was on when it began (the end
    // of the lockout will switch it on again).
    bool HoldsDragOff(const SceneObject& item) const;

    // Forgets `instance` (each new world does).
    static void ResetStatics();

    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;

private:
    bool locked_ = false;  // between a start of the lockout and its end
};

}  // namespace sv
