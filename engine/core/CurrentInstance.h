#pragma once

namespace sv {

// Gives a class a program-wide "current" instance: the newest one constructed is current
// while it lives; when it goes, the one it replaced is current again. Modules derive from
// it (CRTP) so that static calls reach the running engine's module.
template <class T>
class CurrentInstance {
public:
    // The newest live instance, or null.
    static T* current() { return static_cast<T*>(current_); }

protected:
    // Kept as the base pointer: the cast to T waits until someone asks, when T is complete
    // (casting during construction or destruction would name an object that is not a T yet).
    CurrentInstance() : previous_(current_) { current_ = this; }
    ~CurrentInstance() {
        if (current_ == this) current_ = previous_;
    }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

private:
    static inline CurrentInstance* current_ = nullptr;
    CurrentInstance* previous_;
};

}  // namespace sv
