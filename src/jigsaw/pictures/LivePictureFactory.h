#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "jigsaw/pictures/IJigsawTexture.h"
#include "jigsaw/pictures/PictureSources.h"

namespace jigsaw {

class LivePictureFactory {
public:
    explicit LivePictureFactory(const PictureSources& sources) : _sources(sources) {}

    /// Reads the scene file of that picture number, whose pack must be loaded, and gives the picture of its kind,
    /// initialised. Whatever the scene lacks is left out of the picture.
    [[nodiscard]] std::unique_ptr<IJigsawTexture> create(zenth::ContextManager& context, int level, double jigsawWidth,
                                                         double jigsawHeight) const;

private:
    [[nodiscard]] std::string kindOf(const SceneDefinition& scene, int level) const;
    [[nodiscard]] std::unique_ptr<IJigsawTexture> construct(std::string_view kind) const;

    PictureSources _sources;
};

}  // namespace jigsaw
