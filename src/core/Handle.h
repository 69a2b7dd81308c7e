#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace core {

/// Owns something that will call back later (a listener, timer, tween or request) and cancels it when destroyed
/// or assigned to. It may be cancelled from inside its own callback, and may outlive what it was registered with.
class [[nodiscard]] Handle {
public:
    /// The other end of a handle, implemented by whatever calls back.
    class Registration {
    public:
        virtual ~Registration() = default;
        [[nodiscard]] virtual bool active() const = 0;
        virtual void cancel() = 0;
    };

    Handle() = default;
    explicit Handle(std::shared_ptr<Registration> registration) : _registration(std::move(registration)) {}
    Handle(Handle&&) noexcept = default;
    Handle& operator=(Handle&& other) noexcept;
    ~Handle() { cancel(); }

    /// A handle that stays active until it is cancelled, and then runs `release` once.
    static Handle onCancel(std::function<void()> release);

    /// False once cancelled, and from the moment that its last callback begins.
    [[nodiscard]] bool active() const { return _registration && _registration->active(); }
    void cancel();

private:
    std::shared_ptr<Registration> _registration;
};

using Connection = Handle;
using Timer = Handle;
using Tween = Handle;
using Request = Handle;

/// Handles that need no names of their own and end together. Finished ones are dropped as new ones arrive.
class Handles {
public:
    Handles& operator+=(Handle handle);
    void clear();

private:
    std::vector<Handle> _handles;
};

}  // namespace core
