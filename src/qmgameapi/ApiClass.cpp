#include "qmgameapi/ApiClass.h"

#include "core/ScriptObject.h"
#include "qmgameapi/QMGameAPI.h"

namespace qmgameapi {
namespace {

using core::Value;

void assign(bool& field, const Value& value) {
    field = value.truthy();
}

void assign(std::string& field, const Value& value) {
    field = value.toText();
}

void assign(Value::Object& field, const Value& value) {
    field = value.isNull() ? nullptr : value.asObject();
}

template <class T>
void expose(core::ScriptObject& table, std::string name, T& field) {
    table.defineField(
        std::move(name), [&field] { return Value(field); }, [&field](const Value& value) { assign(field, value); });
}

}  // namespace

ApiClass::ApiClass(QMGameAPI& api)
    : _table(std::make_shared<core::ScriptObject>()), _config(std::make_shared<core::ScriptObject>()) {
    defineFields(api);
    defineFunctions(api);
}

ApiClass::~ApiClass() {
    _table->clear();
    _config->clear();
}

void ApiClass::defineFields(QMGameAPI& api) {
    expose(*_config, "showQuitButtons", api.config.showQuitButtons);
    expose(*_config, "showMoreGamesButtons", api.config.showMoreGamesButtons);
    expose(*_config, "showLeaderboardButtons", api.config.showLeaderboardButtons);

    expose(*_table, "platform", api.platform);
    expose(*_table, "playerName", api.playerName);
    expose(*_table, "wrapperAPI", api.wrapperAPI);
    _table->defineField("config", [this] { return Value(_config); });
    _table->defineField("gameHandlesBackButton", [&api] { return Value(api.gameHandlesBackButton); });
}

void ApiClass::defineFunctions(QMGameAPI& api) {
    _table->defineFunction("__containerReady", [&api](const Value::List& arguments) {
        api.__containerReady(arguments.at(0).asFunction());
        return Value();
    });
    _table->defineFunction("__onContainerMessage", [&api](const Value::List& arguments) {
        api.__onContainerMessage(arguments.at(0).asText(), arguments.at(1).asList());
        return Value();
    });
    _table->defineFunction("__dispose", [&api](const Value::List&) {
        api.__dispose();
        return Value();
    });
}

}  // namespace qmgameapi
