// The Living Room played through by the app with an input script (playthrough.txt) on the real
// scene file: the closet opened, two characters dressed, one seated at the table and fed fruit
// and a full glass, tea poured into the cup, a band of two, the TV, the air conditioner, the
// lamp, the curtains and the shower switched. Every result is read from the state dumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "tests/engine/store/ScratchDir.h"

namespace sv {
namespace {

// One state dump with a name index over it. The pointers in byName lead into doc's own array, so
// they stay good when a Dump is moved, but a copy would still point into the original's doc.
struct Dump {
    nlohmann::json doc;
    std::map<std::string, const nlohmann::json*> byName;

    // Finds an object by name wherever it hangs at the time, which suits things that get carried
    // about. Names need not be unique, as each instrument has its own "Music"; such objects have
    // to be looked up with at().
    const nlohmann::json& obj(const std::string& name) const {
        auto it = byName.find(name);
        if (it == byName.end()) throw std::runtime_error("the dump has no " + name);
        return *it->second;
    }
    // The object at `path` (as the dump writes it).
    const nlohmann::json& at(const std::string& path) const {
        for (const auto& o : doc["objects"])
            if (o["path"] == path) return o;
        throw std::runtime_error("the dump has no " + path);
    }
    // Returned by value, so a field taken from the result must be used within the same expression.
    // Without the component the failure is recorded and a null comes back, whose fields read as
    // null too, so the caller's comparison fails instead of throwing.
    nlohmann::json fields(const nlohmann::json& o, const std::string& type) const {
        for (const auto& c : o["components"])
            if (c["type"] == type) return c["fields"];
        ADD_FAILURE() << o["path"] << " has no " << type;
        return {};
    }
    // "" stands for an object at the root of the scene, whose parent is not a string in the dump.
    std::string parent(const std::string& name) const {
        return obj(name)["parent"].is_string() ? obj(name)["parent"].get<std::string>() : "";
    }
    // Reads the object's own flag only: a child of a hidden parent can still count as shown.
    bool shown(const std::string& path) const { return at(path)["activeSelf"] == true; }
    // The gain of the voice whose source is `path`'s, or -1 when none plays.
    double gainOf(const std::string& sourcePath) const {
        // One-shots are passed over. A result of 0 means that a voice is playing silently, which
        // is not the same as the -1 for no voice.
        for (const auto& v : doc["voices"])
            if (v["source"] == sourcePath && !v["oneShot"].get<bool>()) return v["gain"].get<double>();
        return -1;
    }
    // Unlike gainOf, this counts one-shots as well and ignores the gain.
    bool heard(const std::string& clip) const {
        for (const auto& v : doc["voices"])
            if (v["clip"] == clip) return true;
        return false;
    }
};

class Played : public ::testing::Test {
protected:
    // The app is run once for the whole suite, and the tests only read the dumps it left, so they
    // do not depend on each other's order.
    static void SetUpTestSuite() {
        dir = new ScratchDir;
        // The cd comes first because Load looks for the dumps in the scratch directory, and the
        // relative data directory resolves there too. The app's output is thrown away, so a failed
        // run shows only in status.
        const std::string command = "cd '" + dir->path().string() + "' && " + SV_APP_PATH +
                                    " --headless --mute --scene 'Living Room Scene' --assets '" +
                                    SV_TEST_DIR + "/../assets' --data-dir data --input '" + SV_TEST_DIR +
                                    "/game/living_room/playthrough.txt' >/dev/null 2>&1";
        status = std::system(command.c_str());
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    static Dump Load(const std::string& name) {
        std::ifstream in(dir->path() / name);
        EXPECT_TRUE(in) << name;
        // Exceptions are off for the parse: a missing or broken file gives a discarded value, and
        // the lookup of "objects" below then throws and ends the test.
        Dump d{nlohmann::json::parse(in, nullptr, false), {}};
        // Filled only once doc is in its final array, since the addresses of its elements are
        // kept. For a repeated name the last object wins.
        for (const auto& o : d.doc["objects"]) d.byName[o["name"]] = &o;
        return d;
    }
    static inline ScratchDir* dir = nullptr;
    // Starts as a failure, so the tests cannot pass unless the command has run.
    static inline int status = -1;
};

TEST_F(Played, TheClosetOpensAndTwoCharactersAreDressed) {
    ASSERT_EQ(status, 0);
    const Dump closet = Load("play-closet.json");
    EXPECT_TRUE(closet.shown("Closet/ClosetOpen"));
    EXPECT_FALSE(closet.shown("Closet/ClosetClosed"));
    EXPECT_TRUE(closet.shown("Closet/ClosetContents"));
    EXPECT_EQ(closet.fields(closet.obj("Closet"), "ClosetScript")["isOpen"], true);

    const Dump d = Load("play-dressed.json");
    EXPECT_TRUE(d.shown("Mia/Figure/Body/Dress0"));  // the turnout coat from the female rack
    EXPECT_FALSE(d.shown("Mia/Figure/Body/DefaultDress"));
    EXPECT_TRUE(d.shown("Leo/Figure/Body/Dress1"));  // the red T-shirt from the male rack
    EXPECT_FALSE(d.shown("Leo/Figure/Body/DefaultDress"));
    // Both garments are back on their racks, which have moved on.
    EXPECT_EQ(d.parent("FemaleTurnout"), "Closet/ClosetContents/FemaleRack");
    EXPECT_EQ(d.parent("MaleRedTee"), "Closet/ClosetContents/MaleRack");
    EXPECT_TRUE(d.shown("Closet/ClosetContents/FemaleRack/FemaleGreenDress"));
    EXPECT_TRUE(d.shown("Closet/ClosetContents/MaleRack/MaleBlueShirt"));
    // Back on the rack by its parent, yet hidden: the rack now shows the blue shirt in its place.
    EXPECT_FALSE(d.shown("Closet/ClosetContents/MaleRack/MaleRedTee"));
    // The stored index is the number of the dress shown: 0 for Mia's Dress0, 1 for Leo's Dress1.
    EXPECT_EQ(d.doc["store"]["MiaDressIndex"], 0);
    EXPECT_EQ(d.doc["store"]["LeoDressIndex"], 1);
}

TEST_F(Played, ACharacterAtTheTableEatsFruitAndDrinksAFullGlass) {
    ASSERT_EQ(status, 0);
    // A path spells out every ancestor, so this one finds Zoe only while she sits on that seat.
    const std::string zoe = "Right Chair/Right Chair Seat/Right Chair Seat Place 1/Zoe";
    const Dump seated = Load("play-seated.json");
    EXPECT_EQ(seated.parent("Zoe"), "Right Chair/Right Chair Seat/Right Chair Seat Place 1");
    EXPECT_EQ(seated.fields(seated.obj("Glass1"), "FillGlassScript")["isGlassFull"], true);
    EXPECT_EQ(seated.doc["store"]["Juice1"], 1.0);

    const Dump eating = Load("play-eating.json");
    EXPECT_EQ(eating.parent("Fruit"), zoe + "/Figure/Body/Head/MouthArea/MouthPoint");
    EXPECT_TRUE(eating.shown(zoe + "/Figure/Body/Head/MouthArea/MouthChewing"));

    const Dump drinking = Load("play-drinking.json");
    EXPECT_FALSE(drinking.obj("Fruit")["activeSelf"].get<bool>());  // eaten: gone
    EXPECT_EQ(drinking.parent("Fruit"), "");
    EXPECT_EQ(drinking.parent("Glass1"), zoe + "/Figure/Body/Head/MouthArea/MouthPoint");

    const Dump drunk = Load("play-drunk.json");
    EXPECT_EQ(drunk.parent("Glass1"), "Kitchen Counter/Counter Top/Counter Place 1");
    EXPECT_EQ(drunk.fields(drunk.obj("Glass1"), "FillGlassScript")["isGlassFull"], false);
    // The second component of the size is the height: the juice has sunk to nothing, in step with
    // isGlassFull turning false.
    EXPECT_EQ(drunk.fields(drunk.obj("Juice1"), "SpriteRenderer")["size"][1], 0.0);
    EXPECT_FALSE(drunk.shown(zoe + "/Figure/Body/Head/MouthArea/MouthChewing"));
}

TEST_F(Played, TheTeapotPoursIntoTheCupAndGoesHome) {
    ASSERT_EQ(status, 0);
    const Dump pouring = Load("play-pouring.json");
    EXPECT_EQ(pouring.fields(pouring.obj("TeaPot"), "TeaPot")["isPouring"], true);
    // While it pours the teapot hangs under nothing; the band dump below has it on its table place
    // again.
    EXPECT_EQ(pouring.parent("TeaPot"), "");
    EXPECT_GT(pouring.obj("Tea")["localScale"][0].get<double>(), 0.0);
    EXPECT_TRUE(pouring.heard("audio/tea_pour.ogg"));

    const Dump band = Load("play-band.json");
    EXPECT_EQ(band.fields(band.obj("TeaPot"), "TeaPot")["isPouring"], false);
    EXPECT_EQ(band.parent("TeaPot"), "Kitchen Table/Kitchen Table Top/Kitchen Table Place 1");
    EXPECT_EQ(band.obj("Tea")["localScale"][0].get<double>(), 0.0);
    EXPECT_FALSE(band.heard("audio/tea_pour.ogg"));
}

TEST_F(Played, TwoCharactersWithInstrumentsSoundTogether) {
    ASSERT_EQ(status, 0);
    const Dump band = Load("play-band.json");
    // The path names the character and the hand, so at() finding the guitar here already proves
    // that Lily holds it.
    const std::string guitar = "Lily/Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/LeftHandPoint/Guitar";
    const std::string drum =
        "Grandpa/Figure/Body/RightArm_1/RightArm_2/RightArm_3/RightHand/RightHandPoint/Drum";
    EXPECT_EQ(band.at(guitar)["name"], "Guitar");
    EXPECT_EQ(band.at(drum)["name"], "Drum");
    EXPECT_EQ(band.gainOf(guitar + "/Music"), 1.0);
    EXPECT_EQ(band.gainOf(drum + "/Music"), 1.0);
    // Exactly 0, not -1: the xylophone's voice must be running, only unheard.
    EXPECT_EQ(band.gainOf("Xylophone/Music"), 0.0);  // nobody plays it: silent
    // Each hand plays what it holds.
    const std::string lilyHand = "Lily/Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand";
    const std::string grandpaHand = "Grandpa/Figure/Body/RightArm_1/RightArm_2/RightArm_3/RightHand";
    EXPECT_EQ(band.fields(band.at(lilyHand), "MusicAndAnimationHandler")["check"], true);
    // The dump writes a reference to an object as its path, so it can be compared with the path
    // above.
    EXPECT_EQ(band.fields(band.at(lilyHand), "MusicAndAnimationHandler")["tempObject"], guitar);
    EXPECT_EQ(band.fields(band.at(grandpaHand), "MusicAndAnimationHandler")["check"], true);
    EXPECT_EQ(band.fields(band.at(grandpaHand), "MusicAndAnimationHandler")["tempObject"], drum);
}

TEST_F(Played, TheLivingQuartersTappablesAreSwitched) {
    ASSERT_EQ(status, 0);
    const Dump end = Load("play-end.json");
    const auto& store = end.doc["store"];
    EXPECT_EQ(store["isAcOn"], 1);
    EXPECT_EQ(store["Lamp Cord"], 1);
    // 1 stands for open curtains: in LivingRoomTest the left curtain's tap gives 1 and the right
    // one's gives 0.
    EXPECT_EQ(store["Living Room Curtains"], 1);
    EXPECT_EQ(store["Shower"], 1);
    EXPECT_EQ(end.fields(end.obj("TV"), "SpriteRenderer")["sprite"], "sprites/living_room/tv_fish.svg");
    EXPECT_TRUE(end.shown("Ceiling Lamp/Lamp Light"));
}

}  // namespace
}  // namespace sv
