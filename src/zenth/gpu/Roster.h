#pragma once

#include <memory>
#include <vector>

#include "core/Handle.h"

namespace zenth {

/// An ordered list of objects that it does not own. Each stays on it for as long as its handle lives, and either
/// side may be destroyed first.
template <class T>
class Roster {
public:
    /// Keeps `counter`, which must outlive it, at the number of its members.
    explicit Roster(int* counter = nullptr) : _counter(counter) {}
    Roster(const Roster&) = delete;
    Roster& operator=(const Roster&) = delete;

    ~Roster() {
        for (Place* place : _places) {
            place->owner = nullptr;
        }
    }

    core::Handle enrol(T& member) {
        auto place = std::make_shared<Place>(this, &member);
        _places.push_back(place.get());
        count();
        return core::Handle(std::move(place));
    }

    /// A copy, so that members may leave while it is walked.
    [[nodiscard]] std::vector<T*> members() const {
        std::vector<T*> members;
        members.reserve(_places.size());
        for (const Place* place : _places) {
            members.push_back(place->member);
        }
        return members;
    }

private:
    struct Place final : core::Handle::Registration {
        Place(Roster* roster, T* object) : owner(roster), member(object) {}

        [[nodiscard]] bool active() const override { return owner != nullptr; }

        void cancel() override {
            if (owner) {
                std::erase(owner->_places, this);
                owner->count();
                owner = nullptr;
            }
        }

        Roster* owner;
        T* member;
    };

    void count() const {
        if (_counter) {
            *_counter = static_cast<int>(_places.size());
        }
    }

    int* _counter;
    std::vector<Place*> _places;
};

}  // namespace zenth
