#pragma once

#include <filesystem>
#include <memory>

#include "desktop/toolkit/Toolkit.h"

namespace desktop {

/// Loads the toolkit's plug-in on first use, as it brings in well over a hundred libraries. Where that fails, every
/// page fails to load and no dialog opens.
class LazyToolkit final : public Toolkit {
public:
    static constexpr auto PLUG_IN_FILE = "jigsaw-gtk.so";

    LazyToolkit(core::EventLoop& loop, const core::Log& log, std::filesystem::path plugIn)
        : _loop(loop), _log(log), _plugIn(std::move(plugIn)) {}

    std::shared_ptr<platform::WebView> create(core::Size size) override { return toolkit().create(size); }
    core::Request save(const std::string& suggestedName, core::Bytes contents) override;
    core::Request open(std::function<void(const core::Bytes& contents)> onPicked) override;

private:
    Toolkit& toolkit();
    [[nodiscard]] std::unique_ptr<Toolkit> loadPlugIn() const;

    core::EventLoop& _loop;
    const core::Log& _log;
    std::filesystem::path _plugIn;
    std::unique_ptr<Toolkit> _toolkit;
};

}  // namespace desktop
