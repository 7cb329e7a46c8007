/*
 * Turns a seed into a timed script of finger events. Make picks gestures one by one, appending
 * each one's events to events_ and a summary to plan_, then sorts the events by frame so that
 * overlapping gestures interleave. Every choice draws from a single generator, so adding or
 * removing a draw changes all that follows it for a given seed. Describe prints the summaries for
 * reports.
 */
#include "tools/monkey/TouchStream.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "tools/monkey/MonkeyRandom.h"

namespace sv::monkey {

namespace {

// Raising this needs another -1 in busyUntil: a missing entry would start at 0, as though that
// finger had an event on frame 0.
constexpr int kFingers = 4;

const char* NameOf(TouchStream::Gesture g) {
    switch (g) {
        case TouchStream::Gesture::Tap:
            return "tap";
        case TouchStream::Gesture::LongDrag:
            return "long drag";
        case TouchStream::Gesture::DragOffWindow:
            return "drag off the window";
        case TouchStream::Gesture::Swipe:
            return "swipe";
        case TouchStream::Gesture::Hold:
            return "hold";
        case TouchStream::Gesture::Cancelled:
            return "cancelled drag";
    }
    return "?";
}

}  // namespace

TouchStream TouchStream::Make(uint64_t seed, const std::vector<Vec2>& targets, int width, int height,
                              int maxGestures) {
    TouchStream s;
    MonkeyRandom rng(seed);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto anywhere = [&] { return Vec2{rng.Range(1.f, w - 1.f), rng.Range(1.f, h - 1.f)}; };
    // Most touches go for something touchable, a little off its pivot, as a finger does.
    auto somewhere = [&](float onTarget) {
        // Testing for no targets first also keeps the index below from reading an empty list,
        // since Below(0) returns 0.
        if (targets.empty() || !rng.Chance(onTarget)) return anywhere();
        const Vec2 t = targets[static_cast<size_t>(rng.Below(static_cast<int>(targets.size())))];
        return Vec2{t.x + rng.Range(-25.f, 25.f), t.y + rng.Range(-25.f, 25.f)};
    };
    // Picks one of the four sides evenly and lands at least a pixel beyond it: with a width of
    // 1280, case 1 gives x from 1281 up to 1580.
    auto offWindow = [&] {
        switch (rng.Below(4)) {
            case 0:
                return Vec2{rng.Range(-300.f, -1.f), rng.Range(-100.f, h + 100.f)};
            case 1:
                return Vec2{w + rng.Range(1.f, 300.f), rng.Range(-100.f, h + 100.f)};
            case 2:
                return Vec2{rng.Range(-100.f, w + 100.f), rng.Range(-300.f, -1.f)};
            default:
                return Vec2{rng.Range(-100.f, w + 100.f), h + rng.Range(1.f, 300.f)};
        }
    };

    std::array<int, kFingers> busyUntil{-1, -1, -1, -1};  // frame of each finger's last event
    // The latest last-event frame of all fingers; from the frame after it, every finger is up.
    auto allFree = [&] { return *std::max_element(busyUntil.begin(), busyUntil.end()); };
    auto add = [&](int frame, int finger, TouchEvent::Kind kind, Vec2 p) {
        s.events_.push_back({frame, finger, kind, p});
    };
    // Moves from `from` to `to` in `n` frames after `frame`, a little unsteadily.
    auto moves = [&](int frame, int finger, Vec2 from, Vec2 to, int n) {
        for (int k = 1; k <= n; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(n);
            // The last step has no jitter, so the path finishes at the point where the finger is
            // then lifted. With 8 steps from x 100 to 500, step 2 lands at 200, give or take 3.
            const Vec2 jitter = k == n ? Vec2{} : Vec2{rng.Range(-3.f, 3.f), rng.Range(-3.f, 3.f)};
            add(frame + k, finger, TouchEvent::Kind::Move, from + (to - from) * f + jitter);
        }
        return frame + n;
    };

    // A maxGestures of zero or less still yields one gesture.
    const int gestures = rng.Between(1, std::max(1, maxGestures));
    int t = rng.Between(0, 3);
    bool cancelled = false;
    for (int g = 0; g < gestures; ++g) {
        int finger = 0;
        // Multi-touch: another finger presses while one is still down.
        const bool overlap = g > 0 && allFree() >= t && rng.Chance(0.3f);
        if (overlap) {
            std::array<int, kFingers> free{};
            int n = 0;
            for (int f = 0; f < kFingers; ++f)
                if (busyUntil[f] < t) free[n++] = f;
            // Every finger is still busy at t, so this press waits until all are up, as a
            // non-overlapping one would.
            if (n == 0) {
                t = allFree() + 1;
                finger = rng.Chance(0.7f) ? 0 : rng.Between(1, kFingers - 1);
            } else {
                finger = free[rng.Below(n)];
            }
        } else {
            // t may fall before an earlier gesture's end; if that ends on frame 40 and t is 12,
            // the press moves to 41.
            t = std::max(t, allFree() + 1);
            finger = rng.Chance(0.75f) ? 0 : rng.Between(1, kFingers - 1);
        }

        const int roll = rng.Below(100);
        // Out of 100 rolls: 22 taps, 35 long drags, 15 drags off the window, 14 swipes, 8 holds
        // and 6 cancelled drags. A roll of 60 is a drag off the window.
        const Gesture kind = roll < 22   ? Gesture::Tap
                             : roll < 57 ? Gesture::LongDrag
                             : roll < 72 ? Gesture::DragOffWindow
                             : roll < 86 ? Gesture::Swipe
                             : roll < 94 ? Gesture::Hold
                                         : Gesture::Cancelled;
        const Vec2 from = kind == Gesture::Swipe ? somewhere(0.3f) : somewhere(0.7f);
        Vec2 to = from;
        add(t, finger, TouchEvent::Kind::Down, from);
        ++s.touches_;
        int end = t;
        switch (kind) {
            case Gesture::Tap:
                end = t + rng.Between(1, 4);
                break;
            case Gesture::Hold:
                end = t + rng.Between(20, 90);
                break;
            case Gesture::LongDrag:
                to = somewhere(0.4f);
                end = moves(t, finger, from, to, rng.Between(8, 60)) + rng.Between(1, 3);
                break;
            case Gesture::DragOffWindow:
                to = offWindow();
                end = moves(t, finger, from, to, rng.Between(6, 40)) + rng.Between(1, 3);
                break;
            case Gesture::Swipe:
                to = from + Vec2{rng.Chance(0.5f) ? rng.Range(200.f, 900.f) : -rng.Range(200.f, 900.f),
                                 rng.Range(-60.f, 60.f)};
                end = moves(t, finger, from, to, rng.Between(3, 10)) + 1;
                break;
            case Gesture::Cancelled:
                to = somewhere(0.4f);
                end = moves(t, finger, from, to, rng.Between(2, 30)) + 1;
                cancelled = true;
                break;
        }
        // end is always later than the press and the last move, so a finger's own events never
        // share a frame.
        add(end, finger, kind == Gesture::Cancelled ? TouchEvent::Kind::Cancel : TouchEvent::Kind::Up, to);
        busyUntil[finger] = end;
        s.plan_.push_back({kind, finger, t, from, to});
        // The short step of 1 to 20 frames from the press can land before this finger lifts, which
        // is what lets the next gesture overlap.
        t = overlap ? t + rng.Between(0, 10)
                    : (rng.Chance(0.3f) ? t + rng.Between(1, 20) : end + rng.Between(1, 15));
    }
    // One closing tap serves however many drags were cancelled, and it makes the touch count one
    // more than the gestures drawn.
    if (cancelled) {
        // A cancelled touch never ends; the next touch's end finishes what it started.
        t = allFree() + 1 + rng.Between(0, 5);
        const Vec2 p = anywhere();
        add(t, 0, TouchEvent::Kind::Down, p);
        add(t + rng.Between(1, 3), 0, TouchEvent::Kind::Up, p);
        ++s.touches_;
        s.plan_.push_back({Gesture::Tap, 0, t, p, p});
    }
    // RunScene plays the events in a single forward pass and would stall on one out of order.
    // Stability keeps events of the same frame in the order they were planned.
    std::stable_sort(s.events_.begin(), s.events_.end(),
                     [](const TouchEvent& a, const TouchEvent& b) { return a.frame < b.frame; });
    return s;
}

std::string TouchStream::Describe() const {
    std::ostringstream out;
    for (const Planned& p : plan_)
        out << "  frame " << p.frame << ": finger " << p.finger << " " << NameOf(p.gesture) << " from ("
            << p.from.x << ", " << p.from.y << ") to (" << p.to.x << ", " << p.to.y << ")\n";
    return out.str();
}

}  // namespace sv::monkey
