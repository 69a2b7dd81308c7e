#pragma once

#include "core/Value.h"

namespace qmgameapi {

class QMGameAPI;

/// The members of the game API that the host reaches by name, for a module's class table under
/// `QMGameAPI::CLASS_NAME`. A table that outlives this object is empty.
class ApiClass {
public:
    explicit ApiClass(QMGameAPI& api);
    ApiClass(const ApiClass&) = delete;
    ApiClass& operator=(const ApiClass&) = delete;
    ~ApiClass();

    [[nodiscard]] const core::Value::Object& table() const { return _table; }

private:
    void defineFields(QMGameAPI& api);
    void defineFunctions(QMGameAPI& api);

    core::Value::Object _table;
    core::Value::Object _config;
};

}  // namespace qmgameapi
