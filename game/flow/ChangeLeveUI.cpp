#include "game/flow/ChangeLeveUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiButton.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace sv {

SV_REGISTER_COMPONENT(ChangeLeveUI);

void ChangeLeveUI::Reflect(TypeBuilder& t) {
    t.Field("DressSprite", &ChangeLeveUI::DressSprite)
        .Field("right", &ChangeLeveUI::right)
        .Field("left", &ChangeLeveUI::left)
        .Field("index", &ChangeLeveUI::index);
    t.Method("NextLevelInterface", &ChangeLeveUI::NextLevelInterface)
        .Method("NextPage", &ChangeLeveUI::NextPage)
        .Method("PreviousPage", &ChangeLeveUI::PreviousPage);
}

void ChangeLeveUI::SetArrow(const Handle<SceneObject>& arrow, bool interactable) {
    if (UiButton* b = arrow ? arrow->GetComponent<UiButton>() : nullptr) b->interactable = interactable;
}

void ChangeLeveUI::BeforeFirstFrame() {
    index = 0;
    ShowPage();
    // The row's ends come from its length, so a row of one page greys both arrows.
    SetArrow(left, false);
    SetArrow(right, DressSprite.size() > 1);
}

void ChangeLeveUI::ShowPage() {
    for (const Handle<SceneObject>& page : DressSprite)
        if (SceneObject* p = page.get()) p->SetActive(false);
    if (index >= 0 && index < static_cast<int>(DressSprite.size()))
        if (SceneObject* p = DressSprite[index].get()) p->SetActive(true);
}

void ChangeLeveUI::NextLevelInterface(bool isIncrement) {
    if (GameManager* game = GameManager::instance.get(); game && game->gamePaused) return;
    const int last = static_cast<int>(DressSprite.size()) - 1;
    const int next = index + (isIncrement ? 1 : -1);
    // The arrows are greyed at the ends, but a press can still arrive by name or in the
    // frame the arrow greys: a row shorter than ten pages must not step past its end.
    if (next < 0 || next > last) return;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(sound->buttonClick);
    index = next;
    ShowPage();
    if (index == last) SetArrow(right, false);
    if (index == last - 1) SetArrow(right, true);
    if (index == 0) SetArrow(left, false);
    if (index == 1) SetArrow(left, true);
}

}  // namespace sv
