#include "platform/services/JsonRecord.h"

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"

namespace eng::detail {

bool decodeValue(const Json& j, std::string& out) {
    return !PropertyCodec<std::string>::read(j, out);
}
bool decodeValue(const Json& j, bool& out) {
    return !PropertyCodec<bool>::read(j, out);
}
bool decodeValue(const Json& j, int& out) {
    return !PropertyCodec<int>::read(j, out);
}
bool decodeValue(const Json& j, float& out) {
    return jsonToFloat(j, out);
}
bool decodeValue(const Json& j, std::vector<std::string>& out) {
    return !PropertyCodec<std::vector<std::string>>::read(j, out);
}
bool decodeValue(const Json& j, std::vector<int>& out) {
    if (!j.is_array()) return false;
    std::vector<int> values;
    for (const auto& item : j) {
        int v = 0;
        if (!decodeValue(item, v)) return false;
        values.push_back(v);
    }
    out = std::move(values);
    return true;
}

bool readFields(const Json& j, std::span<const FieldReader> fields, std::string_view what,
                int* unread) {
    if (!j.is_object()) return false;
    for (const FieldReader& f : fields) {
        auto it = j.find(f.name);
        if (it == j.end()) continue;
        if (!f.decode(*it, f.target)) {
            Log::warning(std::string(what) + ": field " + f.name +
                         " has the wrong type; kept its value");
            if (unread) ++*unread;
        }
    }
    return true;
}

bool readFieldsText(std::string_view text, std::span<const FieldReader> fields,
                    std::string_view what, int* unread) {
    Json j = JsonText::parse(text);
    if (j.is_discarded() || !j.is_object()) return false;
    return readFields(j, fields, what, unread);
}

}  // namespace eng::detail
