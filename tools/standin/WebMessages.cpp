#include "standin/WebMessages.h"

#include "core/Serialisation.h"

namespace tools {
namespace {

std::string lookUp(const core::TextTable& table, std::string_view name) {
    const auto found = table.find(name);
    return found != table.end() ? found->second : "";
}

}  // namespace

std::string WebRequest::field(std::string_view name) const {
    return lookUp(fields, name);
}

std::string WebRequest::header(std::string_view name) const {
    return lookUp(headers, name);
}

WebReply WebReply::json(const core::Value& value) {
    return {.body = core::toJson(value), .contentType = "application/json"};
}

}  // namespace tools
