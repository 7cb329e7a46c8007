#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace sv {

class TypeBuilder;

// The colour around the scene: a window of another shape than the content shows it in the
// bars beside or above and below the picture, instead of black. The last one enabled wins.
class Backdrop : public Component {
public:
    Color color = Color::Black();

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void LateFrame() override;
    void WhenDisabled() override;
};

}  // namespace sv
