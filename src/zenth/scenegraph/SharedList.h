#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace zenth {

template <class T>
using SharedList = std::vector<std::shared_ptr<T>>;

template <class T>
bool contains(const SharedList<T>& list, const T* member) {
    return std::any_of(list.begin(), list.end(), [&](const auto& other) { return other.get() == member; });
}

template <class T>
void appendOnce(SharedList<T>& list, std::shared_ptr<T> member) {
    if (!contains(list, member.get())) {
        list.push_back(std::move(member));
    }
}

template <class T>
void remove(SharedList<T>& list, const T* member) {
    std::erase_if(list, [member](const auto& other) { return other.get() == member; });
}

/// Visits the members in order. A visit may change the list: a member that joins meanwhile waits for the next walk,
/// and one that leaves is skipped, though it lives until the walk ends.
template <class T, class Visit>
void walk(const SharedList<T>& list, Visit visit) {
    const SharedList<T> members = list;  // NOLINT(performance-unnecessary-copy-initialization)
    for (std::size_t i = 0; i < members.size(); ++i) {
        const bool inPlace = i < list.size() && list[i] == members[i];
        if (inPlace || contains(list, members[i].get())) {
            visit(*members[i]);
        }
    }
}

}  // namespace zenth
