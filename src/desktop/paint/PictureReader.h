#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/Bytes.h"
#include "core/Image.h"
#include "platform/ImageHeader.h"

namespace desktop {

// The headers of picture files as read by libpng and libjpeg themselves, the libraries that then decode them, so that
// no file can tell the judge one size and the decoder another. They stop where the pixels begin: no pixel memory is
// allocated.

/// Nothing for bytes that libpng does not take, or that fail before its first image data.
std::optional<platform::ImageHeader> readPngHeader(core::ByteView bytes);
/// Nothing for bytes that libjpeg does not take, that fail before the first scan, or that lack an end marker after it.
std::optional<platform::ImageHeader> readJpegHeader(core::ByteView bytes);

/// A picture file read a row at a time by libpng or libjpeg, straight into the rows that it is given, as pixels whose
/// colour is multiplied by their alpha.
class PictureReader {
public:
    enum class Start { Ready, Damaged, NeedsMoreMemory };

    /// Null for bytes that the library of their kind does not take, or whose size it reads otherwise than `header`.
    static std::unique_ptr<PictureReader> open(core::ByteView bytes, const platform::ImageHeader& header);

    PictureReader() = default;
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;
    virtual ~PictureReader() = default;

    /// Has the library itself decode the picture reduced, where it can, by the least of its steps that fits it within
    /// `width` x `height`, or else by the most that it has; gives the width and number of the rows that it will give.
    /// At most once, before `start`.
    virtual std::pair<int, int> reduceWithin(std::size_t width, std::size_t height) = 0;
    /// Prepares the rows, allocating at most `workingBytes` of the library's own memory for the whole picture.
    virtual Start start(std::size_t workingBytes) = 0;
    /// Fills the next row; false for a picture found damaged.
    virtual bool readRow(std::span<core::Pixel> row) = 0;
    /// After the last row; false for a picture found damaged.
    virtual bool finish() = 0;
};

/// Averages square blocks of pixels, colour as multiplied by alpha, into the rows of an image; a block that the far
/// edges cut takes the pixels that there are.
class Reduction {
public:
    /// `target` is `factor` times smaller than the rows, rounded up.
    Reduction(core::Image& target, int factor, int sourceWidth);

    void add(std::span<const core::Pixel> row);
    /// After the last row.
    void finish();

private:
    static constexpr int CHANNELS = 4;

    void flush();

    core::Image& _target;
    int _factor;
    int _sourceWidth;
    int _rows = 0;
    std::vector<std::uint64_t> _sums;
};

}  // namespace desktop
