/*
 * Splits an action string at ";" into parts and each part at ",", then hands the arguments after
 * the verb to that verb's handlers, or the whole part to the default ones.
 */
#include "qmgamewrapper/assets/ActionManager.h"

#include "core/Text.h"

namespace qmgamewrapper {

void ActionManager::doAction(std::string_view action) {
    // Held until the loop is over. An action that calls `doAction` in turn only raises the depth
    // from 1 to 2 and back, so `listEnded` fires once, after the outer list.
    const auto list = holdList();
    for (const auto& part : core::split(action, ';')) {
        doPart(part);
    }
}

core::Handle ActionManager::holdList() {
    ++_listDepth;
    return core::Handle::onCancel([this] {
        if (--_listDepth == 0) {
            listEnded.emit();
        }
    });
}

core::Connection ActionManager::registerAction(std::string_view verb, Handler handler) {
    _hasDefault = _hasDefault || verb == DEFAULT;
    return _handlers[std::string(verb)].connect(std::move(handler));
}

void ActionManager::doPart(const std::string& part) {
    const auto fields = core::split(part, ',');
    if (const auto handlers = _handlers.find(fields.front()); handlers != _handlers.end()) {
        handlers->second.emit({fields.begin() + 1, fields.end()});
        return;
    }
    _log.trace("Unhandled action: " + fields.front());
    if (_hasDefault) {
        _log.trace("Passing to the default handler:");
    }
    if (const auto handlers = _handlers.find(DEFAULT); handlers != _handlers.end()) {
        handlers->second.emit({part});
    }
}

}  // namespace qmgamewrapper
