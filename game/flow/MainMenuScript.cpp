/*
 * Leads the main menu from its entrance to its exits. The start takes over the music player and
 * then runs a chain of tweens, where the end of one step starts the next: title, board, pieces,
 * and last ActivateButton, which slides the buttons in and enables them. The play and more-games
 * presses raise `leaving_`, which blocks a second way out and the late enabling of the buttons,
 * and both end in the sequence Leave, which covers the screen and loads a scene by number. The
 * rate press leaves the menu running and asks the gate to open the store page.
 */
#include "game/flow/MainMenuScript.h"

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/StoreLink.h"
#include "game/core/GameManager.h"
#include "game/core/SceneFlowLink.h"
#include "sdk/LinkOutGate.h"

namespace sv {

SV_REGISTER_COMPONENT(MainMenuScript).OnePerScene();
SV_REGISTER_PROGRAM_STATE(MainMenuScript);

void MainMenuScript::Reflect(TypeBuilder& t) {
    t.Field("title", &MainMenuScript::title)
        .Field("Buss", &MainMenuScript::Buss)
        .Field("Cap", &MainMenuScript::Cap)
        .Field("playButton", &MainMenuScript::playButton)
        .Field("bgMusicInstance", &MainMenuScript::bgMusicInstance)
        .Field("exit", &MainMenuScript::exit)
        .Field("ppButton", &MainMenuScript::ppButton)
        .Field("rateUsButton", &MainMenuScript::rateUsButton)
        .Field("settingButton", &MainMenuScript::settingButton)
        .Field("exitButton", &MainMenuScript::exitButton)
        .Field("moreGamesButton", &MainMenuScript::moreGamesButton);
    t.Method("OnClickPlayButton", &MainMenuScript::OnClickPlayButton)
        .Method("OnClickRateUs", &MainMenuScript::OnClickRateUs)
        .Method("MoreGamesButtonPressed", &MainMenuScript::MoreGamesButtonPressed)
        .Method("ActivateButton", &MainMenuScript::ActivateButton);
}

void MainMenuScript::ResetStatics() {
    bgMusic.reset();
}

ProgramState::Fields MainMenuScript::ReadStatics() {
    const SceneObject* music = bgMusic.get();
    const AudioSource* source = music ? music->GetComponent<AudioSource>() : nullptr;
    return {{"bgMusic", Value(Handle<SceneObject>(bgMusic))},
            {"bgMusic playing", source && source->isPlaying()},
            {"bgMusic muted", source && source->mute}};
}

namespace {
Animator* AnimatorOf(SceneObject* o) {
    return o ? o->GetComponent<Animator>() : nullptr;
}
void EnableAnimator(SceneObject* o, bool enabled) {
    if (Animator* a = AnimatorOf(o)) a->SetEnabled(enabled);
}
// Runs `next` when `tween` completes, or at once when it started nothing (a missing part).
void Then(TweenRef tween, std::function<void()> next) {
    // An inactive tween would not report completion, so a missing part would end the chain here
    // without the steps that follow.
    if (tween.IsActive())
        tween.OnComplete(std::move(next));
    else
        next();
}
// Null for a missing parent or an index out of range; PopTitlePiece relies on this to notice that
// the pieces have run out.
SceneObject* ChildOf(SceneObject* o, int index) {
    if (!o) return nullptr;
    const auto& children = o->transform().children();
    return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
}
}  // namespace

void MainMenuScript::SetInteractable(SceneObject* button, bool interactable) {
    if (UiButton* b = button ? button->GetComponent<UiButton>() : nullptr) b->interactable = interactable;
}

void MainMenuScript::BeforeFirstFrame() {
    Platform::current()->KeepScreenAwake(true);
    TakeOverMusic();
    SceneObject* t = title.get();
    // Without a title there is no entrance to wait for, so the buttons come in at once.
    if (!t) {
        ActivateButton();
        return;
    }
    // The callbacks read `title` again through its handle instead of keeping `t`, because the
    // object may be gone by the time a tween ends.
    Then(TweenSystem::Move(t, Vec3(0.f, -4.71f, 0.f), GameManager::gameSpeed), [this] {
        Then(TweenSystem::Scale(ChildOf(title.get(), 0), 1.f, 0.5f), [this] { PopTitlePiece(0); });
    });
}

void MainMenuScript::TakeOverMusic() {
    SceneObject* mine = bgMusicInstance.get();
    // Each visit brings its own player; the one that survived from the last visit goes.
    if (SceneObject* old = bgMusic.get(); old && old != mine) object().engine().Destroy(old);
    // With no player in this scene the handle ends up empty, and a player from an earlier visit
    // has already been destroyed above.
    bgMusic = mine ? Handle<SceneObject>(mine) : Handle<SceneObject>();
    if (!mine) return;
    if (!mine->transform().parent())
        mine->KeepAcrossScenes();
    else
        Log::Write("MainMenuScript: " + mine->name() + " is not a root object and cannot outlive the menu");
    if (AudioSource* source = mine->GetComponent<AudioSource>()) source->mute = !GameManager::musicState;
}

// Calls itself from each tween's completion, so the pieces pop one after another. Indices 0 to 4
// take 0.5 s each, about 2.5 s together; index 5 finds no piece and goes on to the cap and the
// buttons. A board with three children gets there at index 3.
void MainMenuScript::PopTitlePiece(int index) {
    SceneObject* board = ChildOf(title.get(), 0);
    SceneObject* piece = index < 5 ? ChildOf(board, index) : nullptr;
    if (piece) {
        TweenSystem::Scale(piece, 1.f, 0.5f).OnComplete([this, index] { PopTitlePiece(index + 1); });
        return;
    }
    TweenSystem::Scale(Cap.get(), 1.f, 0.5f);
    EnableAnimator(board, true);
    ActivateButton();
}

void MainMenuScript::ActivateButton() {
    if (SceneObject* play = playButton.get()) {
        TweenSystem::Scale(play, 0.7f, GameManager::gameSpeed + 0.5f);
        EnableAnimator(play, true);
    }
    // Keeps the button's x, sets z to 0 and moves only to the given height. A missing button gives
    // an inactive tween, which Then treats as already finished.
    auto slide = [](SceneObject* o, float y) -> TweenRef {
        if (!o) return {};
        const Vec3 p = o->transform().localPosition();
        return TweenSystem::LocalMove(o, Vec3(p.x, y, 0.f), GameManager::gameSpeed);
    };
    slide(rateUsButton.get(), -309.f);
    slide(ppButton.get(), -309.f);
    slide(exitButton.get(), 260.f);
    auto enable = [this] {
        // If a press came while the buttons were still sliding, it has disabled them for the exit;
        // enabling them now would undo that.
        if (leaving_) return;
        for (SceneObject* b :
             {playButton.get(), rateUsButton.get(), settingButton.get(), ppButton.get(), exitButton.get()})
            SetInteractable(b, true);
        EnableAnimator(playButton.get(), true);
    };
    // The slides last equally long, so the settings button's stands for them all. The play
    // button's scaling takes 0.5 longer, so presses are accepted before it has finished.
    Then(slide(settingButton.get(), 260.f), enable);
}

void MainMenuScript::OnClickPlayButton() {
    if (leaving_) return;
    leaving_ = true;
    if (Animator* bus = AnimatorOf(Buss.get())) bus->Play("Buss2ndAnimation");
    if (SceneObject* play = playButton.get()) {
        // The animator goes off before the rotation and scale are reset, so that a running
        // animation cannot write over them.
        EnableAnimator(play, false);
        SetInteractable(play, false);
        play->transform().SetLocalRotation(0.f);
        // ActivateButton left the button at scale 0.7; it goes to full size in one step and then
        // fades.
        play->transform().SetLocalScale(Vec3(1.f, 1.f, 1.f));
    }
    // The more-games button fades with the rest; left interactable it would still take a
    // press while invisible and lead to the rescue scene instead of the selection scene.
    for (SceneObject* b :
         {rateUsButton.get(), settingButton.get(), ppButton.get(), exitButton.get(), moreGamesButton.get()})
        SetInteractable(b, false);
    if (SceneObject* e = exit.get()) e->SetActive(false);
    EnableAnimator(ChildOf(title.get(), 0), false);
    auto fade = [](SceneObject* o) -> TweenRef {
        UiImage* image = o ? o->GetComponent<UiImage>() : nullptr;
        return image ? UiTweens::Fade(image, 0.f, GameManager::gameSpeed) : TweenRef();
    };
    for (SceneObject* b :
         {playButton.get(), settingButton.get(), ppButton.get(), exitButton.get(), moreGamesButton.get()})
        fade(b);
    auto next = [this] {
        if (GameManager* game = GameManager::instance.get()) game->ShowAdsOnScene();
        StartSequence(Leave(kSelectionScene));
    };
    // The fades share one duration, so the rate button's times the exit. After it come 0.8 s in
    // Leave and then the fader's wait. Without a rate button or its image, `next` runs at once.
    Then(fade(rateUsButton.get()), next);
}

void MainMenuScript::MoreGamesButtonPressed() {
    if (leaving_) return;
    leaving_ = true;
    if (SceneObject* play = playButton.get()) {
        EnableAnimator(play, false);
        SetInteractable(play, false);
        play->transform().SetLocalRotation(0.f);
    }
    for (SceneObject* b :
         {rateUsButton.get(), settingButton.get(), ppButton.get(), exitButton.get(), moreGamesButton.get()})
        SetInteractable(b, false);
    // Both values are statics, so they are still there after this scene has been replaced.
    GameManager::cameFromMainMenuScene = true;
    GameManager::mainSceneToReturnTo = 0;
    // The wait is in game time: under a frozen prompt it would never end.
    Time::SetTimeScale(1.f);
    StartSequence(Leave(kMoreGamesScene));
}

void MainMenuScript::OnClickRateUs() {
    EnableAnimator(rateUsButton.get(), false);
    const std::string url =
        StoreLink::RatingUrl(ProjectSettings::current().storePagePrefix(), Platform::current()->packageId());
    if (url.empty()) {
        Log::Write("MainMenuScript: no store page (no package identifier)");
        return;
    }
    // The address is captured by value, so the callback does not depend on this function's local
    // variable if the gate runs it later.
    LinkOutGate::Request(url, [url] { Platform::current()->OpenURL(url); });
}

Sequence MainMenuScript::Leave(int number) {
    co_await Wait(kWaitBeforeCover);
    SceneFlowLink* flow = SceneFlowLink::current();
    if (!flow) {
        Log::Write("MainMenuScript: no scene flow to leave the menu through");
        co_return;
    }
    // The fader steps in unscaled time, so this wait is in real seconds too. With no fader there
    // is nothing to wait for and the scene loads directly.
    if (flow->CoverScreen()) co_await WaitReal(flow->FadingSpeed());
    flow->LoadScene(number);
}

}  // namespace sv
