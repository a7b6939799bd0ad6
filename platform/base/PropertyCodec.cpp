#include "platform/base/PropertyCodec.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {

bool jsonToFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!(v >= -std::numeric_limits<float>::max() && v <= std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

std::optional<std::string> PropertyCodec<std::string>::read(const Json& j, std::string& out) {
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
    return std::nullopt;
}
void PropertyCodec<std::string>::write(const std::string& v, Json& out) {
    out = v;
}

std::optional<std::string> PropertyCodec<bool>::read(const Json& j, bool& out) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return std::nullopt;
}
void PropertyCodec<bool>::write(bool v, Json& out) {
    out = v;
}

std::optional<std::string> PropertyCodec<int>::read(const Json& j, int& out) {
    if (!j.is_number_integer()) return "expected an integer";
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return "integer out of range";
    }
    out = static_cast<int>(v);
    return std::nullopt;
}
void PropertyCodec<int>::write(int v, Json& out) {
    out = v;
}

std::optional<std::string> PropertyCodec<float>::read(const Json& j, float& out) {
    if (!jsonToFloat(j, out)) return "expected a number within the float range";
    return std::nullopt;
}
void PropertyCodec<float>::write(float v, Json& out) {
    out = v;
}

std::optional<std::string> PropertyCodec<Vec2>::read(const Json& j, Vec2& out) {
    Vec2 v;
    if (!j.is_array() || j.size() != 2 || !jsonToFloat(j[0], v.x) || !jsonToFloat(j[1], v.y)) {
        return "expected [x, y]";
    }
    out = v;
    return std::nullopt;
}
void PropertyCodec<Vec2>::write(Vec2 v, Json& out) {
    out = Json::array({v.x, v.y});
}

std::optional<std::string> PropertyCodec<Color>::read(const Json& j, Color& out) {
    if (!j.is_string()) return "expected a colour such as \"#RRGGBB\"";
    auto c = Color::parse(j.get<std::string>());
    if (!c) return "not a colour: " + j.get<std::string>();
    out = *c;
    return std::nullopt;
}
void PropertyCodec<Color>::write(const Color& v, Json& out) {
    out = v.toHex();
}

std::optional<std::string> PropertyCodec<std::vector<std::string>>::read(
    const Json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return "expected a list of strings";
    std::vector<std::string> values;
    for (const auto& item : j) {
        if (!item.is_string()) return "expected a list of strings";
        values.push_back(item.get<std::string>());
    }
    out = std::move(values);
    return std::nullopt;
}
void PropertyCodec<std::vector<std::string>>::write(const std::vector<std::string>& v, Json& out) {
    out = v;
}

}  // namespace eng
