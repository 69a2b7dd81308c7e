#pragma once

#include <functional>
#include <string>

#include "core/Geometry.h"
#include "core/Handle.h"
#include "platform/display/Stage.h"
#include "qmgamewrapper/settings/InputHolders.h"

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
    /// As the description's window is, or else as the stage was at start-up: a window may be started in another shape.
    [[nodiscard]] bool isLandscape() const { return _landscape; }
    [[nodiscard]] std::string orientation() const { return isLandscape() ? "landscape" : "portrait"; }
    [[nodiscard]] const std::string& renderMode() const { return _renderMode; }
    /// The screens laid over the game that hold its input.
    [[nodiscard]] InputHolders& inputHolders() const { return *_inputHolders; }

    /// The area that the host's screens are drawn for.
    [[nodiscard]] core::Size referenceSize() const { return isLandscape() ? LANDSCAPE_REFERENCE : PORTRAIT_REFERENCE; }
    /// True when the setting "stg" is "noScaleForced": the stage is never scaled, so each screen scales itself.
    [[nodiscard]] bool screensScaleThemselves() const { return _screensScaleThemselves; }
    /// From the reference area to the stage. When screens scale themselves it shows the area whole and undistorted
    /// in the middle of the stage, as large as it fits; otherwise it changes nothing.
    [[nodiscard]] core::Transform screenFit() const;

    /// Calls `layOut` with `screenFit()` now, and again whenever the stage is resized.
    core::Connection followFit(const std::function<void(const core::Transform& fit)>& layOut) const;
    /// Keeps a screen at `screenFit()`, with its backdrop as below.
    core::Connection keepFitted(std::shared_ptr<platform::DisplayObject> screen) const;
    /// Keeps a screen made for `design` whole and undistorted in the middle of the stage, as large as it fits, and
    /// tells `fitted` of each new fit. A first part that spans the design is the screen's backdrop, which covers the
    /// whole stage instead, undistorted. The handle keeps the node alive.
    core::Connection keepFitted(std::shared_ptr<platform::DisplayObject> screen, core::Size design,
                                std::function<void(const core::Transform& fit)> fitted) const;

private:
    platform::Stage& _stage;
    core::Rect _originalScreenRect;
    std::string _renderMode;
    bool _landscape;
    bool _screensScaleThemselves;
    std::unique_ptr<InputHolders> _inputHolders = std::make_unique<InputHolders>();
};

}  // namespace qmgamewrapper
