#pragma once
// The fixed names the game's code looks for in scene data: tags, sorting layers, physics
// layers and object names. Every tag and layer here must be declared in assets/project.json
// (a test checks it), so that scene data can use them.
#include <array>
#include <string_view>

namespace sv {

struct SceneNames {
    // Tags (project.json "tags").
    struct Tag {
        static constexpr std::string_view kCharacter = "Character";
        static constexpr std::string_view kGround = "Ground";
        static constexpr std::string_view kCeiling = "Ceiling";
        static constexpr std::string_view kBalloon = "Balloon";
        static constexpr std::string_view kHandObject = "handObject";
        static constexpr std::string_view kFaceObject = "faceObject";
        static constexpr std::string_view kTrash = "trash";
        static constexpr std::string_view kTappableObject = "TappableObject";
        static constexpr std::string_view kWaterPot = "WaterPot";
        static constexpr std::string_view kLock = "lock";
        static constexpr std::string_view kNaviButtons = "NaviButtons";
        static constexpr std::string_view kThread = "Thread";
        static constexpr std::string_view kChrface = "Chrface";
        // A rewarded-video offer's button: the lockout hides it while it is on, whatever its
        // name (each offer's name is its own store key).
        static constexpr std::string_view kVideoAdButton = "videoAdButton";
        // What a vehicle with a DestroyObstacleScript removes when it runs into it.
        static constexpr std::string_view kObstacle = "Obstacle";
    };
    // Sorting layers (project.json "sortingLayers").
    struct SortingLayer {
        static constexpr std::string_view kDefaultLayer = "Default_Layer";
        static constexpr std::string_view kDefault = "Default";
        static constexpr std::string_view kCharacterLayer = "Character_Layer";
        static constexpr std::string_view kDragLayer = "Drag_Layer";
        static constexpr std::string_view kUiLayer = "UI_Layer";
    };
    // Physics layers (project.json "physicsLayers").
    struct PhysicsLayer {
        static constexpr std::string_view kInteractableObject = "InteractableObject";
    };
    // Object names the code finds objects by.
    struct Object {
        static constexpr std::string_view kBgMusic = "BGMusic";
        static constexpr std::string_view kSoundManager = "SoundManager";
        static constexpr std::string_view kLeftArm = "LeftArm_3";
        static constexpr std::string_view kRightArm = "RightArm_3";
        static constexpr std::string_view kNozzle = "Nozal";
        static constexpr std::string_view kCup = "cup";
        static constexpr std::string_view kRewardedVideoButton = "RewardedVideoButton";
        // The hose line copied from the template "Thread 1" (the fire site and the control
        // room hide it by this name).
        static constexpr std::string_view kHoseLine = "Thread 1(Clone)";
    };

    // Every tag above.
    static constexpr std::array kTags = {
        Tag::kCharacter,   Tag::kGround, Tag::kCeiling,        Tag::kBalloon,       Tag::kHandObject,
        Tag::kFaceObject,  Tag::kTrash,  Tag::kTappableObject, Tag::kWaterPot,      Tag::kLock,
        Tag::kNaviButtons, Tag::kThread, Tag::kChrface,        Tag::kVideoAdButton, Tag::kObstacle};
    // Every sorting layer above.
    static constexpr std::array kSortingLayers = {SortingLayer::kDefaultLayer, SortingLayer::kDefault,
                                                  SortingLayer::kCharacterLayer, SortingLayer::kDragLayer,
                                                  SortingLayer::kUiLayer};
    // Every physics layer above.
    static constexpr std::array kPhysicsLayers = {PhysicsLayer::kInteractableObject};
};

}  // namespace sv
