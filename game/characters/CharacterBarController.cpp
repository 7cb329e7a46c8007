/*
 * Runs the character bar: it opens and closes it, scrolls it, and parks characters on its standing
 * points. Pointer events from MainScript drive the touch methods, which share the carried item
 * with ItemMover and hold the camera through CameraController::stop. The first child of a standing
 * point is the character parked there, so the hierarchy itself records which places are taken.
 * `stop` bars scrolling while the bar is closed or moving, and `transitioning_` bars the toggle
 * until the camera tween of OpenPanel or ClosePanel has ended.
 */
#include "game/characters/CharacterBarController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "game/characters/AttacherObjects.h"
#include "game/characters/CharacterManager.h"
#include "game/core/CameraController.h"
#include "game/core/ItemLockLink.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"

namespace sv {

SV_REGISTER_COMPONENT(CharacterBarController).NeedsOnObject<SpriteRenderer>("a SpriteRenderer (the bar)");
SV_REGISTER_PROGRAM_STATE(CharacterBarController);

namespace {

// Shared by the toggle, the bar, the camera and the characters' scaling so that they arrive
// together; the code run at the end of the camera's tween counts on the others having arrived too.
constexpr float kPanelSeconds = 0.8f;
constexpr float kStepAsideSeconds = 0.25f;

// Every placement area's collider in `o` (inactive ones included) on or off.
void SetAreasEnabled(SceneObject& o, bool enabled) {
    for (PlacingObjectData* area : o.GetComponentsInChildren<PlacingObjectData>(true))
        if (Collider* c = area->object().GetComponent<Collider>()) c->SetEnabled(enabled);
}

void SetHandsShown(CharacterManager& c, bool shown) {
    for (size_t i = 0; i < 2 && i < c.arrayOfHands.size(); ++i)
        if (SceneObject* hand = c.arrayOfHands[i].get()) hand->SetActive(shown);
}

// Plays the first state, in the controller's order, that has a clip. Without a controller or a
// clip the animator is left as it is.
void PlayFirstClip(Animator& animator) {
    if (!animator.controller) return;
    for (const AnimatorState& s : animator.controller->states())
        if (s.clip) return animator.Play(s.clip->name());
}

}  // namespace

void CharacterBarController::Reflect(TypeBuilder& t) {
    t.Field("isScrollingOff", &CharacterBarController::isScrollingOff)
        .Field("isCharacterPanelOpen", &CharacterBarController::isCharacterPanelOpen)
        .Field("isAutoGetStandingPoints", &CharacterBarController::isAutoGetStandingPoints)
        .Field("arrayOfStandingPoints", &CharacterBarController::arrayOfStandingPoints)
        .Field("CharacterScalingUpFactor", &CharacterBarController::CharacterScalingUpFactor)
        .Field("CharacterScalingDownFactor", &CharacterBarController::CharacterScalingDownFactor)
        .Field("MakeScalingUpFactor_CharacterScale",
               &CharacterBarController::MakeScalingUpFactor_CharacterScale)
        .Field("characterPanelTransform", &CharacterBarController::characterPanelTransform)
        .Field("characterPanelButton", &CharacterBarController::characterPanelButton)
        .Field("ButtonYPositionWithHiddenPanel", &CharacterBarController::ButtonYPositionWithHiddenPanel)
        .Field("ButtonYPositionWithShowingPanel", &CharacterBarController::ButtonYPositionWithShowingPanel)
        .Field("leftButton", &CharacterBarController::leftButton)
        .Field("rightButton", &CharacterBarController::rightButton)
        .Field("myCamera", &CharacterBarController::myCamera)
        .Field("myBarRenderer", &CharacterBarController::myBarRenderer)
        .Field("stop", &CharacterBarController::stop)
        .Field("location", &CharacterBarController::location)
        .Field("onTouchMove", &CharacterBarController::onTouchMove)
        .Field("panelHeight", &CharacterBarController::panelHeight)
        .Field("originalPositionY", &CharacterBarController::originalPositionY)
        .Field("cameraInitPositionY", &CharacterBarController::cameraInitPositionY)
        .Field("minimum_CameraX", &CharacterBarController::minimum_CameraX)
        .Field("maximum_CameraX", &CharacterBarController::maximum_CameraX)
        .Field("TouchStartingPosition", &CharacterBarController::TouchStartingPosition)
        .Field("currentTouchPosition", &CharacterBarController::currentTouchPosition)
        .Field("PanelStartingPostion", &CharacterBarController::PanelStartingPostion);
    t.Method("PanelButtonFunction", &CharacterBarController::PanelButtonFunction)
        .Method("OpenPanel", &CharacterBarController::OpenPanel)
        .Method("ClosePanel", &CharacterBarController::ClosePanel)
        .Method("OnTouchMoved", &CharacterBarController::OnTouchMoved)
        .Method("OnTouchEnded", &CharacterBarController::OnTouchEnded)
        .Method("CalculatePositionsData", &CharacterBarController::CalculatePositionsData);
}

ProgramState::Fields CharacterBarController::ReadStatics() {
    return {{"instance", Value(Handle<Component>(instance))}};
}

void CharacterBarController::ResetStatics() {
    instance.reset();
}

// ---------------------------------------------------------------- lifecycle

void CharacterBarController::AtCreation() {
    instance = this;
    current = this;
}

void CharacterBarController::WhenEnabled() {
    // Listeners are keyed by this component and removed by the same key in WhenDisabled, so a bar
    // that is enabled again does not hear one event twice.
    MainScript::OnMouseDown.Add(this, [this](Vec3 p) { OnTouchBegin(p); });
    MainScript::OnMouseMoved.Add(this, [this] { OnTouchMoved(); });
    MainScript::OnMouseEnded.Add(this, [this] { OnTouchEnded(); });
}

void CharacterBarController::WhenDisabled() {
    MainScript::OnMouseDown.Remove(this);
    MainScript::OnMouseMoved.Remove(this);
    MainScript::OnMouseEnded.Remove(this);
}

void CharacterBarController::BeforeFirstFrame() {
    myCamera = Camera::main();
    myBarRenderer = object().GetComponent<SpriteRenderer>();
    // The order matters: this call moves the bar to its resting height, which
    // CalculatePositionsData then records as the closed position.
    SetPanelRelatedSettings();
    CalculatePositionsData();
    if (isAutoGetStandingPoints) {
        // Points from the scene data give way to the bar's direct children. Their order counts,
        // because opening a gap moves characters between neighbouring indices.
        arrayOfStandingPoints.clear();
        for (SceneObject* c : transform().children()) arrayOfStandingPoints.emplace_back(c);
    }
    // Comes after the points are known, since ParkedOn looks them up. A character that is not
    // parked at this moment keeps its own originalScale.
    if (MakeScalingUpFactor_CharacterScale)
        for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i)
            if (SceneObject* o = ParkedOn(i))
                if (auto* c = o->GetComponent<Interactable>())
                    c->originalScale = {CharacterScalingUpFactor, CharacterScalingUpFactor, 1.f};
    if (SceneObject* toggle = characterPanelTransform.get()) {
        characterPanelButton = toggle->GetComponent<UiButton>();
        if (UiButton* button = characterPanelButton.get())
            button->onClick.Add(this, [this] { PanelButtonFunction(); });
    }
    // This runs the whole closing transition, so the toggle does not answer until its tween is
    // over.
    ClosePanel();  // every scene begins with the bar closed
}

