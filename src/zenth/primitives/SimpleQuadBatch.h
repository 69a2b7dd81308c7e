#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "zenth/primitives/Geometry.h"
#include "zenth/primitives/QuadMeshWriter.h"

namespace zenth {

/// The half of a batch that does not depend on the kind of its quads.
class BatchGeometry : public Geometry {
protected:
    using Geometry::Geometry;

    void upload(QuadMeshWriter& mesh);

private:
    bool _overflowTraced = false;
};

/// Many quads of one kind, a `SimpleQuad` or a class derived from it, drawn in one call. Later quads cover earlier
/// ones. Changes to the list or to a quad show after the next `createMesh`.
template <class QuadType>
class QuadBatch : public BatchGeometry {
public:
    using Quads = std::vector<std::shared_ptr<QuadType>>;

    explicit QuadBatch(ContextManager& context, int stride = VERTEX_STRIDE) : BatchGeometry(context, stride) {}

    [[nodiscard]] const Quads& getQuads() const { return _quads; }
    [[nodiscard]] std::size_t countQuads() const { return _quads.size(); }
    [[nodiscard]] bool containsQuad(const std::shared_ptr<QuadType>& quad) const {
        return std::find(_quads.begin(), _quads.end(), quad) != _quads.end();
    }

    /// A quad that is in the list already keeps its place.
    void addQuad(std::shared_ptr<QuadType> quad) {
        // One that has no other owner cannot be in the list, which spares new particles the search.
        if (quad.use_count() == 1 || !containsQuad(quad)) {
            _quads.push_back(std::move(quad));
        }
    }

    void removeQuad(const std::shared_ptr<QuadType>& quad) {
        if (const auto place = std::find(_quads.begin(), _quads.end(), quad); place != _quads.end()) {
            _quads.erase(place);
        }
    }

    /// Removes the first quad, if any.
    void shiftQuad() {
        if (!_quads.empty()) {
            _quads.erase(_quads.begin());
        }
    }

    void clearQuads() { _quads.clear(); }

    /// False for a quad that is not in the list.
    bool bringToTop(const std::shared_ptr<QuadType>& quad) {
        const auto place = std::find(_quads.begin(), _quads.end(), quad);
        if (place == _quads.end()) {
            return false;
        }
        std::rotate(place, place + 1, _quads.end());
        return true;
    }

    /// Builds and uploads the mesh. The batch is drawable afterwards exactly if a quad was written.
    void createMesh() {
        QuadMeshWriter mesh(buffers, _quads.size());
        for (const auto& quad : _quads) {
            writeQuad(mesh, *quad);
        }
        upload(mesh);
    }

    void dispose() override {
        _quads.clear();
        Geometry::dispose();
    }

protected:
    /// Decides whether and how a quad appears in the mesh.
    virtual void writeQuad(QuadMeshWriter& mesh, const QuadType& quad) const {
        if (quad.visible) {
            mesh.add(quad);
        }
    }

    Quads _quads;
};

using SimpleQuadBatch = QuadBatch<SimpleQuad>;

}  // namespace zenth
