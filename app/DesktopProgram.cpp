#include "app/DesktopProgram.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/RunLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "frontend/sdl/SdlBackend.h"
#include "frontend/sdl/SvgRasterCache.h"
#include "sdk/SimulatedAdNetwork.h"
#include "sdk/SimulatedAdSettings.h"
#include "sdk/SimulatedKelvoAds.h"
#include "sdk/SimulatedMobileAds.h"

namespace sv {

namespace {

constexpr const char* kPackageId = "com.sirenville.firestation";
// The scene a run starts in when no scene is asked for.
constexpr const char* kFirstScene = "MainMenu";

void Say(const std::string& line) {
    std::fprintf(stderr, "sirenville: %s\n", line.c_str());
}

// The simulated networks' settings from the assets folder; a missing file keeps the
// defaults, a broken one is a content error.
bool LoadAdSettings(SimulatedAdSettings& settings, std::vector<std::string>& problems) {
    const AssetDatabase* db = AssetDatabase::current();
    const std::string path = db ? db->FullPath(SimulatedAdSettings::kAssetPath)
                                : AssetDatabase::DefaultRoot() + "/" + SimulatedAdSettings::kAssetPath;
    if (!FileReader::IsFile(path)) return true;
    return settings.LoadFile(path, SimulatedAdSettings::kAssetPath, problems);
}

// Makes the chosen SDKs the game's while the run lives.
struct CurrentAds {
    CurrentAds(MobileAdsSdk* mobile, KelvoSdk* kelvo) {
        MobileAdsSdk::SetCurrent(mobile);
        KelvoSdk::SetCurrent(kelvo);
    }
    ~CurrentAds() {
        MobileAdsSdk::SetCurrent(nullptr);
        KelvoSdk::SetCurrent(nullptr);
    }
};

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
    // The game's first scene is the main menu; a project without one (fixtures, a bare
    // tree) starts in the first scene of the table that exists.
    if (const SceneEntry* menu = project.FindScene(kFirstScene);
        menu && FileReader::IsFile(runtime.assets().FullPath(menu->file)))
        return scenes.LoadSceneNow(menu->name);
    for (const SceneEntry& e : project.scenes())
        if (FileReader::IsFile(runtime.assets().FullPath(e.file))) return scenes.LoadSceneNow(e.name);
    Log::Write("No scene in the project yet: running an empty world");
    return {};
}

// Makes the run's store and platform the current ones while it lives.
struct CurrentServices {
    explicit CurrentServices(const RunServices& s) {
        SettingsStore::SetCurrent(s.store);
        Platform::SetCurrent(s.platform);
    }
    ~CurrentServices() {
        Platform::SetCurrent(nullptr);
        SettingsStore::SetCurrent(nullptr);
    }
};

}  // namespace

int DesktopProgram::Run(const RunOptions& o, AdNetwork ads) {
    // The game's diagnostics are kept for the state dump; the terminal sees them if asked.
    Log::SetEcho(o.verbose);
    Log::Clear();
    Random::Seed(o.seed);

    // Everything the command line asks for is checked before anything is opened or run.
    std::optional<InputScript> script;
    if (!o.inputFile.empty()) {
        std::string error;
        script = InputScript::Load(o.inputFile, error);
        if (!script || !script->CheckOutputFolders(error)) {
            Say(error);
            return kBadInput;
        }
    }
    // The desktop's ads are the simulated network: our own panels, nothing leaves the machine.
    SimulatedAdSettings adSettings;
    if (std::vector<std::string> problems;
        ads == AdNetwork::Simulated && !LoadAdSettings(adSettings, problems)) {
        for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        Say("the ad settings cannot be read");
        return kFailed;
    }
    SimulatedAdNetwork adNetwork(adSettings);
    SimulatedMobileAds simulatedMobile(adNetwork);
    SimulatedKelvoAds simulatedKelvo(adNetwork);
    const bool withAds = ads == AdNetwork::Simulated;
    CurrentAds currentAds(withAds ? &simulatedMobile : nullptr, withAds ? &simulatedKelvo : nullptr);

    std::unique_ptr<SettingsStore> store =
        o.dataDir.empty() ? SettingsStore::Open() : SettingsStore::Open(std::filesystem::path(o.dataDir));
    // The project names the package; the built-in one serves a project that does not.
    const std::string& projectPackage = ProjectSettings::current().packageId();
    DesktopPlatform platform(projectPackage.empty() ? kPackageId : projectPackage);
    SdlBackend backend;
    // The desktop opens URLs with its own opener, started directly with the URL.
    platform.SetLauncher(
        [&backend](const std::vector<std::string>& argv) { return backend.OpenUrl(argv.back()); });
    if (o.online)
        platform.ForceReachability(*o.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable);
    RunServices services;
    services.store = store.get();
    services.platform = &platform;
    services.desktop = &platform;
    services.ads = ads;
    CurrentServices current(services);

    SdlBackendOptions bo;
    bo.width = o.width;
    bo.height = o.height;
    bo.fullscreen = o.fullscreen;
    bo.offscreen = o.headless;
    bo.mute = o.mute;
    bo.gpu = o.gpu;
    bo.cacheDir = o.dataDir.empty() ? SvgRasterCache::DefaultDir() : o.dataDir + "/cache";
    if (std::string error; !backend.Open(bo, error)) {
        Say(error);
        if (!o.headless)
            Say("to run without a window, add --headless, e.g. sirenville --headless --seconds 10 "
                "--screenshot shot.png "
                "(make run ARGS=\"--headless --seconds 10 --screenshot shot.png\")");
        return kFailed;
    }

    Runtime runtime;
    const RunLoop::Settings settings = RunLoop::FromOptions(o, script ? &*script : nullptr);
    // The loop gives the game its screen size before the scene loads (height sorting,
    // camera limits read it at once).
    RunLoop loop(runtime.engine(), backend, services, settings);
    if (const std::vector<std::string> problems = LoadFirstScene(o, runtime); !problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        Say("the scene cannot be loaded");
        return kFailed;
    }
    if (script) loop.SetScript(std::move(*script));
    loop.SetReporter(Say);
    return loop.Run();
}

}  // namespace sv
