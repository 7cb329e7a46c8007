#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "sdk/SimulatedAdSettings.h"

namespace sv {

class SceneObject;
class UiText;
class UiButton;

// What both simulated SDKs share: the clock (real seconds of the running engine, stepped
// from a kept object's per-frame step, so answers arrive between the game's calls), the fill
// decisions and the ads themselves, which are our own panels drawn with the game's UI and
// advertise only the game's own scenes. Nothing leaves the machine: a tap on an ad asks the
// link-out gate and then only writes a log line. It must outlive the engines it draws into.
class SimulatedAdNetwork {
public:
    // The full-screen panels.
    enum class PanelKind { Interstitial, Rewarded, AppOpen };
    // What a full-screen panel reports: the reward (rewarded panels, once, at the very end),
    // its close (watched to the end or not) and a lost connection mid-video (the panel is
    // gone then, and no close follows).
    struct PanelCallbacks {
        std::function<void()> rewarded;
        std::function<void(bool watchedToEnd)> closed;
        std::function<void()> dropped;
    };

    explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});
    ~SimulatedAdNetwork();
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    const SimulatedAdSettings& settings() const { return settings_; }
    // Real seconds since the running engine started (0 without one).
    double now() const;
    // Runs `action` once `seconds` of real time have passed, from a later frame.
    void After(double seconds, std::function<void()> action);
    // Whether the next load fills: exactly the fill rate's share of loads do, spread evenly.
    bool NextLoadFills(bool secondNetwork);

    // Shows or hides the banner strip `key` (top or bottom of the screen).
    void SetBanner(const std::string& key, bool visible, bool top);
    // Puts a full-screen panel over the game; false when one is showing already.
    bool ShowPanel(PanelKind kind, PanelCallbacks callbacks);
    bool panelShowing() const { return static_cast<bool>(panel_.root); }
    // A tap on an ad: through the link-out gate, then only a log line.
    static void OpenAdLink(const std::string& url);

    // One frame of the network: due answers, then the panel's timers. The ticker calls it.
    void Tick();

private:
    struct Panel {
        PanelKind kind = PanelKind::Interstitial;
        PanelCallbacks callbacks;
        double shownAt = 0.0;
        bool rewarded = false;
        bool dropped = false;
        Handle<SceneObject> root;
        Handle<SceneObject> closeButton;
        Handle<SceneObject> skipButton;
        Handle<UiText> countdown;
        Handle<SceneObject> truck;
    };
    struct Due {
        double at;
        long order;
        std::function<void()> action;
    };
    void EnsureTicker();
    void BuildPanel(Panel& panel);
    void ClosePanel(bool watchedToEnd);
    void UpdatePanel();

    SimulatedAdSettings settings_;
    std::vector<Due> due_;
    long nextOrder_ = 0;
    long loads_[2] = {0, 0};
    Handle<SceneObject> ticker_;
    std::map<std::string, Handle<SceneObject>> banners_;
    Panel panel_;
};

}  // namespace sv
