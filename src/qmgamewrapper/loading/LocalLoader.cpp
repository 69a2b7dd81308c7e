/*
 * Starts a module from its bytes, puts its root on the stage, and takes both down again in an
 * order that lets running module code finish.
 */
#include "qmgamewrapper/loading/LocalLoader.h"

#include <utility>

#include "core/EventLoop.h"
#include "platform/Platform.h"

namespace qmgamewrapper {

LocalLoader::LocalLoader(const platform::Platform& platform)
    : _platform(platform), _application(std::make_shared<GameApplication>(platform)) {
    setVisible(false);
}

void LocalLoader::load(core::ByteView code) {
    _library = _platform.modules.load(code);
    _root = _library->createRoot(_application->platform());
    addChild(_root->display());
}

void LocalLoader::unload() {
    const auto root = std::exchange(_root, nullptr);
    _application->detach();
    // Needs a loader owned by a `shared_ptr`. The library is retired last, since the other objects
    // may still need its code.
    _platform.loop.retire(shared_from_this());
    _platform.loop.retire(root);
    _platform.loop.retire(_application);
    _platform.loop.retireLast(std::exchange(_library, nullptr));

    // Runs on leaving the function, even when `stop` throws.
    const auto leaveStage = core::Handle::onCancel([this] { removeFromParent(); });
    if (root) {
        root->stop();
    }
}

core::Value::Object LocalLoader::findClass(const std::string& fullName) const {
    return _root->classes()[fullName];
}

}  // namespace qmgamewrapper
