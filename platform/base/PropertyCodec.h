#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vec2.h"

namespace eng {

// Declared only: the full JSON header costs every unit that sees it seconds of compile time,
// so only the units that read or build trees include it.
using Json = nlohmann::ordered_json;

// A JSON number as a float; false when it is no number or lies beyond the float range
// (converting such a double is undefined behaviour).
bool jsonToFloat(const Json& j, float& out);

// Reads and writes one property value in data files and dumps. read() returns an error
// message, or nothing when the value was accepted; write() fills `out`, so that code which
// only passes values through needs no more than the declaration of the JSON type.
template <class V>
struct PropertyCodec;

template <>
struct PropertyCodec<std::string> {
    static std::optional<std::string> read(const Json& j, std::string& out);
    static void write(const std::string& v, Json& out);
};

template <>
struct PropertyCodec<bool> {
    static std::optional<std::string> read(const Json& j, bool& out);
    static void write(bool v, Json& out);
};

template <>
struct PropertyCodec<int> {
    static std::optional<std::string> read(const Json& j, int& out);
    static void write(int v, Json& out);
};

template <>
struct PropertyCodec<float> {
    static std::optional<std::string> read(const Json& j, float& out);
    static void write(float v, Json& out);
};

template <>
struct PropertyCodec<Vec2> {
    static std::optional<std::string> read(const Json& j, Vec2& out);
    static void write(Vec2 v, Json& out);
};

template <>
struct PropertyCodec<Color> {
    static std::optional<std::string> read(const Json& j, Color& out);
    static void write(const Color& v, Json& out);
};

template <>
struct PropertyCodec<std::vector<std::string>> {
    static std::optional<std::string> read(const Json& j, std::vector<std::string>& out);
    static void write(const std::vector<std::string>& v, Json& out);
};

}  // namespace eng
