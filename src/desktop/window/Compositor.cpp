#include "desktop/window/Compositor.h"

#include <utility>

#include "desktop/gpu/Damage.h"
#include "desktop/paint/Painter.h"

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
    const auto damage = takeDamage();
    if (!damage) {
        return;
    }
    const auto size = _stage.windowSize();
    if (!_quad) {
        _quad.emplace(_device);
    }
    Canvas kept(*_kept);
    kept.clipTo(*damage);
    draw(kept);
    const Canvas window(*_device, size);
    window.run({.draws = {_quad->showing(_kept, window.bounds(), {})}});
    _device->swap();
    ++_framesDrawn;
}

void Compositor::recreateDevice() {
    _device = std::make_shared<GlDevice>(_window, _waitForRetrace);
    _context.reset(_device);
    _tree.release();
    _quad.reset();
    _kept.reset();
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

core::Image Compositor::shown() const {
    return _kept ? _kept->readOpaque() : core::Image();
}

void Compositor::takePicture(GpuPicture& picture) {
    if (_status != Status::Ready) {
        return;
    }
    if (!_picture || _picture->size != picture.size) {
        expose();
    } else if (_picture->pass != picture.pass) {
        if (const auto changed = changedArea(_picture->pass, picture.pass, picture.size); !changed.empty()) {
            // A scaled picture's pixels bleed into their neighbours.
            addDamage(_view.apply(changed).inflated(1, 1));
        }
    }
    _picture = std::move(picture);
    framePresented.emit();
}

void Compositor::dropPicture() {
    _picture.reset();
    expose();
}

void Compositor::noteChanges() {
    if (const auto tree = _tree.update(_device)) {
        addDamage(*tree);
    }
    if (update(_view, _stage.viewTransform()) || update(_background, _stage.backgroundColour())) {
        expose();
    }
}

void Compositor::addDamage(const core::Rect& area) {
    if (_damage != WHOLE) {
        _damage = _damage.united(wholePixels(area));
    }
}

std::optional<core::Rect> Compositor::takeDamage() {
    const auto window = core::Rect::ofSize(_stage.windowSize());
    const auto damage = std::exchange(_damage, {});
    if (!_kept || _kept->width() != window.width || _kept->height() != window.height) {
        _kept = GlTexture::target(_device, static_cast<int>(window.width), static_cast<int>(window.height));
        return window;
    }
    if (damage == WHOLE || damage.width * damage.height > MOST_OF_THE_WINDOW * window.width * window.height) {
        return window;
    }
    const auto within = damage.intersected(window);
    return within.empty() ? std::nullopt : std::optional(within);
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
