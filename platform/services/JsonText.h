#pragma once

#include <string>
#include <string_view>

#include "platform/base/PropertyCodec.h"

namespace eng {

// Appends JSON text straight into a buffer, byte for byte as the JSON library dumps it
// compactly (no ASCII escaping, invalid UTF-8 replaced), without building a tree.
class JsonText {
  public:
    static void appendString(std::string& out, std::string_view s);
    static void appendInt(std::string& out, long long v);
    static void appendFloat(std::string& out, double v);
    static void appendBool(std::string& out, bool v) { out += v ? "true" : "false"; }

    // A whole text as a tree; a discarded value when it is no JSON (syntax, or a number
    // beyond a double), with the reason in `error` when asked for. Every reader parses here,
    // so the parser is compiled once.
    static Json parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace eng
