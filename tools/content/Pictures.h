#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Image.h"
#include "platform/io/Pack.h"

namespace content {

/// The puzzles' pictures, which Debian packages install, as "pictures.tsv" lists them.
class Pictures {
public:
    explicit Pictures(const std::filesystem::path& contentFolder);

    /// The picture cropped to the shape `aspect` (width over height) and stretched to the given size.
    [[nodiscard]] core::Image crop(int number, double aspect, int width, int height) const;
    /// The picture's pack: the picture as the board shows it, and its still scene.
    [[nodiscard]] platform::Pack scenePack(int number, bool landscape) const;
    [[nodiscard]] std::string credits() const;

private:
    struct Picture {
        std::string package;
        std::filesystem::path file;
        double x = 0;
        double y = 0;
        std::string author;
        std::string licence;
    };

    std::vector<Picture> _pictures;
};

}  // namespace content
