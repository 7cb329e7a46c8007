// The cast (assets/prefabs/characters): every character, as the game loads it, meets the
// content rules and works on a small stage of a floor, a seat with the sitting clip and a cup.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/EyeScript.h"
#include "game/characters/MouthExpressionScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/StoreKeys.h"
#include "tests/game/core/CoreWorld.h"

namespace sv::characters_test {
namespace {

// `male` and `female` are separate because each is compared with its own flag on CharacterManager.
// `name` has to match the root object in the prefab, since CastStage finds the character by it.
struct Member {
    const char* file;  // under prefabs/characters/
    const char* name;  // the root's name
    bool male, female;
};
const Member kCast[] = {
    {"firefighter_leo", "Leo", true, false}, {"firefighter_mia", "Mia", false, true},
    {"firefighter_tom", "Tom", true, false}, {"firefighter_zoe", "Zoe", false, true},
    {"visitor_lily", "Lily", false, true},   {"visitor_grandpa", "Grandpa", true, false},
};

std::string PrefabPath(const Member& m) {
    return std::string("prefabs/characters/") + m.file + ".json";
}

// The stage: the play-scene template, a floor, a seat at (-5, -1.4) that plays the cast's
// sitting clip, a cup on the floor at (5, -4.5) that may go into either hand, and the
// character standing at (0, -4).
std::string Stage(const Member& m) {
    // The raw string is split so that the member's prefab path can be inserted. The cup refers to
    // `lhand` and `rhand` inside `who`, so each character prefab has to keep those two ids, with a
    // BoxCollider on each, for the cup to find the hands.
    return R"({"format": 1, "objects": [
  {"id": "play", "prefab": "prefabs/core/PlayScene.json", "overrides": [
    {"target": "main", "components": [{"type": "ItemMover", "fields": {"minScaling": 1, "maxScaling": 1}}]},
    {"target": "bg", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/lobby/background.svg"}}]}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "transform": {"position": [0, -3.1]},
   "components": [{"type": "BoxCollider", "fields": {"size": [44, 2.6], "offset": [0, -0.6]}}]},
  {"id": "seat", "name": "Seat", "transform": {"position": [-5, -1.4]},
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 1.2], "offset": [0, 0.6]}},
     {"type": "PlacingObjectData", "fields": {"clipToPlay": "anims/characters/sit.anim.json",
       "arrayOfPoints": [{"object": "seatPoint"}]}}],
   "children": [{"id": "seatPoint", "name": "SeatPoint"}]},
  {"id": "cup", "name": "Cup", "transform": {"position": [5, -4.5]},
   "components": [
     {"type": "SpriteRenderer", "fields": {"sprite": "sprites/lobby/cup_red.svg", "sortingLayerName": "Default", "sortingOrder": 11}},
     {"type": "BoxCollider", "fields": {"size": [1.0, 1.0], "offset": [0, 0.5]}},
     {"type": "SortOrderScript"},
     {"type": "Interactable", "fields": {"arrayOfAreasToCollideWith": [
       {"object": ["who", "lhand"], "component": "BoxCollider"},
       {"object": ["who", "rhand"], "component": "BoxCollider"}]}}]},
  {"id": "who", "prefab": ")" +
           PrefabPath(m) + R"(", "transform": {"position": [0, -4]}, "overrides": [
    {"components": [{"type": "CharacterManager", "fields": {
      "arrayOfAreasToCollideWith": [{"object": "seat", "component": "BoxCollider"}], "isOnGround": true}}]}]}
]})";
}

// Loads one cast member on the stage in a world of its own. Tests build a new one for each member,
// and for each hand in the cup test, so that poses, parents and stored values do not carry over.
class CastStage {
public:
    explicit CastStage(const Member& m) : member(m) {
        // Game statics outlive a single world, so they are reset before the scene loads; otherwise
        // this stage could start with state from the previous one.
        core_test::ResetGameStatics();
        w.SetScreenSize(1280, 720);
        const auto problems = w.runtime().scenes().LoadSceneTextNow(Stage(m), "Cast Stage");
        // A constructor cannot use gtest's ASSERT macros, which return from the function. Throwing
        // fails the test with the file name and the first problem, and no test body runs on a
        // half-loaded stage.
        if (!problems.empty()) throw std::runtime_error(std::string(m.file) + ": " + problems.front());
        w.Step();
    }
    // The destructor body runs before the members are destroyed, so the statics are cleared while
    // the world `w` still exists.
    ~CastStage() { core_test::ResetGameStatics(); }

