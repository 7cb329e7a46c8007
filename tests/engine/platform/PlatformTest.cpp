#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/FakePlatform.h"
#include "tests/engine/store/ScratchDir.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
};

// Column titles of the route table. The rows in the tests follow this layout: destination is the
// second column and flags the fourth.
constexpr const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST_F(PlatformTest, TheFakeAnswersWhatWasSetAndRecordsEveryCallInOrder) {
    FakePlatform fake(PlatformKind::IOS, "org.sirenville.game",
                      NetworkReachability::ReachableViaCarrierDataNetwork);
    // Calls made through the base interface are the ones recorded. The setters called on the fake
    // itself change later answers but do not appear in the expected list.
    Platform& p = fake;
    EXPECT_EQ(p.kind(), PlatformKind::IOS);
    EXPECT_EQ(p.packageId(), "org.sirenville.game");
    EXPECT_EQ(p.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(p.OpenURL("https://x.test/app?id=1"));
    p.KeepScreenAwake(true);
    p.Vibrate();
    p.KeepScreenAwake(false);
    fake.SetOpenURLResult(false);
    fake.SetKind(PlatformKind::Android);
    fake.SetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(p.OpenURL("store://details"));
    EXPECT_EQ(p.kind(), PlatformKind::Android);
    EXPECT_EQ(p.internetReachability(), NetworkReachability::NotReachable);
    p.Quit();

    // Queries are recorded as well as actions, with an empty argument, and booleans are written as
    // words. A refused OpenURL is still listed, since the record shows what was asked, not whether
    // it worked.
    const std::vector<PlatformCall> expected = {
        {"kind", ""},
        {"packageId", ""},
        {"internetReachability", ""},
        {"OpenURL", "https://x.test/app?id=1"},
        {"KeepScreenAwake", "true"},
        {"Vibrate", ""},
        {"KeepScreenAwake", "false"},
        {"OpenURL", "store://details"},
        {"kind", ""},
        {"internetReachability", ""},
        {"Quit", ""},
    };
    EXPECT_EQ(fake.calls(), expected);
    EXPECT_EQ(fake.ArgumentsOf("OpenURL"),
              (std::vector<std::string>{"https://x.test/app?id=1", "store://details"}));
    EXPECT_EQ(fake.Count("KeepScreenAwake"), 2);
    fake.ClearCalls();
    EXPECT_TRUE(fake.calls().empty());
}

TEST_F(PlatformTest, TheCurrentPlatformIsAHarmlessStandInUntilOneIsSet) {
    Platform::SetCurrent(nullptr);
    Platform* none = Platform::current();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->internetReachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(none->OpenURL("https://x.test"));
    none->Vibrate();
    // The reachability query above leaves no line; the two dropped actions do.
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"Platform: none is set; dropped OpenURL https://x.test",
                                                      "Platform: none is set; dropped Vibrate"}));
    {
        FakePlatform fake;
        Platform::SetCurrent(&fake);
        Platform::current()->Vibrate();
        EXPECT_EQ(fake.Count("Vibrate"), 1);
    }
    EXPECT_EQ(Platform::current(), none);  // a destroyed platform is no longer current
}

