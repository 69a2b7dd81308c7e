#pragma once

#include <functional>
#include <string>

#include "core/Geometry.h"
#include "core/Handle.h"
#include "platform/display/Stage.h"

namespace qmgamewrapper {

class ALSettings;

/// The main window's stage, with what the host's screens need to know to lay themselves out on it.
class HostStage {
public:
    static constexpr core::Size LANDSCAPE_REFERENCE{1024, 600};
    static constexpr core::Size PORTRAIT_REFERENCE{600, 1024};

    /// Records the stage's size as it is now.
    HostStage(platform::Stage& stage, const ALSettings& settings);

    [[nodiscard]] platform::Stage& stage() const { return _stage; }
    [[nodiscard]] const core::Rect& originalScreenRect() const { return _originalScreenRect; }
    /// As the stage was at start-up: wider than high.
    [[nodiscard]] bool isLandscape() const { return _originalScreenRect.width > _originalScreenRect.height; }
    [[nodiscard]] std::string orientation() const { return isLandscape() ? "landscape" : "portrait"; }
    [[nodiscard]] const std::string& renderMode() const { return _renderMode; }

    /// The area that the host's screens are drawn for.
    [[nodiscard]] core::Size referenceSize() const { return isLandscape() ? LANDSCAPE_REFERENCE : PORTRAIT_REFERENCE; }
    /// True when the setting "stg" is "noScaleForced": the stage is never scaled, so each screen scales itself.
    [[nodiscard]] bool screensScaleThemselves() const { return _screensScaleThemselves; }
    /// What stretches the reference area over the stage, each axis apart, when screens scale themselves; otherwise
    /// 1 on both axes.
    [[nodiscard]] core::Point screenScale() const;

    /// Calls `layOut` with `screenScale()` now, and again whenever the stage is resized.
    core::Connection followScale(const std::function<void(core::Point scale)>& layOut) const;
    /// Keeps a screen at `screenScale()`, from the stage's origin. The handle keeps the node alive.
    core::Connection keepScaled(std::shared_ptr<platform::DisplayObject> screen) const;

private:
    platform::Stage& _stage;
    core::Rect _originalScreenRect;
    std::string _renderMode;
    bool _screensScaleThemselves;
};

}  // namespace qmgamewrapper