// ---------------------------------------------------------------- geometry

void CharacterBarController::SetPanelRelatedSettings() {
    Camera* camera = myCamera.get();
    SpriteRenderer* bar = myBarRenderer.get();
    if (!camera || !bar) return;
    // Half the view's width in world units: the orthographic size is half its height, multiplied
    // by the aspect ratio. A size of 5 on a 1920 by 1080 screen gives about 8.9. The lower bound
    // of 1 avoids a division by zero.
    const float h = camera->orthographicSize() * static_cast<float>(Screen::width()) /
                    static_cast<float>(std::max(1, Screen::height()));
    const Vec2 size = bar->bounds().size();
    panelHeight = size.y;
    const Vec3 p = transform().position();
    // The bar hangs just below the bottom of the play area.
    transform().SetPosition(
        {p.x, camera->position().y - MainScript::maxHeightFromCenter - 0.5f * size.y, p.z});
    const float x0 = transform().localPosition().x;
    // The range of the bar's local x while scrolling. For a view centred on x0, the bar's right
    // end meets the view's right edge at the minimum, and its left end meets the left edge at the
    // maximum. With h 9, x0 0 and a bar 30 wide, the limits are -6 and 6.
    minimum_CameraX = h + x0 - 0.5f * size.x;
    maximum_CameraX = x0 + 0.5f * size.x - h;
    if (isScrollingOff) {
        // Stretched once to fit the view, the bar no longer scrolls.
        isScrollingOff = false;
        // With x0 at 0 and an unscaled bar, adding twice the minimum makes the width 2h: h 9 and a
        // bar 14 wide give a minimum of 2 and a new width of 18. Both limits then come out as 0.
        const Vec2 local = bar->localBounds().size();
        bar->drawMode = SpriteDrawMode::Sliced;
        bar->size = {local.x + 2.f * minimum_CameraX, local.y};
        // The new size changes the limits, so everything is measured again; the flag is already
        // off, which keeps this to one extra pass.
        SetPanelRelatedSettings();
    }
}

