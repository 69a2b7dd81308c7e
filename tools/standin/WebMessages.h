#pragma once

#include <string>
#include <string_view>

#include "core/Text.h"
#include "core/Value.h"

namespace tools {

struct WebRequest {
    /// A field of the query or of a form body, or a header by its lower-case name; empty when there is none.
    [[nodiscard]] std::string field(std::string_view name) const;
    [[nodiscard]] std::string header(std::string_view name) const;

    std::string method;
    /// The path and the query as they travelled.
    std::string target;
    /// These two are decoded, once.
    std::string path;
    core::TextTable fields;
    core::TextTable headers;
    std::string body;
};

struct WebReply {
    enum class Fault {
        None,
        /// Says nothing until `StandInServices::releaseStalled`, and then answers.
        Stall,
        /// Hangs up half-way through the body.
        CutOff,
        /// Streams filler, of no declared length, for as long as the client listens.
        Oversized,
    };

    static WebReply json(const core::Value& value);

    std::string body;
    int status = 200;
    std::string contentType = "text/plain";
    core::TextPairs headers;
    Fault fault = Fault::None;
};

}  // namespace tools
