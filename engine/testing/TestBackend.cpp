/*
 * Stands in for a real frontend under the run loop: window events come from a queue, time moves
 * only when told to, and output calls are merely counted.
 */
#include "engine/testing/TestBackend.h"

namespace sv {

RunBackend::Actions TestBackend::PumpInput(InputSystem*, double) {
    ++pumps_;
    // An empty queue yields default Actions at once; the wait time is ignored.
    if (queued_.empty()) return {};
    const Actions a = queued_.front();
    queued_.pop_front();
    return a;
}

void TestBackend::ScreenSize(int& width, int& height) const {
    width = width_;
    height = height_;
}

void TestBackend::Present(const DrawList*) {
    ++presents_;
}

bool TestBackend::Screenshot(const DrawList*, const std::string& path, std::string& error) {
    error = "cannot write " + path + ": the headless test world has no picture (screenshots need the app)";
    return false;
}

void TestBackend::AudioOut(const AudioSystem&, double dt) {
    ++audioFrames_;
    audioSeconds_ += dt;
}

}  // namespace sv
