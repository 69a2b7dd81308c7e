#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "jigsaw/pictures/IJigsawTexture.h"
#include "jigsaw/pictures/PictureSources.h"
#include "jigsaw/pictures/SceneDefinition.h"

namespace jigsaw {

/// What every kind of picture shares: the render target, and layers in which it spans -0.5 to 0.5 on both axes. An
/// image that is missing gives a null texture, with which nothing is drawn.
class LivePicture : public IJigsawTexture {
public:
    explicit LivePicture(const PictureSources& sources) : _sources(sources) {}

    void init(zenth::ContextManager& context, const SceneDefinition& scene, double jigsawWidth,
              double jigsawHeight) final;
    void update() override {}
    [[nodiscard]] zenth::ZenthScene::Layers getLayers() const final { return _layers; }
    [[nodiscard]] zenth::ZenthScene::Layers getUILayers() const final { return {}; }
    [[nodiscard]] std::shared_ptr<zenth::ZenthTexture> getTexture() const final { return _target; }
    void onSnap() override {}
    void onWin() override {}
    void dispose() override;

protected:
    static constexpr std::string_view TEXTURED_QUAD = "texturedquad";

    using ItemBuilder = std::function<void(zenth::DisplayList& layer, const SceneItemDefinition& item)>;

    virtual void build(const SceneDefinition& scene) = 0;

    zenth::DisplayList& addLayer(zenth::RenderSettingsBlending blending);
    /// Adds a layer for each of `definitions`, and has each of its items built.
    void addLayers(std::span<const SceneLayerDefinition> definitions, const ItemBuilder& buildItem);
    /// Adds a quad that covers the whole picture.
    std::shared_ptr<zenth::Geometry> addCover(zenth::DisplayList& layer, std::shared_ptr<zenth::Material> material);
    /// Adds a quad where the item lies; without a material it shows the item's image as it is.
    void addQuad(zenth::DisplayList& layer, const SceneItemDefinition& item,
                 std::shared_ptr<zenth::Material> material = nullptr);
    /// Fading with `ALPHA_NON_PREMULTIPLIED` lowers the target's alpha too, and the table would show through the
    /// pieces. This last layer adds the alpha back.
    void addOpacityLayer();

    [[nodiscard]] std::shared_ptr<zenth::ZenthTexture> blackTexture() const;
    [[nodiscard]] std::shared_ptr<zenth::ZenthTexture> loadTexture(std::string_view imageName) const;
    [[nodiscard]] std::shared_ptr<zenth::Material> loadMaterial(std::string_view imageName) const;
    [[nodiscard]] zenth::ContextManager& context() const { return *_context; }
    void trace(std::string_view message, std::string_view detail) const;

    const PictureSources _sources;

private:
    zenth::ContextManager* _context = nullptr;
    std::shared_ptr<zenth::ZenthTexture> _target;
    zenth::ZenthScene::Layers _layers;
};

}  // namespace jigsaw
