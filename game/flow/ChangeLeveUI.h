#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class TypeBuilder;

// A paged picker: two arrow buttons step through the pages, one shown at a time; the arrow
// at either end of the row is greyed (not interactable).
class ChangeLeveUI : public Component {
public:
    std::vector<Handle<SceneObject>> DressSprite;  // the pages, exactly one active at a time
    Handle<SceneObject> right;                     // the next-page arrow (a UI button)
    Handle<SceneObject> left;                      // the previous-page arrow (a UI button)
    int index = 0;                                 // the page shown

    // An arrow: the next page when `isIncrement`, else the previous one. Ignored while the
    // game is paused or past either end.
    void NextLevelInterface(bool isIncrement);
    // NextLevelInterface(true) / (false), for buttons, whose calls take no argument.
    void NextPage() { NextLevelInterface(true); }
    void PreviousPage() { NextLevelInterface(false); }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    void SetArrow(const Handle<SceneObject>& arrow, bool interactable);
    void ShowPage();
};

}  // namespace sv
