#pragma once

#include <memory>

#include "platform/display/Container.h"

namespace platform {
class ImageCodec;
class Shape;
}  // namespace platform

namespace qmgamewrapper {

/// The daily update's screen: a progress bar and a skip button.
class DailyLevelUpdaterUI final : public platform::Container {
public:
    /// In the portrait reference area.
    static constexpr core::Rect PROGRESSBAR{117, 753, 288, 33};
    static constexpr core::Point BUTTON{415, 748};

    explicit DailyLevelUpdaterUI(const platform::ImageCodec& images);

    /// Covers a stage of that size. The controls keep their places on a portrait stage that has room for them, and
    /// move to the middle of any other.
    void fitTo(core::Size stageSize);
    /// From 0 to 1.
    void setProgress(double fraction);

    core::Signal<> skip;

private:
    std::shared_ptr<platform::Shape> _table;
    std::shared_ptr<platform::Container> _controls;
    std::shared_ptr<platform::Shape> _bar;
    core::Connection _click;
};

}  // namespace qmgamewrapper
