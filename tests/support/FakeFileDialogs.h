/*
 * Stands in for file dialogs in tests: what is saved is kept in a list, and callbacks waiting for
 * an opened file are held in a signal until the test picks one.
 */
#pragma once

#include <string>
#include <vector>

#include "core/EventLoop.h"
#include "platform/io/FileDialogs.h"

namespace support {

class FakeFileDialogs final : public platform::FileDialogs {
public:
    struct SavedFile {
        std::string suggestedName;
        core::Bytes contents;
    };

    explicit FakeFileDialogs(core::EventLoop& loop) : _loop(loop) {}

    core::Request save(const std::string& suggestedName, core::Bytes contents) override;
    core::Request open(std::function<void(const core::Bytes& contents)> onPicked) override;

    [[nodiscard]] bool isOpen() const { return _picked->hasListeners(); }
    /// Answers the open dialogs with a file of these contents.
    void pick(const core::Bytes& contents);

    std::vector<SavedFile> saved;

private:
    using Picked = core::Signal<const core::Bytes&>;

    core::EventLoop& _loop;
    // Never null, since `isOpen` and `open` use it unchecked; each pick leaves a fresh signal
    // here.
    std::unique_ptr<Picked> _picked = std::make_unique<Picked>();
};

}  // namespace support
