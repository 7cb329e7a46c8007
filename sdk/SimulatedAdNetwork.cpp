/*
 * Plays simulated ads inside the running engine: delayed answers, fill decisions, banner strips
 * and one full-screen panel at a time. After queues an action and makes sure the ticker object
 * exists; Tick then runs what is due and brings the panel up to date from its elapsed time.
 * ShowPanel builds a panel, UpdatePanel drives its buttons, countdown and reward, and either
 * ClosePanel or a mid-video drop ends it. Both endings copy the callback out and reset the panel
 * before calling it, so the callback may show the next panel.
 */
#include "sdk/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "sdk/LinkOutGate.h"
#include "sdk/SimulatedAdTicker.h"
#include "sdk/UiPanelBuilder.h"

namespace sv {

namespace {

constexpr int kBannerOrder = 3000;  // above the game's own UI
constexpr int kPanelOrder = 4000;   // above the banners; the parental gate draws above this
constexpr double kSkipAfter = 2.0;  // seconds before a rewarded video can be closed early

// The game's own scenes, which are all the simulated ads advertise.
struct Advert {
    const char* headline;
    const char* scene;
};
// BuildPanel indexes this by PanelKind, so it needs at least one entry per kind, in the enum's
// order: AppOpen, value 2, takes the Control Room.
constexpr Advert kAdverts[] = {
    {"Wash the big red truck in the Garage!", "Garage Scene"},
    {"Put out the fire at the Park Rescue!", "Park Rescue Scene"},
    {"Ring the alarm in the Control Room!", "Control Room Scene"},
};

// Gives null without an asset database. Load problems are collected only because Load asks for a
// list, and are then dropped.
std::shared_ptr<const SpriteAsset> Sprite(const std::string& path) {
    AssetDatabase* db = AssetDatabase::current();
    if (!db) return nullptr;
    std::vector<std::string> problems;
    return db->Load<SpriteAsset>(path, problems);
}

std::string SceneLink(const char* scene) {
    std::string url = "sirenville://scene/";
    for (const char* c = scene; *c; ++c) url += *c == ' ' ? '-' : *c;
    return url;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings) : settings_(std::move(settings)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

double SimulatedAdNetwork::now() const {
    return Engine::current() ? Time::realtimeSinceStartup() : 0.0;
}

// Never runs the action itself: even a delay of 0 waits for a Tick. The running number keeps
// actions with equal times in the order they were asked for.
void SimulatedAdNetwork::After(double seconds, std::function<void()> action) {
    EnsureTicker();
    due_.push_back({now() + seconds, nextOrder_++, std::move(action)});
}

bool SimulatedAdNetwork::NextLoadFills(bool secondNetwork) {
    const double rate = secondNetwork ? settings_.secondFillRate : settings_.fillRate;
    // Each network counts its own loads, so one's requests do not shift the other's pattern.
    long& k = loads_[secondNetwork ? 1 : 0];
    // Load k fills when the running count of fills steps up at it: the rate's share, evenly.
    const bool fills =
        std::floor(static_cast<double>(k + 1) * rate) > std::floor(static_cast<double>(k) * rate);
    // With a rate of 0.5, load 0 compares floor(0.5) = 0 with 0 and does not fill; load 1 compares
    // floor(1.0) = 1 with 0 and fills. A rate of 1 fills every load, a rate of 0 none.
    ++k;
    return fills;
}

void SimulatedAdNetwork::EnsureTicker() {
    Engine* engine = Engine::current();
    if (!engine || ticker_) return;
    SceneObject& o = engine->CreateObject("Simulated Ad Network");
    // Answers can still be pending when the game changes scenes, so the ticker has to survive the
    // change.
    o.KeepAcrossScenes();
    o.AddComponent<SimulatedAdTicker>().network = this;
    ticker_ = o.handle();
}

void SimulatedAdNetwork::Tick() {
    const double t = now();
    // Answers due now, in the order they were asked for; an answer may ask for more.
    std::vector<Due> ready;
    // Due entries leave the queue before any of them runs, because an action may call After and so
    // grow due_, which would invalidate the iterators. What it adds waits for a later Tick, even
    // with no delay.
    for (auto it = due_.begin(); it != due_.end();) {
        // The small tolerance keeps rounding in the stored time from pushing an answer one frame
        // further.
        if (it->at <= t + 1e-9) {
            ready.push_back(std::move(*it));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    // std::sort does not keep equal elements in place, so the order number has to break ties.
    std::sort(ready.begin(), ready.end(),
              [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
    for (Due& d : ready) d.action();
    // Comes after the actions, so a panel that one of them opened or closed is handled in its new
    // state.
    UpdatePanel();
}

void SimulatedAdNetwork::OpenAdLink(const std::string& url) {
    LinkOutGate::Request(url,
                         [url] { Log::Write("Simulated ad: " + url + " (a simulated link opens nothing)"); });
}

// ---------------------------------------------------------------- banners

void SimulatedAdNetwork::SetBanner(const std::string& key, bool visible, bool top) {
    Engine* engine = Engine::current();
    // Creates the entry if the key is new, even when hiding; the advert choice below counts these
    // entries.
    Handle<SceneObject>& strip = banners_[key];
    if (!visible || !engine) {
        if (SceneObject* o = strip.get()) engine->Destroy(o);
        strip.reset();
        return;
    }
    // A strip already up stays as it is, even if `top` differs this time.
    if (strip) return;
    UiPanelBuilder ui(*engine);
    SceneObject& canvas = ui.Canvas("Simulated Banner " + key, kBannerOrder);
    canvas.KeepAcrossScenes();
    // The entry for this key is already counted: the first key gives 1 % 3 and shows the Park
    // Rescue, a third gives 3 % 3 and shows the Garage.
    const Advert& ad = kAdverts[banners_.size() % std::size(kAdverts)];
    UiButton& card = ui.Button("Banner", canvas, {0.f, 0.f}, {1200.f, 120.f}, UiPanelBuilder::kYellow,
                               std::string("Sirenville  -  ") + ad.headline, 44.f);
    UiRect* rect = card.object().GetComponent<UiRect>();
    // Anchor and offset change sides together, so the strip sits inward from whichever edge it is
    // tied to.
    rect->SetAnchors({0.5f, top ? 1.f : 0.f}, {0.5f, top ? 1.f : 0.f});
    rect->SetAnchoredPosition({0.f, top ? -70.f : 70.f});
    const std::string link = SceneLink(ad.scene);
    card.onClick.Add([link] { OpenAdLink(link); });
    strip = canvas.handle();
}

// ---------------------------------------------------------------- full-screen panels

bool SimulatedAdNetwork::ShowPanel(PanelKind kind, PanelCallbacks callbacks) {
    // On refusal the callbacks are discarded without being called, so the caller must act on the
    // false.
    if (panelShowing() || !Engine::current()) return false;
    EnsureTicker();
    panel_ = Panel{};
    panel_.kind = kind;
    panel_.callbacks = std::move(callbacks);
    panel_.shownAt = now();
    BuildPanel(panel_);
    // Sets the buttons for time zero right away; otherwise close and skip buttons could be seen
    // until the next Tick.
    UpdatePanel();
    return true;
}

void SimulatedAdNetwork::BuildPanel(Panel& p) {
    Engine& engine = *Engine::current();
    UiPanelBuilder ui(engine);
    SceneObject& canvas = ui.Canvas("Simulated Ad", kPanelOrder);
    canvas.KeepAcrossScenes();
    p.root = canvas.handle();
    // It covers the game: taps land on the ad, never on the scene below.
    ui.FillImage("Backdrop", canvas, UiPanelBuilder::kSky);
    UiImage& card = ui.Image("Card", canvas, {0.f, -20.f}, {1500.f, 860.f}, UiPanelBuilder::kCream);
    SceneObject& c = card.object();
    ui.Text("Ad Mark", c, {-650.f, 385.f}, {160.f, 60.f}, "Ad", 36.f, UiPanelBuilder::kRed);
    const Advert& ad = kAdverts[static_cast<size_t>(p.kind)];
    const std::string link = SceneLink(ad.scene);
    switch (p.kind) {
        case PanelKind::Interstitial: {
            ui.Text("Headline", c, {0.f, 300.f}, {1300.f, 110.f}, ad.headline, 64.f);
            UiImage& truck = ui.Image("Picture", c, {0.f, 20.f}, {520.f, 390.f}, Color::White());
            truck.sprite = Sprite("sprites/lobby/toy_truck.svg");
            ui.Button("Play Now", c, {0.f, -320.f}, {420.f, 120.f}, UiPanelBuilder::kGreen, "Play now", 52.f)
                .onClick.Add([link] { OpenAdLink(link); });
            break;
        }
        case PanelKind::Rewarded: {
            ui.Text("Headline", c, {0.f, 320.f}, {1300.f, 100.f}, "The fire truck drives to the Park Rescue!",
                    56.f);
            ui.Image("Sky", c, {0.f, 40.f}, {1300.f, 400.f}, UiPanelBuilder::kSky);
            ui.Image("Road", c, {0.f, -130.f}, {1300.f, 60.f}, UiPanelBuilder::kNavy);
            UiImage& balloon = ui.Image("Balloon", c, {420.f, 130.f}, {120.f, 150.f}, Color::White());
            balloon.sprite = Sprite("sprites/lobby/balloon_red.svg");
            UiImage& truck = ui.Image("Truck", c, {-520.f, -20.f}, {280.f, 210.f}, Color::White());
            truck.sprite = Sprite("sprites/lobby/toy_truck.svg");
            // UpdatePanel moves the truck and rewrites the countdown through these handles.
            p.truck = truck.object().handle();
            p.countdown = &ui.Text("Countdown", c, {0.f, -260.f}, {1000.f, 90.f}, "", 52.f);
            p.skipButton =
                ui.Button("Skip", c, {640.f, 380.f}, {140.f, 80.f}, UiPanelBuilder::kSky, "X", 44.f)
                    .object()
                    .handle();
            // The skip button shares its place with the close button. UpdatePanel shows it only
            // before the video's end and the close button only from the end on, so the two are
            // never active together.
            if (UiButton* skip = p.skipButton->GetComponent<UiButton>())
                skip->onClick.Add([this] { ClosePanel(false); });
            break;
        }
        case PanelKind::AppOpen: {
            ui.Text("Headline", c, {0.f, 260.f}, {1300.f, 110.f}, "Welcome back to Sirenville!", 72.f);
            UiImage& helmet = ui.Image("Picture", c, {0.f, 0.f}, {300.f, 260.f}, Color::White());
            helmet.sprite = Sprite("sprites/lobby/helmet.svg");
            ui.Text("Line", c, {0.f, -230.f}, {1300.f, 80.f}, "The fire station is waiting for you.", 48.f);
            break;
        }
    }
    UiButton& close =
        ui.Button("Close Ad", c, {640.f, 380.f}, {140.f, 80.f}, UiPanelBuilder::kRed, "X", 48.f);
    // Evaluated at the tap, not now: a rewarded panel counts as watched only once its reward was
    // given, the other kinds always do.
    close.onClick.Add([this] { ClosePanel(panel_.kind != PanelKind::Rewarded || panel_.rewarded); });
    p.closeButton = close.object().handle();
}

void SimulatedAdNetwork::UpdatePanel() {
    SceneObject* root = panel_.root.get();
    if (!root) {
        // The root object is gone although the panel was not closed here: forget the panel without
        // running a callback.
        if (panel_.root) panel_ = Panel{};
        return;
    }
    const double elapsed = now() - panel_.shownAt;
    double closeAfter = 0.0;
    switch (panel_.kind) {
        case PanelKind::Interstitial:
            closeAfter = settings_.interstitialCloseDelay;
            break;
        case PanelKind::AppOpen:
            closeAfter = settings_.appOpenCloseDelay;
            break;
        case PanelKind::Rewarded: {
            const double length = settings_.rewardedSeconds;
            closeAfter = length;
            // With a 10 second video the connection drops at 5 seconds, before the reward can be
            // given.
            if (settings_.dropRewardedMidVideo && elapsed >= length / 2 && !panel_.dropped) {
                panel_.dropped = true;
                auto dropped = panel_.callbacks.dropped;
                Engine::current()->Destroy(root);
                panel_ = Panel{};
                if (dropped) dropped();
                // The panel is gone and the callback may have opened another, so nothing below may
                // use the old state.
                return;
            }
            // Capped at the length so that the truck stops at the right: halfway through it is at
            // -520 + 1040 * 0.5 = 0, at the end at 520.
            const double shown = std::min(elapsed, length);
            if (SceneObject* truck = panel_.truck.get())
                truck->transform().SetLocalPosition(
                    {static_cast<float>(-520.0 + 1040.0 * shown / length), -20.f, 0.f});
            // Rounding up keeps the count from reaching 0 early: with 0.8 seconds left it still
            // says 1.
            if (UiText* t = panel_.countdown.get())
                t->text = elapsed < length
                              ? "Reward in " + std::to_string(static_cast<int>(std::ceil(length - elapsed)))
                              : "Well done! Reward earned";
            // A video of 2 seconds or less never offers the skip button.
            if (SceneObject* skip = panel_.skipButton.get())
                skip->SetActive(elapsed >= kSkipAfter && elapsed < length);
            if (elapsed >= length && !panel_.rewarded) {
                // Marked before the callback, so later frames do not pay again while the panel
                // stays open.
                panel_.rewarded = true;
                if (panel_.callbacks.rewarded) panel_.callbacks.rewarded();
            }
            break;
        }
    }
    if (SceneObject* close = panel_.closeButton.get()) close->SetActive(elapsed >= closeAfter);
}

void SimulatedAdNetwork::ClosePanel(bool watchedToEnd) {
    SceneObject* root = panel_.root.get();
    // A further tap after the panel has gone ends here, so `closed` runs once per panel.
    if (!root) return;
    auto closed = panel_.callbacks.closed;
    Engine::current()->Destroy(root);
    panel_ = Panel{};
    if (closed) closed(watchedToEnd);
}

}  // namespace sv
