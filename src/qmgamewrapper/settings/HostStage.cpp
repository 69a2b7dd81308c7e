#include "qmgamewrapper/settings/HostStage.h"

#include "platform/display/Container.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

HostStage::HostStage(platform::Stage& stage, const ALSettings& settings)
    : _stage(stage),
      _originalScreenRect(core::Rect::ofSize(stage.size())),
      _renderMode(settings.renderMode),
      _landscape(settings.describedWindow.value_or(stage.size()).width >
                 settings.describedWindow.value_or(stage.size()).height),
      _screensScaleThemselves(settings.is(keys::STAGE_SCALING, "noScaleForced")) {}

core::Transform HostStage::screenFit() const {
    return _screensScaleThemselves ? core::fitInside(referenceSize(), _stage.size()) : core::Transform{};
}

core::Connection HostStage::followFit(const std::function<void(const core::Transform& fit)>& layOut) const {
    layOut(screenFit());
    return _stage.resized.connect([this, layOut] { layOut(screenFit()); });
}

core::Connection HostStage::keepFitted(std::shared_ptr<platform::DisplayObject> screen) const {
    if (!_screensScaleThemselves) {
        screen->setPosition({});
        screen->setScale({1, 1});
        return {};
    }
    return keepFitted(std::move(screen), referenceSize(), {});
}

core::Connection HostStage::keepFitted(std::shared_ptr<platform::DisplayObject> screen, core::Size design,
                                       std::function<void(const core::Transform& fit)> fitted) const {
    std::shared_ptr<platform::DisplayObject> backdrop;
    const auto* container = dynamic_cast<const platform::Container*>(screen.get());
    if (container && !container->children().empty() &&
        container->children().front()->bounds() == core::Rect::ofSize(design)) {
        backdrop = container->children().front();
    }
    const auto backdropPlace = backdrop ? backdrop->transform() : core::Transform{};
    const auto layOut = [this, screen = std::move(screen), design, fitted = std::move(fitted), backdrop,
                         backdropPlace] {
        const auto fit = core::fitInside(design, _stage.size());
        screen->setPosition(fit.offset);
        screen->setScale(fit.scale);
        if (backdrop) {
            const auto cover = core::coverCentred(design, _stage.size());
            const core::Transform withinScreen{{cover.scale.x / fit.scale.x, cover.scale.y / fit.scale.y},
                                               fit.invert(cover.offset)};
            const auto place = backdropPlace.then(withinScreen);
            backdrop->setPosition(place.offset);
            backdrop->setScale(place.scale);
        }
        if (fitted) {
            fitted(fit);
        }
    };
    layOut();
    return _stage.resized.connect(layOut);
}

}  // namespace qmgamewrapper
