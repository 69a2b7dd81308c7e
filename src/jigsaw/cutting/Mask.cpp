#include "jigsaw/cutting/Mask.h"

#include <algorithm>
#include <cstring>

namespace jigsaw {

core::Rect Mask::bounds() const {
    core::Rect box;
    for (int y = 0; y < _height; ++y) {
        const auto line = row(y);
        const auto* first = static_cast<const std::uint8_t*>(std::memchr(line.data(), INSIDE, line.size()));
        const double left = first ? first - line.data() : _width;
        const double right = line.rend() - std::find(line.rbegin(), line.rend(), INSIDE);
        box = box.united({left, static_cast<double>(y), right - left, 1});
    }
    return box;
}

void Mask::fillRect(int x, int y, int width, int height) {
    const int left = std::clamp(x, 0, _width);
    const int right = std::clamp(x + width, left, _width);
    for (int line = std::max(y, 0); line < std::min(y + height, _height); ++line) {
        std::ranges::fill(row(line).subspan(left, right - left), INSIDE);
    }
}

void Mask::paste(const Mask& source, int x, int y) {
    const int width = std::min(source.width(), _width - x);
    const int height = std::min(source.height(), _height - y);
    for (int line = 0; width > 0 && line < height; ++line) {
        std::memcpy(&row(y + line)[x], source.row(line).data(), width);
    }
}

}  // namespace jigsaw
