#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class TypeBuilder;

// A coin pickup placed in a play scene (on an object with a 2D collider): pressed, it
// shrinks while it flies to the coin display, and its coins go to the wallet. The coins are
// the wallet's at the press (a scene change or a kill during the flight keeps them); the
// "+ N" text shows when the coin arrives. A second press during the flight is ignored. The
// pickup is back each time its scene is loaded.
class CoinGetScript : public Component {
public:
    Handle<SceneObject> coinObject;  // the coin display the pickup flies to
    int coinAmount = 1;              // coins this pickup gives

    // Starts the collection (the runtime calls it when the pointer presses the collider).
    void PointerPressed() override;
    // Lets the camera pan again.
    void PointerReleased() override;

    static void Reflect(TypeBuilder& t);

private:
    bool flying_ = false;
};

}  // namespace sv
