/*
 * Gathers whatever makes the window out of date into one damaged rectangle and draws only that
 * part again. New GPU pictures, the tree layer's changes and exposures add to it between and
 * during calls of `refresh`, which takes the damage and draws background, picture and tree, in
 * that order. The drawing goes straight into the back buffer where the device keeps that, or else
 * into the kept texture, which is then copied to the window.
 */
#include "desktop/window/Compositor.h"

#include <algorithm>
#include <utility>

#include "desktop/gpu/Damage.h"
#include "desktop/paint/Painter.h"

namespace desktop {
namespace {

// Reads red, green and blue from the high byte down, always opaque: 0x336699 gives 0.2, 0.4 and
// 0.6, as 0x33 is 51 and 51 / 255 is 0.2.
platform::GpuVector toVector(std::uint32_t rgb) {
    const auto channel = [rgb](unsigned shift) { return static_cast<float>(rgb >> shift & 0xFFU) / 255; };
    return {channel(16), channel(8), channel(0), 1};
}

core::Image upsideDown(const core::Image& image) {
    core::Image turned(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        std::ranges::copy(image.row(y), turned.row(image.height() - 1 - y).begin());
    }
    return turned;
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
    // A context that is already Ready stays so and is only announced again.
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
    // An announcement still queued must not run, as it would set Ready for a context that is no
    // longer wanted.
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
    // A frame with damage replaces the pending repeat; a call without damage has returned above
    // and leaves it pending.
    _drawingAgain.cancel();
    if (_device->keepsBackBuffer()) {
        if (std::exchange(_resized, false)) {
            // The driver gives the back buffer its new size at a swap.
            _device->swap();
        }
        Canvas window(*_device, _stage.windowSize());
        window.clipTo(*damage);
        draw(window);
        _device->showPart(*damage);
    } else {
        Canvas kept(*_kept, true);
        kept.clipTo(*damage);
        draw(kept);
        copyKeptToWindow();
        _device->swap();
    }
    ++_framesDrawn;
    // Unless more frames come, the same pixels are drawn once more, so that the driver frees what this frame let go.
    if (const auto deleted = _device->texturesDeleted(); std::exchange(_texturesDeleted, deleted) != deleted) {
        _drawingAgain = _loop.after(DRAWING_AGAIN_DELAY, [this, again = *damage] {
            addDamage(again);
            refresh();
            // Its threads free the textures as they finish the frame: the memory is back once this returns.
            _device->finish();
        });
    }
}

void Compositor::copyKeptToWindow() {
    if (_kept->copyToWindow()) {
        return;
    }
    if (!_quad) {
        _quad.emplace(_device);
    }
    const Canvas window(*_device, _stage.windowSize());
    // The kept rows are bottom first.
    const core::Rect upsideDown{0, static_cast<double>(_kept->height()), static_cast<double>(_kept->width()),
                                -static_cast<double>(_kept->height())};
    // For a kept picture of 800 by 600 the rectangle starts at y 600 with height -600, which turns
    // it the right way up.
    window.run({.draws = {_quad->showing(_kept, upsideDown, {})}});
}

void Compositor::recreateDevice() {
    // If this throws, the assignment never happens and the old device stays in use with all that
    // belongs to it.
    _device = std::make_shared<GlDevice>(_window, _waitForRetrace);
    _context.reset(_device);
    _tree.release();
    _quad.reset();
    _kept.reset();
    // Makes the next `takeDamage` see a change of size, and so create the kept texture on the new
    // device.
    _keptSize = {};
    dropPicture();
    if (_status != Status::Unwanted) {
        // `requestContext` would leave Ready as it is, and `context` would then be offered before
        // the new announcement.
        _status = Status::Awaited;
        requestContext();
    }
}

core::Image Compositor::capture() {
    // Brings the tree's texture up to date. The damage found is only added, not taken, so the next
    // `refresh` still draws it.
    noteChanges();
    const auto size = _stage.windowSize();
    const auto copy = GlTexture::likeWindow(_device, static_cast<int>(size.width), static_cast<int>(size.height));
    draw(Canvas(*copy, true));
    return upsideDown(copy->readOpaque());
}

core::Image Compositor::shown() const {
    if (_device->keepsBackBuffer()) {
        return _device->readBackBuffer(_keptSize);
    }
    return _kept ? upsideDown(_kept->readOpaque()) : core::Image();
}

void Compositor::takePicture(GpuPicture& picture) {
    // Pictures that arrive before the announcement or after disposal are dropped without a signal.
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
    // Emitted even when the picture equals the last one and adds no damage, since the frame has
    // still ended.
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
    // Uniting `WHOLE` with another area would lose the marker, so once set it stays until the
    // damage is taken.
    if (_damage != WHOLE) {
        _damage = _damage.united(wholePixels(area));
    }
}

std::optional<core::Rect> Compositor::takeDamage() {
    const auto window = core::Rect::ofSize(_stage.windowSize());
    // Returns before the damage is taken, so it waits until the window has an area again.
    if (window.empty()) {
        return std::nullopt;
    }
    const auto damage = std::exchange(_damage, {});
    if (std::exchange(_keptSize, window.size()) != window.size()) {
        _kept = _device->keepsBackBuffer()
                    ? nullptr
                    : GlTexture::likeWindow(_device, static_cast<int>(window.width), static_cast<int>(window.height));
        _resized = true;
        return window;
    }
    // `WHOLE` needs its own test, as -1 * -1 gives an area of only 1. In a window of 1000 by 800
    // the limit is 480000 pixels, so damage of 800 by 700 draws everything.
    if (damage == WHOLE || damage.width * damage.height > MOST_OF_THE_WINDOW * window.width * window.height) {
        return window;
    }
    const auto within = damage.intersected(window);
    return within.empty() ? std::nullopt : std::optional(within);
}

void Compositor::draw(const Canvas& canvas) const {
    const auto area = _picture ? _view.apply(core::Rect::ofSize(_picture->size)) : core::Rect{};
    // A picture that covers the canvas would hide the background, so clearing is skipped; without
    // a picture the area is empty and the canvas is cleared.
    if (area.intersected(canvas.bounds()) != canvas.bounds()) {
        canvas.run({.clearColour = toVector(_background)});
    }
    if (!area.empty()) {
        canvas.run(_picture->pass, area);
    }
    _tree.draw(canvas);
}

}  // namespace desktop
