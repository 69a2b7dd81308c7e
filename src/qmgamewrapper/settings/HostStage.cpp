/*
 * Works out how the host's screens are stretched over the stage and reapplies that on each resize.
 * The reference area follows the orientation recorded at construction, so a later resize changes
 * the scale but not the area. Layout callbacks run once straight away and then from the stage's
 * resize signal.
 */
#include "qmgamewrapper/settings/HostStage.h"

#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

HostStage::HostStage(platform::Stage& stage, const ALSettings& settings)
    : _stage(stage),
      _originalScreenRect(core::Rect::ofSize(stage.size())),
      _renderMode(settings.renderMode),
      _screensScaleThemselves(settings.is(keys::STAGE_SCALING, "noScaleForced")) {}

core::Point HostStage::screenScale() const {
    if (!_screensScaleThemselves) {
        return {1, 1};
    }
    // A landscape stage of 2048 by 900 gives 2048 / 1024 = 2 across and 900 / 600 = 1.5 down.
    return {_stage.size().width / referenceSize().width, _stage.size().height / referenceSize().height};
}

core::Connection HostStage::followScale(const std::function<void(core::Point scale)>& layOut) const {
    layOut(screenScale());
    // The slot keeps a bare pointer to this object, so it must not fire once the object is gone.
    return _stage.resized.connect([this, layOut] { layOut(screenScale()); });
}

core::Connection HostStage::keepScaled(std::shared_ptr<platform::DisplayObject> screen) const {
    screen->setPosition({});
    return followScale([screen = std::move(screen)](core::Point scale) { screen->setScale(scale); });
}

}  // namespace qmgamewrapper
