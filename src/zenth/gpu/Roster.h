#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/Handle.h"

namespace zenth {

/// An ordered list of objects that it does not own. Each stays on it for as long as its handle lives, and either
/// side may be destroyed first.
template <class T>
class Roster {
public:
    Roster() = default;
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
        return core::Handle(std::move(place));
    }

    [[nodiscard]] std::size_t size() const { return _places.size(); }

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
                owner = nullptr;
            }
        }

        Roster* owner;
        T* member;
    };

    std::vector<Place*> _places;
};

}  // namespace zenth
