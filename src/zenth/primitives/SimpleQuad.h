#pragma once

#include <memory>

namespace zenth {

struct TextureAtlasPart;

/// The edges of a rectangle of a texture.
struct UvRect {
    double left = 0;
    double top = 0;
    double right = 1;
    double bottom = 1;
};

/// One rectangle of a batch.
struct SimpleQuad {
    /// A null part gives texture coordinates, and a size if inherited, that are not numbers.
    static std::shared_ptr<SimpleQuad> fromTextureAtlasPart(const TextureAtlasPart* part,
                                                            bool inheritNativeSize = true);

    void setUvTop(double v) { uvTLY = uvTRY = v; }
    void setUvBottom(double v) { uvBLY = uvBRY = v; }
    void setUvLeft(double u) { uvTLX = uvBLX = u; }
    void setUvRight(double u) { uvTRX = uvBRX = u; }

    void setUvs(const UvRect& uvs) {
        setUvLeft(uvs.left);
        setUvTop(uvs.top);
        setUvRight(uvs.right);
        setUvBottom(uvs.bottom);
    }

    /// The centre and the full size, in layer units.
    double x = 0;
    double y = 0;
    double width = 50;
    double height = 50;
    bool visible = true;

    double uvTLX = 0;
    double uvTLY = 0;
    double uvTRX = 1;
    double uvTRY = 0;
    double uvBRX = 1;
    double uvBRY = 1;
    double uvBLX = 0;
    double uvBLY = 1;
};

}  // namespace zenth
