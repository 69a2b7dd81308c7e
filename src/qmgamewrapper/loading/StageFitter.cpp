/*
 * Sets the stage's scale mode, alignment and quality from the settings, then places content on it.
 * `setUpStage` comes first, since `setScaling` resets `_useExactScale`; `fitGame` may turn it on
 * later when the stage has to be stretched. `restoreExactScale` reads that flag to put the mode
 * back once a game has started.
 */
#include "qmgamewrapper/loading/StageFitter.h"

#include <fmt/core.h>

#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/SettingKeys.h"
#include "qmgamewrapper/stores/AppContext.h"

namespace qmgamewrapper {

using platform::ScaleMode;
using platform::StageAlign;
using platform::StageQuality;

namespace {

bool isMatchingSize(core::Size stage) {
    constexpr double STATUS_BAR_HEIGHT = 20;
    const auto matches = [stage](core::Size reference) {
        // The width must be equal, while the height may fall short by up to 20: for a reference of
        // 1024 x 768, heights from 748 to 768 match.
        return stage.width == reference.width && stage.height <= reference.height &&
               stage.height >= reference.height - STATUS_BAR_HEIGHT;
    };
    return matches(HostStage::LANDSCAPE_REFERENCE) || matches(HostStage::PORTRAIT_REFERENCE);
}

}  // namespace

void StageFitter::setUpStage() {
    setScaling();
    setQuality();
}

void StageFitter::fitGame(platform::DisplayObject& game) {
    // In these cases the game keeps its position and the stage its scale mode.
    if (_settings.is(keys::STAGE_SCALING, "noScaleBottomAlign") || _hostStage.screensScaleThemselves()) {
        return;
    }
    if (!centreOrStretch(game, _settings.is(keys::ALIGNMENT, "top") ? Alignment::Top : Alignment::Centre)) {
        // Remembered because the game may change the mode that `centreOrStretch` has just set.
        _useExactScale = true;
    }
}

void StageFitter::restoreExactScale() const {
    if (_useExactScale) {
        _hostStage.stage().setScaleMode(ScaleMode::ExactFit);
    }
}

bool StageFitter::centreOrStretch(platform::DisplayObject& content, Alignment alignment) {
    const auto size = _hostStage.stage().size();
    if (!isMatchingSize(size)) {
        _hostStage.stage().setScaleMode(ScaleMode::ExactFit);
        return false;
    }
    const auto& original = _hostStage.originalScreenRect();
    // With a stage 748 high and an original 768 high the difference is -20: `Top` moves the
    // content by all of it, `Centre` by half, -10. The context gets the value cut to a whole
    // number.
    const double y = (size.height - original.height) / (alignment == Alignment::Top ? 1 : 2);
    content.setPosition({(size.width - original.width) / 2, y});
    _context.yOffset = static_cast<int>(y);
    _debug.textDebug(fmt::format("Y offset to center content:{}", y));
    return true;
}

void StageFitter::setScaling() {
    auto& stage = _hostStage.stage();
    const auto scaling = _settings.getSetting(keys::STAGE_SCALING);
    const bool cropped = scaling == "noScaleBottomAlign";
    // Has to be set before `restoreExactScale`, which acts on it. A setting that matches no name
    // here leaves the stage's mode and alignment as they are.
    _useExactScale = scaling == "exact" || scaling == "exactFit";
    restoreExactScale();

    if (cropped || scaling == "noScale" || scaling == "noScaleForced") {
        _resizeLogging = stage.resized.connect(
            [this, &stage] { _debug.textDebug(fmt::format("{} x {}", stage.size().width, stage.size().height)); });
        stage.setScaleMode(cropped ? ScaleMode::NoBorder : ScaleMode::NoScale);
        stage.setAlign(cropped ? StageAlign::BottomCentre : StageAlign::TopLeft);
    }
}

void StageFitter::setQuality() const {
    const auto quality = _settings.getSetting(keys::QUALITY);
    // A missing or unknown setting ends up as `Low`.
    _hostStage.stage().setQuality(quality == "best"     ? StageQuality::Best
                                  : quality == "high"   ? StageQuality::High
                                  : quality == "medium" ? StageQuality::Medium
                                                        : StageQuality::Low);
}

}  // namespace qmgamewrapper
