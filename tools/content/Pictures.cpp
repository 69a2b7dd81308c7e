/*
 * Reads the list of pictures once, then makes crops, scene packs and credits from it. A picture's
 * place in the list is the number that callers pass. Image files are not kept in memory: each crop
 * loads its file again, reduced where possible, and resamples it.
 */
#include "content/Pictures.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "content/Raster.h"
#include "content/Sources.h"
#include "core/Text.h"

namespace content {
namespace {

constexpr std::string_view SHARE_FOLDER = "/usr/share";
constexpr std::size_t COLUMNS = 7;

/// The board's shape, and the size of the render target that a live picture is stretched to.
struct Board {
    double aspect;
    int width;
    int height;
};
// The board is about 2.13 times as wide as high but the target exactly 2 times, so the stored
// picture is slightly squeezed and regains its proportions when stretched over the board.
constexpr Board LANDSCAPE{2048.0 / 960, 1024, 512};
constexpr Board PORTRAIT{1200.0 / 1648, 512, 1024};

constexpr std::string_view STILL_SCENE = R"(<jigsawScene name="scene{0}" type="static">
  <layer blendmode="solid" quality="high" type="static">
    <item type="texturedquad" texture="{0}.jpg" x="0" y="0" width="1" height="1"/>
  </layer>
</jigsawScene>
)";

}  // namespace

Pictures::Pictures(const std::filesystem::path& contentFolder) {
    const auto list = contentFolder / "pictures.tsv";
    for (const auto& line : core::split(core::asText(readSource(list)), '\n')) {
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const auto fields = core::split(line, '\t');
        // The first field must equal the count of pictures read so far, so numbers run from 0
        // without gaps. Comments and empty lines do not count.
        if (fields.size() != COLUMNS || fields[0] != std::to_string(_pictures.size())) {
            throw std::runtime_error(fmt::format("{}: bad line \"{}\"", list.string(), line));
        }
        _pictures.push_back({fields[1], fields[2], std::stod(fields[3]), std::stod(fields[4]), fields[5], fields[6]});
    }
}

core::Image Pictures::crop(int number, double aspect, int width, int height) const {
    const auto& picture = _pictures.at(number);
    // The longer side is asked for in both directions, so that a reduced decode still leaves
    // enough pixels for the crop. A number outside the list has already thrown in at().
    const auto whole = loadImage(SHARE_FOLDER / picture.file, std::max(width, height));
    return resample(whole, {aspect, picture.x, picture.y}, width, height);
}

platform::Pack Pictures::scenePack(int number, bool landscape) const {
    const auto& board = landscape ? LANDSCAPE : PORTRAIT;
    const auto name = fmt::format("{}.jpg", number);
    // The scene refers to its texture by file name, so this name and the one in STILL_SCENE must
    // stay alike.
    return {{{name, encodeImage(crop(number, board.aspect, board.width, board.height), name)},
             {fmt::format("scene{}.xml", number), core::toBytes(fmt::format(STILL_SCENE, number))}}};
}

std::string Pictures::credits() const {
    std::string text = "The pictures, cropped and resized from files of Debian's packages:\n";
    int number = 0;
    for (const auto& picture : _pictures) {
        // Credits count from 1, so picture 0 of the list appears as 1.
        text += fmt::format("\n{:2}. {}, {}\n    {}: {}\n", ++number, picture.author, picture.licence, picture.package,
                            picture.file.string());
    }
    return text;
}

}  // namespace content
