#include "frontend/sdl/DesktopApp.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/StateDump.h"
#include "engine/store/SettingsStore.h"
#include "frontend/sdl/RenderStack.h"
#include "frontend/sdl/ScriptedInput.h"
#include "frontend/sdl/SdlAudioOutput.h"
#include "frontend/sdl/SdlInputMapper.h"
#include "frontend/sdl/SdlWindow.h"

namespace sv {

namespace {

constexpr double kFixedDt = 1.0 / 60.0;
constexpr const char* kPackageId = "com.sirenville.firestation";

void Say(const std::string& line) {
    std::fprintf(stderr, "sirenville: %s\n", line.c_str());
}

// Loads the asked scene (or the default one); returns the problems.
std::vector<std::string> LoadFirstScene(const RunOptions& o, Runtime& runtime) {
    SceneManager& scenes = runtime.scenes();
    const ProjectSettings& project = ProjectSettings::current();
    if (!o.sceneFile.empty()) {
        // A file that is in the table keeps the table's name; any other is named after itself.
        std::string name = std::filesystem::path(o.sceneFile).stem().string();
        for (const SceneEntry& e : project.scenes())
            if (std::filesystem::path(e.file).lexically_normal() ==
                    std::filesystem::path(o.sceneFile).lexically_normal() ||
                runtime.assets().FullPath(e.file) == o.sceneFile)
                name = e.name;
        return scenes.LoadSceneFileNow(o.sceneFile, name);
    }
    if (!o.scene.empty()) return scenes.LoadSceneNow(o.scene);
    // Until the game has its own first scene, the first one of the table that exists.
    for (const SceneEntry& e : project.scenes())
        if (FileReader::IsFile(runtime.assets().FullPath(e.file))) return scenes.LoadSceneNow(e.name);
    Log::Write("No scene in the project yet: running an empty world");
    return {};
}

bool WriteDump(const std::string& path, const Engine& engine, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out << StateDump::Build(engine).dump(2) << "\n";
    out.close();
    if (!out) error = "cannot write " + path;
    return static_cast<bool>(out);
}

}  // namespace

int DesktopApp::Run(const RunOptions& o) {
    Log::SetEcho(true);
    Log::Clear();
    Random::Seed(o.seed);

    std::optional<ScriptedInput> script;
    if (!o.inputFile.empty()) {
        std::string error;
        std::optional<InputScript> parsed = InputScript::Load(o.inputFile, error);
        if (!parsed) {
            Say(error);
            return kBadInput;
        }
        script.emplace(std::move(*parsed));
    }

    std::unique_ptr<SettingsStore> store =
        o.dataDir.empty() ? SettingsStore::Open() : SettingsStore::Open(std::filesystem::path(o.dataDir));
    SettingsStore::SetCurrent(store.get());
    struct StoreReset {
        ~StoreReset() { SettingsStore::SetCurrent(nullptr); }
    } storeReset;

    DesktopPlatform platform(kPackageId);
    // SDL opens URLs with the desktop's opener, started directly with the URL as its argument.
    platform.SetLauncher([](const std::vector<std::string>& argv) {
        if (SDL_OpenURL(argv.back().c_str()) == 0) return true;
        Log::Write(std::string("OpenURL: ") + SDL_GetError());
        return false;
    });
    if (o.online)
        platform.ForceReachability(*o.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable);
    Platform::SetCurrent(&platform);
    struct PlatformReset {
        ~PlatformReset() { Platform::SetCurrent(nullptr); }
    } platformReset;

    // Headless runs hear nothing, unless the environment names an audio driver (SDL's
    // disk driver records what would have been heard).
    if (o.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");

    SdlWindow window;
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.offscreen = o.headless;
    if (std::string error; !window.Open(wo, error)) {
        Say(error);
        if (!o.headless)
            Say("to run without a window, add --headless, e.g. sirenville --headless --seconds 10 "
                "--screenshot shot.png "
                "(make run ARGS=\"--headless --seconds 10 --screenshot shot.png\")");
        return kFailed;
    }

    SdlAudioOutput audio;
    if (std::string error; !audio.Open(error)) Log::Write("Audio: " + error + "; playing on without sound");
    audio.SetMuted(o.mute);
    // A recording driver keeps every frame, even when a headless run outpaces real time.
    if (const char* driver = SDL_GetCurrentAudioDriver(); driver && SDL_strcmp(driver, "disk") == 0)
        audio.SetLossless(true);

    std::string cacheDir = o.dataDir.empty() ? SvgRasterCache::DefaultDir() : o.dataDir + "/cache";
    RenderStack render(window.renderer(), cacheDir);

    Runtime runtime;
    Engine& engine = runtime.engine();
    InputSystem* input = engine.module<InputSystem>();
    auto followWindow = [&] {
        const PixelRect r = window.contentRect();
        if (input) input->SetScreenSize(r.w, r.h);
        return r;
    };
    PixelRect content = followWindow();
    // The device clocks the sound, except in a headless run that does not record: the dummy
    // driver's clock is the machine's, and such a run has to be the same on every machine.
    if (AudioSystem* sound = AudioSystem::current(); sound && (!o.headless || audio.lossless()))
        audio.Connect(sound->mixer());

    if (const std::vector<std::string> problems = LoadFirstScene(o, runtime); !problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        Say("the scene cannot be loaded");
        return kFailed;
    }

    // How long the run lasts: frames, else seconds; a headless run with neither plays its
    // input script out (and one second more), or ten seconds.
    long frameLimit = o.frames;
    if (frameLimit < 0 && o.seconds >= 0 && o.headless) frameLimit = std::lround(o.seconds / kFixedDt);
    if (frameLimit < 0 && o.seconds < 0 && o.headless)
        frameLimit = script ? static_cast<long>(std::ceil((script->endTime() + 1.0) / kFixedDt)) : 600;

    SdlInputMapper mapper;
    // SDL holds the screen awake on its own; the desktop lets it sleep until the game asks.
    SDL_EnableScreenSaver();
    bool screenAwake = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
        SdlInputMapper::Actions actions;
        for (SDL_Event ev; SDL_PollEvent(&ev);)
            if (input) mapper.Handle(ev, *input, window, actions);
        if (actions.quit) break;
        if (actions.toggleFullscreen) window.ToggleFullscreen();
        content = followWindow();

        if (script) script->ApplyDue(engine.time().unscaledTime, engine);
        double dt = kFixedDt;
        if (!o.headless) {
            // A window runs in real time; the engine caps a long frame itself.
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = frame == 0 ? kFixedDt : static_cast<double>(now - last) / ticksPerSecond;
            last = now;
        }
        engine.Step(static_cast<float>(dt));
        // Exactly the real time the engine counted for the frame (it caps long frames).
        audio.AfterFrame(engine.time().unscaledDeltaTime);

        if (!o.headless) {
            window.Clear();
            if (const RenderModule* r = RenderModule::current()) render.Draw(r->drawList(), content);
            window.Present();
            // Without the display's refresh to wait for, a window still runs at 60 frames a second.
            if (!window.vsync()) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
                if (spent < kFixedDt) SDL_Delay(static_cast<Uint32>((kFixedDt - spent) * 1000.0));
            }
        }
        if (platform.screenAwake() != screenAwake) {
            screenAwake = platform.screenAwake();
            screenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        if (platform.quitRequested()) break;
        if (o.seconds >= 0 && !o.headless && engine.time().unscaledTime >= o.seconds) break;
    }

    // A recording holds the run's sound to its last frame.
    if (audio.lossless()) audio.Drain(1.0);

    int status = kOk;
    if (!o.screenshot.empty()) {
        // The picture of the last frame, drawn again so that it is read before any present.
        window.Clear();
        if (const RenderModule* r = RenderModule::current()) render.Draw(r->drawList(), content);
        if (std::string error; !window.SaveScreenshot(o.screenshot, error)) {
            Say("screenshot: " + error);
            status = kFailed;
        }
    }
    if (!o.dumpState.empty())
        if (std::string error; !WriteDump(o.dumpState, engine, error)) {
            Say("state dump: " + error);
            status = kFailed;
        }
    return status;
}

}  // namespace sv