TEST_F(PlatformTest, ADefaultRouteThatIsUpMeansALocalNetwork) {
    struct Case {
        const char* name;
        std::string rows;
        bool expected;
    };
    // A row counts when its destination is 00000000 and the lowest flag bit, "up", is set. Flags
    // 0003 pass; 0002 has the gateway bit but not "up", so it fails. The subnet row is up with
    // 0001, but its destination is not zero.
    const Case cases[] = {
        {"default route",
         "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
         "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         true},
        {"default route after others",
         "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n"
         "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         true},
        {"only a local subnet", "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", false},
        {"default route that is down", "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
         false},
        {"header only", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopPlatform::HasDefaultRoute(kRouteHeader + c.rows), c.expected) << c.name;
    EXPECT_FALSE(DesktopPlatform::HasDefaultRoute(""));
}

TEST_F(PlatformTest, DesktopReachabilityReadsTheRouteTableUnlessAValueIsForced) {
    ScratchDir dir;
    const fs::path table = dir / "route";
    DesktopPlatform desktop("org.sirenville.game", table.string());
    EXPECT_EQ(desktop.internetReachability(), NetworkReachability::NotReachable);  // no table at all
    // The temporary stream closes at the end of the statement, so the row is on disk before the
    // next query. The same object then gives a new answer, which shows the table is read again
    // rather than remembered from the first call.
    std::ofstream(table) << kRouteHeader << "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    EXPECT_EQ(desktop.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

    desktop.ForceReachability(NetworkReachability::NotReachable);  // --offline
    EXPECT_EQ(desktop.internetReachability(), NetworkReachability::NotReachable);
    // With the default route gone, the file alone would mean not reachable. The forced value must
    // win over it, and clearing the force must bring the file's answer back.
    std::ofstream(table) << kRouteHeader;
    desktop.ForceReachability(NetworkReachability::ReachableViaCarrierDataNetwork);  // --online
    EXPECT_EQ(desktop.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    desktop.ForceReachability(std::nullopt);
    EXPECT_EQ(desktop.internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(PlatformTest, DesktopOpenURLHandsTheWholeURLToTheOpenerAsOneArgument) {
    DesktopPlatform desktop("org.sirenville.game");
    std::vector<std::vector<std::string>> launched;
    // Stands in for starting a process: it keeps the argument list and reports success, so no
    // browser opens.
    desktop.SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // Spaces, quotes, semicolons and substitutions would be split or run by a shell. They must
    // arrive unchanged in a single element after the opener's name.
    const std::string url = "https://x.test/a;touch /tmp/pwned $(id) `id` | cat & 'q' \"d\"";
    EXPECT_TRUE(desktop.OpenURL(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));

    // What would be read as an option of the opener is not opened at all.
    for (const char* bad : {"", "--help", "-x"}) {
        EXPECT_FALSE(desktop.OpenURL(bad)) << bad;
    }
    // Still one launch, from the first URL: the refused strings never got as far as the launcher.
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(Log::Count("OpenURL: refused \"--help\" (not a URL)"), 1);
}

TEST_F(PlatformTest, SpawnRunsTheProgramWithNoShellBetween) {
    // With a shell, "touch DIR/made;touch DIR/pwned" would make two files. Without one, touch
    // gets a single path whose directory "made;touch DIR" exists only because we made it.
    ScratchDir dir;
    const std::string d = dir.path().string();
    const std::string single = d + "/made;touch " + d + "/pwned";
    // touch does not create directories, so the odd parent path must exist first or the command
    // would fail even when its argument arrives whole.
    fs::create_directories(fs::path(single).parent_path());
    const pid_t pid = DesktopPlatform::Spawn({"touch", single});
    ASSERT_GT(pid, 0);
    int status = 0;
    // Waiting first makes sure touch has finished before the files are checked, and collects the
    // child so it does not linger as a zombie.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::exists(single));
    EXPECT_FALSE(fs::exists(d + "/pwned"));
    EXPECT_FALSE(fs::exists(d + "/made"));

    // Cleared so that the ENOENT below can only come from this call. A program that cannot be
    // found is reported to the caller as -1, not as a child that exits with an error.
    errno = 0;
    EXPECT_EQ(DesktopPlatform::Spawn({"sv-no-such-program-here"}), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(PlatformTest, DesktopRecordsQuitAndScreenWishesAndHasNoVibrator) {
    DesktopPlatform desktop("org.sirenville.game");
    EXPECT_EQ(desktop.kind(), PlatformKind::Desktop);
    EXPECT_EQ(desktop.packageId(), "org.sirenville.game");
    EXPECT_FALSE(desktop.quitRequested());
    EXPECT_FALSE(desktop.screenAwake());
    desktop.KeepScreenAwake(true);
    desktop.Quit();
    desktop.Vibrate();
    EXPECT_TRUE(desktop.quitRequested());
    EXPECT_TRUE(desktop.screenAwake());
    // The whole log is compared, so this also shows that the quit and screen requests are kept as
    // state without writing a line.
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{"Vibrate (no device)"});
    desktop.SetKind(PlatformKind::Android);
    EXPECT_EQ(desktop.kind(), PlatformKind::Android);
}

}  // namespace
}  // namespace sv
