/*
 * Saves are only noted down, while open requests wait on one signal until a pick answers them
 * together.
 */
#include "support/FakeFileDialogs.h"

#include <utility>

namespace support {

core::Request FakeFileDialogs::save(const std::string& suggestedName, core::Bytes contents) {
    saved.push_back({suggestedName, std::move(contents)});
    return {};
}

core::Request FakeFileDialogs::open(std::function<void(const core::Bytes& contents)> onPicked) {
    return _picked->connect(std::move(onPicked));
}

void FakeFileDialogs::pick(const core::Bytes& contents) {
    // The signal is replaced before it emits, so a dialog that a listener opens waits for the next
    // pick.
    _loop.dispatch([&] { std::exchange(_picked, std::make_unique<Picked>())->emit(contents); });
}

}  // namespace support