    SceneObject& Obj(const std::string& name) {
        SceneObject* o = w.engine().FindObject(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // The path starts below the character's root, as in "Figure/Body". A missing part throws with
    // its path, so callers can use the reference without a null check.
    SceneObject& Part(const std::string& path) {
        SceneObject* o = Obj(member.name).FindByPath(path);
        if (!o) throw std::runtime_error(std::string("no ") + path + " in " + member.name);
        return *o;
    }
    CharacterManager& character() { return *Obj(member.name).GetComponent<CharacterManager>(); }
    Animator& animator() { return *Obj(member.name).GetComponent<Animator>(); }
    Vec2 At(SceneObject& o) { return o.transform().position().xy(); }
    // A point on the character's belly, where a finger picks it up (world units).
    Vec2 Grip() { return At(Obj(member.name)) + Vec2{0.f, 1.f}; }
    // An object without a parent gives an empty string, which the tests use to mean that it stands
    // free in the scene.
    std::string ParentOf(const std::string& name) {
        SceneObject* p = Obj(name).transform().parent();
        return p ? p->name() : "";
    }

    // Only a reference is kept, so the Member has to outlive the stage. The entries of kCast do,
    // being static.
    const Member& member;
    HeadlessWorld w;
};

// Both paths spell out the whole arm chain, so renaming or regrouping any joint in a prefab breaks
// the tests that look up a hand.
const char* const kLeftHand = "Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand";
const char* const kRightHand = "Figure/Body/RightArm_1/RightArm_2/RightArm_3/RightHand";

TEST(Cast, TheShowcaseAndEveryPrefabMeetTheContentRules) {
    std::vector<std::string> files{"scenes/cast_showcase.json"};
    for (const Member& m : kCast) files.push_back(PrefabPath(m));
    ContentCheck check(AssetDatabase::DefaultRoot());
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems themselves.
    EXPECT_EQ(check.Run(files), std::vector<std::string>{});
    EXPECT_EQ(check.checked(), files);  // each one was read
}

TEST(Cast, FourFirefightersForBothKindsOfGarmentAndTwoVisitors) {
    int male = 0, female = 0;
    for (const Member& m : kCast) {
        SCOPED_TRACE(m.file);
        CastStage s(m);
        EXPECT_EQ(s.character().isMale, m.male);
        EXPECT_EQ(s.character().isFemale, m.female);
        // Only files with the firefighter_ prefix are counted; the visitors still have their flags
        // checked above. With the present cast Leo and Tom give male 2, and Mia and Zoe give
        // female 2.
        if (std::string(m.file).starts_with("firefighter_")) (m.male ? male : female) += 1;
    }
    EXPECT_GE(male, 2);
    EXPECT_GE(female, 2);
}

TEST(Cast, EachHasItsHandsItsFaceAndItsMouthWhereTheCharacterCodeLooks) {
    for (const Member& m : kCast) {
        SCOPED_TRACE(m.file);
        CastStage s(m);
        CharacterManager& c = s.character();
        // This has to stop the test on failure, because the loop below indexes entries 0 and 1.
        ASSERT_GE(c.arrayOfHands.size(), 2u);
        const char* hands[] = {kLeftHand, kRightHand};
        for (int i = 0; i < 2; ++i) {
            SceneObject* hand = c.arrayOfHands[static_cast<size_t>(i)].get();
            // The order matters as well as the presence: entry 0 has to be the left hand and entry
            // 1 the right.
            ASSERT_EQ(hand, &s.Part(hands[i]));
            EXPECT_TRUE(hand->CompareTag("handObject"));
            const PlacingObjectData* area = hand->GetComponent<PlacingObjectData>();
            ASSERT_NE(area, nullptr);
            // The hand's area points back to the root of its own character, so a prefab copied
            // from another one with a stale reference fails here.
            EXPECT_EQ(area->characterObject.get(), &s.Obj(m.name));
            ASSERT_EQ(area->arrayOfPoints.size(), 1u);
            // The single placing point has to be the hand's first child, because the cup test
            // below finds the point through child(0).
            EXPECT_EQ(area->arrayOfPoints[0].get(), hand->transform().child(0));
            EXPECT_FALSE(hand->activeSelf());  // shown once the character is in the world
        }
        SceneObject& mouthArea = s.Part("Figure/Body/Head/MouthArea");
        EXPECT_TRUE(mouthArea.CompareTag("faceObject"));
        ASSERT_NE(mouthArea.GetComponent<PlacingObjectData>(), nullptr);
        EXPECT_EQ(mouthArea.GetComponent<PlacingObjectData>()->arrayOfPoints.size(), 1u);
        SceneObject& face = s.Part("Figure/Body/Head/Face");
        EXPECT_TRUE(face.CompareTag("Chrface"));
        EXPECT_NE(face.GetComponent<Collider>(), nullptr);
        // The face is around the eyes: the eyelids lie inside the face collider's box.
        const Vec2 eyes = s.At(s.Part("Figure/Body/Head/Eyelids"));
        // The test uses the eyelids' position, not their whole outline, so a face collider moved
        // away from the eyes fails even though the component is present.
        EXPECT_TRUE(face.GetComponent<Collider>()->OverlapPoint(eyes));

        const MouthExpressionScript& mouth =
            *s.Part("Figure/Body/Head/Mouth").GetComponent<MouthExpressionScript>();
        EXPECT_GE(mouth.mouthExpression.size(), 2u);
        std::set<std::string> expressions;
        for (const auto& e : mouth.mouthExpression) {
            ASSERT_NE(e, nullptr);
            expressions.insert(e->path());
        }
        // A set drops duplicates, so equal sizes mean that no two expressions use the same sprite
        // path. Two entries with one sprite would give a set of 1 against a list of 2.
        EXPECT_EQ(expressions.size(), mouth.mouthExpression.size());
    }
}

TEST(Cast, EachBlinksOpenOneSecondClosedAQuarter) {
    for (const Member& m : kCast) {
        SCOPED_TRACE(m.file);
        CastStage s(m);
        SceneObject& lids = s.Part("Figure/Body/Head/Eyelids");
        ASSERT_NE(lids.GetComponent<EyeScript>(), nullptr);
        const SpriteRenderer& lid = *lids.GetComponent<SpriteRenderer>();
        EXPECT_FALSE(lid.enabled());  // open from the start
        const double start = Time::time();
        std::vector<int> changes;  // frames after the start
        bool shown = false;
        // 160 frames at 60 per second hold exactly four changes, near frames 60, 75, 135 and 150.
        // A fifth would come near 210, so the count below also catches a blink that runs too fast.
        for (int i = 0; i < 160; ++i) {
            s.w.Step();
            if (lid.enabled() != shown) {
                shown = !shown;
                // Times are turned into whole frames by rounding, so small floating-point errors
                // in the clock do not shift a change to the neighbouring frame.
                changes.push_back(static_cast<int>(std::lround((Time::time() - start) * 60.0)));
            }
        }
        ASSERT_EQ(changes.size(), 4u);
        // closes after a second, opens 15 frames later, and again
        EXPECT_NEAR(changes[0], 60, 1);
        // The first change may be one frame off, as it depends on when the timer started relative
        // to `start`. The gaps between changes do not, so they are compared exactly.
        EXPECT_EQ(changes[1] - changes[0], 15);
        EXPECT_EQ(changes[2] - changes[1], 60);
        EXPECT_EQ(changes[3] - changes[2], 15);
    }
}

TEST(Cast, EachTakesACupIntoEitherHandAndDrawsItInFront) {
    for (const Member& m : kCast) {
        for (const char* hand : {kLeftHand, kRightHand}) {
            SCOPED_TRACE(std::string(m.file) + " " + hand);
            CastStage s(m);
            // Let go on the floor a step aside: the character is in the world, its hands shown.
            s.w.DragFinger(0, s.Grip(), s.Grip() + Vec2{0.5f, 0.f}, 3);
            // The wait lets the drop settle. The hands are inactive in a freshly loaded prefab,
            // and the cup can only be placed in a hand that is active.
            s.w.Advance(0.6);
            SceneObject& h = s.Part(hand);
            ASSERT_TRUE(h.activeInHierarchy());
            // The cup is picked up at its middle and let go with its base on the palm.
            SceneObject& cup = s.Obj("Cup");
            // The cup's collider reaches from its base to 1 unit above it, so 0.45 up is well
            // inside: a cup at (5, -4.5) is pressed at (5, -4.05). Adding the same offset to the
            // target brings the base, not the middle, to the hand.
            const Vec2 grip{0.f, 0.45f};
            s.w.DragFinger(0, s.At(cup) + grip, s.At(h) + grip, 8);
            s.w.Advance(0.6);
            SceneObject& point = *h.transform().child(0);
            EXPECT_EQ(s.ParentOf("Cup"), point.name());
            // The distance covers both axes at once, so the cup has to snap onto the point and not
            // merely become its child.
            const Vec2 d = s.At(cup) - s.At(point);
            EXPECT_LT(std::hypot(d.x, d.y), 1e-3f);
            // in front of every part of the character
            EXPECT_EQ(cup.GetComponent<SpriteRenderer>()->sortingLayerName(), "Default");
            // The cup now hangs below the character's hand and so turns up among the root's
            // children; it is left out because it is the one sprite that belongs on another layer.
            for (SpriteRenderer* r : s.Obj(m.name).GetComponentsInChildren<SpriteRenderer>(false))
                if (&r->object() != &cup) {
                    EXPECT_EQ(r->sortingLayerName(), "Default_Layer") << r->object().path();
                }
            // the holding pose keeps the cup in the hand, upright
            s.animator().Play("Hold");
            s.w.Advance(0.2);
            EXPECT_EQ(s.ParentOf("Cup"), point.name());
            // The rotation read here belongs to the cup, so an arm turned by the holding pose must
            // not leave the cup tilted.
            EXPECT_NEAR(cup.transform().rotation(), 0.f, 0.01f);
        }
    }
}

TEST(Cast, EachSitsOnASeatWithItsSittingClipAndStandsWhenPickedUp) {
    for (const Member& m : kCast) {
        SCOPED_TRACE(m.file);
        CastStage s(m);
        SceneObject& root = s.Obj(m.name);
        SceneObject& body = s.Part("Figure/Body");
        SceneObject& feet = s.Part("Figure/Legs");
        // The height of the hips above the root is measured before anything moves, to be compared
        // with the same measure once the character stands again.
        const float standingHips = s.At(body).y - s.At(root).y;
        EXPECT_EQ(s.animator().currentStateName(), "Stand");
        EXPECT_GT(standingHips, 0.8f);

        // Let go with its feet over the seat.
        const Vec2 seat = s.At(s.Obj("SeatPoint"));
        // The last term is the grip's offset from the root, (0, 1), so the feet and not the finger
        // end 0.4 above the seat point. With the point at (-5, -1.4) the finger stops at (-5, 0)
        // and the feet at (-5, -1), inside the seat's box from y -1.4 to -0.2.
        s.w.DragFinger(0, s.Grip(), seat + Vec2{0.f, 0.4f} + (s.Grip() - s.At(root)), 8);
        s.w.Advance(0.6);
        EXPECT_EQ(s.ParentOf(m.name), "SeatPoint");
        EXPECT_EQ(s.animator().currentStateName(), "Sit");
        // The root itself lands on the seat point. Standing, the hips were over 0.8 above the
        // root, so finding them within 0.1 of the seat below shows that the sitting clip moved
        // them.
        EXPECT_NEAR(s.At(root).y, seat.y, 1e-3f);
        // hips on the seat, legs hanging in front of it
        EXPECT_NEAR(s.At(body).y, seat.y, 0.1f);
        EXPECT_NEAR(s.At(feet).y, seat.y, 0.1f);
        // The lap parts are active only while sitting; the same two are checked to be inactive
        // once the character stands on the floor.
        for (const char* lap : {"Figure/Legs/Pants0/Lap", "Figure/Legs/Pants1/Lap"})
            EXPECT_TRUE(s.Part(lap).activeSelf()) << lap;

        // Picked up again it stands; let go on the floor it stays standing there.
        s.w.PressFinger(0, s.Grip());
        // The pose is read while the finger is still down, so standing up has to come from the
        // pick-up and not from the later drop.
        s.w.Step(2);
        EXPECT_EQ(s.animator().currentStateName(), "Stand");
        // The floor's box covers y from -5.0 to -2.4, so the finger at -2.5 and a root 1 unit
        // below it are both over ground, well away from the seat.
        s.w.MoveFinger(0, {2.f, -2.5f});
        s.w.Step();
        s.w.LiftFinger(0);
        s.w.Advance(0.6);
        EXPECT_EQ(s.ParentOf(m.name), "");
        EXPECT_NEAR(s.At(body).y - s.At(root).y, standingHips, 1e-3f);
        for (const char* lap : {"Figure/Legs/Pants0/Lap", "Figure/Legs/Pants1/Lap"})
            EXPECT_FALSE(s.Part(lap).activeSelf()) << lap;
    }
}

TEST(Cast, EachChangesDressAndTrousers) {
    for (const Member& m : kCast) {
        SCOPED_TRACE(m.file);
        CastStage s(m);
        CharacterManager& c = s.character();
        ASSERT_EQ(c.arrayOfDress.size(), 2u);
        ASSERT_EQ(c.arrayOfPants.size(), 2u);
        // Three different tops and two different pairs of trousers, one of each shown.
        std::set<std::string> tops, trousers;
        // A missing object, renderer or sprite yields an empty string instead of a crash. The
        // checks for "" below then report it, since an empty entry could otherwise count as one
        // more distinct garment.
        auto spriteOf = [](const Handle<SceneObject>& h) {
            const SpriteRenderer* r = h.get() ? h->GetComponent<SpriteRenderer>() : nullptr;
            return r && r->sprite ? r->sprite->path() : std::string();
        };
        tops.insert(spriteOf(c.defaultDress));
        for (const auto& d : c.arrayOfDress) tops.insert(spriteOf(d));
        for (const auto& p : c.arrayOfPants) trousers.insert(spriteOf(p));
        EXPECT_EQ(tops.size(), 3u);
        EXPECT_EQ(trousers.size(), 2u);
        EXPECT_FALSE(tops.contains(""));
        EXPECT_FALSE(trousers.contains(""));
        EXPECT_TRUE(c.defaultDress->activeSelf());
        EXPECT_FALSE(c.arrayOfDress[0]->activeSelf() || c.arrayOfDress[1]->activeSelf());
        EXPECT_TRUE(c.arrayOfPants[0]->activeSelf());
        EXPECT_FALSE(c.arrayOfPants[1]->activeSelf());

        // Two changes in a row show that the second one hides the garment put on by the first, and
        // not just the default dress.
        c.ChangeMyDressTo(0);
        c.ChangeMyDressTo(1);
        EXPECT_FALSE(c.defaultDress->activeSelf());
        EXPECT_FALSE(c.arrayOfDress[0]->activeSelf());
        EXPECT_TRUE(c.arrayOfDress[1]->activeSelf());
        // One key records that the dress was ever changed, the other which entry of arrayOfDress
        // is worn, here index 1. Both are stored under the character's name.
        EXPECT_EQ(s.w.store().GetInt(StoreKeys::DressChanged(m.name)), 1);
        EXPECT_EQ(s.w.store().GetInt(StoreKeys::DressIndex(m.name)), 1);

        c.ChangeMyPantTo(1);
        EXPECT_FALSE(c.arrayOfPants[0]->activeSelf());
        EXPECT_TRUE(c.arrayOfPants[1]->activeSelf());
    }
}

}  // namespace
}  // namespace sv::characters_test
