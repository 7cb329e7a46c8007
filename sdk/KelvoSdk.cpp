/*
 * Keeps one process-wide pointer to the second network's SDK and turns its enums into text.
 * SetCurrent stores the pointer without taking ownership, and current() returns it, null until one
 * is set. The name functions return string literals, so callers may keep the pointers and must not
 * free them.
 */
#include "sdk/KelvoSdk.h"

namespace sv {

namespace {
KelvoSdk*& Current() {
    // Function-local, so it is ready even when a static initialiser elsewhere calls SetCurrent. It
    // is returned by reference so that SetCurrent and the destructor can assign through it.
    static KelvoSdk* sdk = nullptr;
    return sdk;
}
}  // namespace

KelvoSdk::~KelvoSdk() {
    // Only the current SDK clears the slot: after SetCurrent(&b) replaced a, destroying a leaves b
    // current.
    if (Current() == this) Current() = nullptr;
}

KelvoSdk* KelvoSdk::current() {
    return Current();
}

void KelvoSdk::SetCurrent(KelvoSdk* sdk) {
    Current() = sdk;
}

const char* KelvoInitializationErrorName(KelvoInitializationError e) {
    switch (e) {
        case KelvoInitializationError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case KelvoInitializationError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case KelvoInitializationError::AD_BLOCKER_DETECTED:
            return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the cases
    // above all return.
    return "?";
}

const char* KelvoLoadErrorName(KelvoLoadError e) {
    switch (e) {
        case KelvoLoadError::INITIALIZE_FAILED:
            return "INITIALIZE_FAILED";
        case KelvoLoadError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case KelvoLoadError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case KelvoLoadError::NO_FILL:
            return "NO_FILL";
        case KelvoLoadError::TIMEOUT:
            return "TIMEOUT";
    }
    return "?";
}

const char* KelvoShowErrorName(KelvoShowError e) {
    switch (e) {
        case KelvoShowError::NOT_INITIALIZED:
            return "NOT_INITIALIZED";
        case KelvoShowError::NOT_READY:
            return "NOT_READY";
        case KelvoShowError::VIDEO_PLAYER_ERROR:
            return "VIDEO_PLAYER_ERROR";
        case KelvoShowError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case KelvoShowError::NO_CONNECTION:
            return "NO_CONNECTION";
        case KelvoShowError::ALREADY_SHOWING:
            return "ALREADY_SHOWING";
        case KelvoShowError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
    }
    return "?";
}

const char* KelvoShowCompletionStateName(KelvoShowCompletionState s) {
    switch (s) {
        case KelvoShowCompletionState::COMPLETED:
            return "COMPLETED";
        case KelvoShowCompletionState::SKIPPED:
            return "SKIPPED";
        case KelvoShowCompletionState::UNKNOWN:
            return "UNKNOWN";
    }
    return "?";
}

}  // namespace sv
