#include "desktop/window/Compositor.h"

#include <utility>

namespace desktop {
namespace {

platform::GpuVector toVector(std::uint32_t rgb) {
    const auto channel = [rgb](unsigned shift) { return static_cast<float>(rgb >> shift & 0xFFU) / 255; };
    return {channel(16), channel(8), channel(0), 1};
}

/// Assigns, and tells whether that changed anything.
template <class T>
bool update(T& held, T value) {
    return std::exchange(held, std::move(value)) != held;
}

}  // namespace

Compositor::Compositor(core::EventLoop& loop, const GlWindow& window, platform::Stage& stage, const PangoFonts& fonts,
                       bool waitForRetrace)
    : _loop(loop),
      _window(window),
      _stage(stage),
      _waitForRetrace(waitForRetrace),
      _device(std::make_shared<GlDevice>(window, waitForRetrace)),
      _context(_device),
      _tree(stage, fonts) {
    _listeners += _context.presented.connect([this](GpuPicture& picture) { takePicture(picture); });
    _listeners += _context.readBack.connect([this] { expose(); });
}

void Compositor::requestContext() {
    if (_status == Status::Unwanted) {
        _status = Status::Awaited;
    }
    _announcement = _loop.post([this] {
        _status = Status::Ready;
        contextCreated.emit();
    });
}

void Compositor::disposeContext() {
    _status = Status::Unwanted;
    _announcement = {};
    _context.reset(_device);
    dropPicture();
}

void Compositor::refresh() {
    noteChanges();
    if (std::exchange(_stale, false)) {
        draw(Canvas(*_device, _stage.windowSize()));
        _device->swap();
        ++_framesDrawn;
    }
}

void Compositor::recreateDevice() {
    _device = std::make_shared<GlDevice>(_window, _waitForRetrace);
    _context.reset(_device);
    _tree.release();
    dropPicture();
    if (_status != Status::Unwanted) {
        _status = Status::Awaited;
        requestContext();
    }
}

core::Image Compositor::capture() {
    noteChanges();
    const auto size = _stage.windowSize();
    const auto copy = GlTexture::target(_device, static_cast<int>(size.width), static_cast<int>(size.height));
    draw(Canvas(*copy));
    return copy->readOpaque();
}

void Compositor::takePicture(GpuPicture& picture) {
    if (_status == Status::Ready) {
        _stale |= update(_picture, std::optional(std::move(picture)));
        framePresented.emit();
    }
}

void Compositor::dropPicture() {
    _picture.reset();
    expose();
}

void Compositor::noteChanges() {
    _stale |= _tree.update(_device);
    _stale |= update(_view, _stage.viewTransform());
    _stale |= update(_background, _stage.backgroundColour());
}

void Compositor::draw(const Canvas& canvas) const {
    const auto area = _picture ? _view.apply(core::Rect::ofSize(_picture->size)) : core::Rect{};
    if (area.intersected(canvas.bounds()) != canvas.bounds()) {
        canvas.run({.clearColour = toVector(_background)});
    }
    if (!area.empty()) {
        canvas.run(_picture->pass, area);
    }
    _tree.draw(canvas);
}

}  // namespace desktop