// Call this only while the bar is closed. Both transitions are measured from these heights, and a
// height taken from an open bar would send it up by a further panelHeight at the next opening.
void CharacterBarController::CalculatePositionsData() {
    if (!myCamera) myCamera = Camera::main();
    originalPositionY = transform().localPosition().y;
    if (const Camera* camera = myCamera.get()) cameraInitPositionY = camera->position().y;
}

// ---------------------------------------------------------------- standing points

SceneObject* CharacterBarController::ParkedOn(size_t i) const {
    // An index past the end, a point that is gone and an empty point all give null, so callers can
    // loop over the points and test only the result.
    const SceneObject* point = i < arrayOfStandingPoints.size() ? arrayOfStandingPoints[i].get() : nullptr;
    return point && point->transform().childCount() > 0 ? point->transform().child(0) : nullptr;
}

// Taken and empty points count alike here, as the caller wants the place the character hovers
// over. Equal distances keep the lower index.
int CharacterBarController::FindTheNearestChildPoint(Transform& t) {
    int best = 0;
    float bestDistance = 0.f;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        const SceneObject* point = arrayOfStandingPoints[i].get();
        if (!point) continue;
        const float d = Vec3::Distance(t.position(), point->transform().position());
        if (i == 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// A taken point counts as 100 units away, so a free one nearer than that wins: a taken point at
// distance 1 loses to a free one at 6. With every point taken the result is 0, which is why Park
// makes sure of a free point first.
int CharacterBarController::FindTheNearestChild_WithoutParent(Transform& t) {
    int best = 0;
    float bestDistance = 0.f;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        const SceneObject* point = arrayOfStandingPoints[i].get();
        if (!point) continue;
        const float d = point->transform().childCount() > 0
                            ? 100.f
                            : Vec3::Distance(t.position(), point->transform().position());
        if (i == 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int CharacterBarController::FirstEmptyStandingPoint() const {
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i)
        if (const SceneObject* point = arrayOfStandingPoints[i].get();
            point && point->transform().childCount() == 0)
            return static_cast<int>(i);
    return -1;
}

bool CharacterBarController::BarContains(Vec3 p) const {
    const SpriteRenderer* bar = myBarRenderer.get();
    // Below the bar's top edge counts beside its ends too: a finger that leaves the window
    // there carries the item past the bar, below the play area, where nothing else catches it.
    return bar && p.y <= bar->bounds().max.y;
}

// ---------------------------------------------------------------- touches

void CharacterBarController::OnTouchBegin(Vec3 mosPos) {
    Camera* camera = myCamera.get();
    if (!camera) return;
    // Updated even while `stop` is set; only the start of a scroll is held back by it.
    location = camera->ScreenToWorld(Vec3(mosPos.x, mosPos.y, 0.f));
    location.z = 0.f;
    if (stop) return;
    if (!BarContains(location)) return;
    CameraController::stop = true;
    // The scroll is worked out from these two starting positions and not added up from move to
    // move, so a bar held at a limit follows the finger again once it comes back into range.
    const Vec2 pointer = Input::pointerPosition();
    TouchStartingPosition = {pointer.x, pointer.y, 0.f};
    PanelStartingPostion = transform().localPosition();
    onTouchMove = true;
}

// A drag that began above the bar did not set onTouchMove in OnTouchBegin, and without the flag
// OnTouchMoved would return at once.
void CharacterBarController::CharacterDragMoved() {
    onTouchMove = true;
    OnTouchMoved();
}

void CharacterBarController::OnTouchMoved() {
    Camera* camera = myCamera.get();
    if (stop || !onTouchMove || !camera) return;
    const Vec2 pointer = Input::pointerPosition();
    location = camera->ScreenToWorld(Vec3(pointer.x, pointer.y, 0.f));
    location.z = 0.f;

    if (SceneObject* item = ItemMover::selectedItem.get()) {
        // The bar does not scroll while anything is carried; a carried character opens a
        // gap under itself: the empty point travels to the point nearest to it.
        if (!item->CompareTag(SceneNames::Tag::kCharacter) || !BarContains(item->transform().position()))
            return;
        // The nearest point is where the gap should be, and the first empty one is where it is
        // now. When they are the same, neither loop below runs.
        const int g = FindTheNearestChildPoint(item->transform());
        const int e = FirstEmptyStandingPoint();
        if (e < 0) return;  // a full bar has no gap to open: shifting would stack two on point 0
        // The parent changes at once and the slide only follows, so the next move event already
        // sees the new occupancy. An empty place on the way is skipped.
        auto move = [&](int from, int to) {
            SceneObject* parked = ParkedOn(static_cast<size_t>(from));
            SceneObject* target = arrayOfStandingPoints[static_cast<size_t>(to)].get();
            if (!parked || !target) return;
            parked->transform().SetParent(target, true);
            TweenSystem::LocalMoveX(parked, 0.f, kStepAsideSeconds);
        };
        // The shift starts beside the gap, so each character steps into a place just vacated. With
        // the gap at 4 and the item over 1, 3 goes to 4, 2 to 3 and 1 to 2; starting at the other
        // end would put two on one point.
        if (g < e)
            for (int k = e - 1; k >= g; --k) move(k, k + 1);
        else if (g > e)
            for (int k = e + 1; k <= g; ++k) move(k, k - 1);
        return;
    }
    if (!BarContains(location)) return;
    currentTouchPosition = {pointer.x, pointer.y, 0.f};
    // Both pointer positions go through the same camera, so its own position cancels out and a
    // pure distance in world units is left.
    const float dx = camera->ScreenToWorld(Vec2(currentTouchPosition.x, currentTouchPosition.y)).x -
                     camera->ScreenToWorld(Vec2(TouchStartingPosition.x, TouchStartingPosition.y)).x;
    const Vec3 local = transform().localPosition();
    // Never past the maximum, then never below the minimum (a bar narrower than the view has
    // them crossed; std::clamp would not be defined there).
    const float x = std::max(minimum_CameraX, std::min(dx + PanelStartingPostion.x, maximum_CameraX));
    transform().SetLocalPosition({x, local.y, local.z});
    UpdateArrows();
}

// At the minimum the bar's right end is already in view, so only the left arrow shows; at the
// maximum only the right one does. With limits of -6 and 6, a bar at 0 shows both.
void CharacterBarController::UpdateArrows() {
    const float x = transform().localPosition().x;
    SceneObject* left = leftButton.get();
    SceneObject* right = rightButton.get();
    if (x <= minimum_CameraX) {
        if (left) left->SetActive(true);
        if (right) right->SetActive(false);
        return;
    }
    if (left) left->SetActive(x < maximum_CameraX);
    if (right) right->SetActive(true);
}

void CharacterBarController::OnTouchEnded() {
    onTouchMove = false;
    // Cleared on release wherever the finger is, because OnTouchBegin may have set it for this
    // touch.
    CameraController::stop = false;
    SceneObject* item = ItemMover::selectedItem.get();
    // An item let go above the bar's top edge stays selected, so its drop is left to the drag
    // controller.
    if (!item || !BarContains(item->transform().position())) return;
    Interactable* interactable = item->GetComponent<Interactable>();
    CharacterManager* character = item->GetComponent<CharacterManager>();
    // Both the tag and the component are required; anything lacking either is treated as a prop.
    if (!item->CompareTag(SceneNames::Tag::kCharacter) || !character) {
        // A prop let go on the bar goes home; the drag controller has nothing left to drop.
        ItemMover::selectedItem.reset();
        if (interactable) interactable->ResetMe();
        return;
    }
    ItemMover::selectedItem.reset();
    Park(*item, *character);
}

// Parks a character on the nearest free point. What it holds is sent home while it still hangs
// under the character, since the searches below go through the character's children.
void CharacterBarController::Park(SceneObject& item, CharacterManager& character) {
    if (FirstEmptyStandingPoint() < 0) {
        // No room: two characters would share point 0. It goes back where its drag began.
        character.ReturnToDragStart();
        return;
    }
    for (SpriteRenderer* r : item.GetComponentsInChildren<SpriteRenderer>(false))
        r->SetSortingLayerName(SceneNames::SortingLayer::kCharacterLayer);
    character.ResetToCharacterBar();
    // Locks the parts that hang under the character and leaves the flag of the character itself as
    // it is, so that this loop does not stop it from being dragged out again.
    for (Interactable* part : item.GetComponentsInChildren<Interactable>(true))
        if (!part->object().CompareTag(SceneNames::Tag::kCharacter)) part->isAllowToDrag = false;
    // Detached before the search: a character still under a standing point would make that point
    // count as taken.
    item.transform().SetParent(nullptr, true);
    SceneObject* point =
        arrayOfStandingPoints[static_cast<size_t>(FindTheNearestChild_WithoutParent(item.transform()))].get();
    item.transform().SetParent(point, true);
    item.transform().SetLocalPosition({});
    // This is the size for an open bar; if the bar is closing, ScaleDownCharacter starts from
    // here.
    item.transform().SetLocalScale({CharacterScalingUpFactor, CharacterScalingUpFactor, 1.f});
    if (Animator* animator = item.GetComponent<Animator>()) PlayFirstClip(*animator);
    character.StopLoopSound();
    // A tethered item in a hand goes home by its own way (gliding back to its reel, its line
    // put down), before the hands give back what they hold.
    for (AttacherObjects* tethered : item.GetComponentsInChildren<AttacherObjects>(false))
        tethered->ResetAttacherObject();
    // The hands come after the tethered items because the search above passes over inactive
    // objects: in a hand hidden too early, a nozzle would not be found.
    for (size_t i = 0; i < 2 && i < character.arrayOfHands.size(); ++i) {
        SceneObject* hand = character.arrayOfHands[i].get();
        if (!hand) continue;
        if (hand->transform().childCount() > 0) {
            // A held item hangs two levels down: the hand, its first child as the holding spot,
            // then the item.
            const SceneObject* spot = hand->transform().child(0);
            if (spot->transform().childCount() > 0)
                if (Interactable* held = spot->transform().child(0)->GetComponent<Interactable>()) {
                    held->StopLoopSound();
                    held->ResetMe();
                }
        }
        // Hidden only after the item has been sent home, or an item still under the hand would
        // disappear with it.
        hand->SetActive(false);
    }
    // An overlap search does not find a disabled collider, so a drop does not land on a parked
    // character's areas.
    SetAreasEnabled(item, false);
}

// ---------------------------------------------------------------- the toggle

void CharacterBarController::PanelButtonFunction() {
    // Pressed again while the bar is still moving (through a call by name: the button
    // itself is not interactable then), it waits for the bar to arrive.
    if (transitioning_) return;
    // Whatever is carried over the bar is let go first, so a character held there is parked and
    // scaled along with the others.
    if (ItemMover::selectedItem) OnTouchEnded();
    // `stop` doubles as the record of a closed bar: ClosePanel sets it, and it is cleared when an
    // opening has finished.
    if (stop)
        OpenPanel();
    else
        ClosePanel();
}

// OpenPanel and ClosePanel can also be called by name, past the check in PanelButtonFunction; a
// leftover tween would then pull the same object the other way.
void CharacterBarController::StopTransition() {
    TweenSystem::Kill(characterPanelTransform.get());
    TweenSystem::Kill(&object());
    if (Camera* camera = myCamera.get()) TweenSystem::Kill(&camera->object());
}

void CharacterBarController::OpenPanel() {
    StopTransition();
    transitioning_ = true;
    if (UiButton* button = characterPanelButton.get()) button->interactable = false;
    CameraController::stop = true;
    // ClosePanel leaves the bar inactive when it ends, so it must be switched on before it slides.
    object().SetActive(true);
    ScaleUpCharacter();
    TweenSystem::LocalMoveY(characterPanelTransform.get(), ButtonYPositionWithShowingPanel, kPanelSeconds);
    // The bar moves in its parent's space, the camera below in world space. With a panelHeight of
    // 3, the bar's local y ends 3 above its closed value and the camera 3 below its own.
    TweenSystem::LocalMoveY(&object(), originalPositionY + panelHeight, kPanelSeconds);
    Camera* camera = myCamera.get();
    if (!camera) return;
    // x and z are read once and kept as the target, so the tween changes only the height. Holding
    // the camera through CameraController::stop keeps that x valid until the end.
    const Vec3 c = camera->object().transform().position();
    const Handle<CharacterBarController> self(this);
    TweenSystem::Move(&camera->object(), {c.x, cameraInitPositionY - panelHeight, c.z}, kPanelSeconds)
        .OnComplete([self] {
            CharacterBarController* bar = self.get();
            if (!bar) return;
            bar->UpdateArrows();
            CameraController::stop = false;
            // Scrolling is allowed only on arrival, when the bar's position and limits are settled
            // again.
            bar->stop = false;
            bar->transitioning_ = false;
            if (UiButton* button = bar->characterPanelButton.get()) button->interactable = true;
            bar->isCharacterPanelOpen = true;
            // Lifts the lock that ClosePanel put on the parked characters, but only on the
            // character's own Interactable; the parts below it stay locked.
            for (size_t i = 0; i < bar->arrayOfStandingPoints.size(); ++i)
                // A character the scene's coin lock keeps closed stays where it is: dragging
                // it out would open it without its price.
                if (SceneObject* o = bar->ParkedOn(i); o && !ItemLockLink::IsLocked(*o))
                    if (auto* c = o->GetComponent<Interactable>()) c->isAllowToDrag = true;
        });
}

void CharacterBarController::ClosePanel() {
    StopTransition();
    transitioning_ = true;
    if (UiButton* button = characterPanelButton.get()) button->interactable = false;
    CameraController::stop = true;
    // Set at the start, whereas an opening clears it at the end, so the bar cannot be scrolled
    // during either slide.
    stop = true;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i)
        if (SceneObject* o = ParkedOn(i)) {
            for (Interactable* part : o->GetComponentsInChildren<Interactable>(true))
                part->isAllowToDrag = false;
            SetAreasEnabled(*o, false);
        }
    // Must follow the lock above: ResetAttacherObject gives the item its starting drag flag back,
    // and locking afterwards would leave it stuck on its reel.
    for (AttacherObjects* tethered : object().GetComponentsInChildren<AttacherObjects>(false))
        tethered->ResetAttacherObject();
    ScaleDownCharacter();
    TweenSystem::LocalMoveY(characterPanelTransform.get(), ButtonYPositionWithHiddenPanel, kPanelSeconds);
    // The arrows go at once and return through UpdateArrows when the next opening has finished.
    if (SceneObject* left = leftButton.get()) left->SetActive(false);
    if (SceneObject* right = rightButton.get()) right->SetActive(false);
    // Only y is tweened, so the bar keeps its scroll position for the next opening.
    TweenSystem::LocalMoveY(&object(), originalPositionY, kPanelSeconds);
    Camera* camera = myCamera.get();
    if (!camera) return;
    const Vec3 c = camera->object().transform().position();
    const Handle<CharacterBarController> self(this);
    TweenSystem::Move(&camera->object(), {c.x, cameraInitPositionY, c.z}, kPanelSeconds).OnComplete([self] {
        CharacterBarController* bar = self.get();
        if (!bar) return;
        CameraController::stop = false;
        bar->transitioning_ = false;
        // Switched off on arrival and not before, so that the slide is seen.
        bar->object().SetActive(false);
        if (UiButton* button = bar->characterPanelButton.get()) button->interactable = true;
        bar->isCharacterPanelOpen = false;
    });
}

void CharacterBarController::ScaleUpCharacter() {
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        SceneObject* o = ParkedOn(i);
        if (!o) continue;
        TweenSystem::Scale(o, {CharacterScalingUpFactor, CharacterScalingUpFactor, 1.f}, kPanelSeconds);
        // Switches off the component on the character itself; SetAreasEnabled deals with
        // colliders, so neither replaces the other.
        if (auto* own = o->GetComponent<PlacingObjectData>()) own->SetEnabled(false);
        if (auto* c = o->GetComponent<CharacterManager>()) SetHandsShown(*c, false);
    }
}

// Only the size changes here, as ClosePanel has already locked the parts and switched the areas
// off.
void CharacterBarController::ScaleDownCharacter() {
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i)
        if (SceneObject* o = ParkedOn(i))
            TweenSystem::Scale(o, {CharacterScalingDownFactor, CharacterScalingDownFactor, 1.f},
                               kPanelSeconds);
}

}  // namespace sv
