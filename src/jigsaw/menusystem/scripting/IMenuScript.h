#pragma once

namespace jigsaw {

class PhotoshopMenuSystemScene;

/// The behaviour of one showing of a page. A script may change the page, or the scene, from `create` or `step`: it
/// then gets its `destroy` at once, and lives until that call has returned.
class IMenuScript {
public:
    virtual ~IMenuScript() = default;

    /// Runs in the first update after the page was laid out.
    virtual void create(PhotoshopMenuSystemScene& scene) = 0;
    /// Runs once in each later frame.
    virtual void step() {}
    /// The page is being cleared, perhaps before `create` had its turn.
    virtual void destroy() {}
};

}  // namespace jigsaw
