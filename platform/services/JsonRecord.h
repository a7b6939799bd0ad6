#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/base/PropertyCodec.h"
#include "platform/services/JsonText.h"
#include "platform/services/Log.h"

namespace eng {

// Plain records as JSON. A record type lists its fields once, in declaration order:
//
//     static constexpr auto jsonFields() {
//         return std::make_tuple(jsonField("name", &T::name), jsonField("count", &T::count));
//     }
//
// Writing emits the fields in that order without white space. Reading overwrites the fields
// whose keys are present, ignores unknown keys and leaves absent ones as they are. Floats
// are written so that they read back exactly.
template <class T, class M>
struct JsonField {
    const char* name;
    std::size_t nameSize;  // known when the record is compiled: writing measures nothing
    M T::*member;
};

template <class T, class M, std::size_t N>
constexpr JsonField<T, M> jsonField(const char (&name)[N], M T::*member) {
    return {name, N - 1, member};
}

namespace detail {

template <class M>
Json encodeValue(const M& v) {
    return Json(v);
}

template <class M>
void appendValue(std::string& out, const M& v) {
    if constexpr (std::is_same_v<M, std::string>) {
        JsonText::appendString(out, v);
    } else if constexpr (std::is_same_v<M, bool>) {
        JsonText::appendBool(out, v);
    } else if constexpr (std::is_same_v<M, int>) {
        JsonText::appendInt(out, v);
    } else if constexpr (std::is_same_v<M, float>) {
        JsonText::appendFloat(out, v);
    } else {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            appendValue(out, v[i]);
        }
        out += ']';
    }
}

template <class M>
bool decodeValue(const Json& j, M& out) {
    if constexpr (std::is_same_v<M, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<M, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<M, int>) {
        if (!j.is_number_integer()) return false;
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(v);
    } else if constexpr (std::is_same_v<M, float>) {
        if (!jsonToFloat(j, out)) return false;
    } else if constexpr (std::is_same_v<M, std::vector<std::string>> ||
                         std::is_same_v<M, std::vector<int>>) {
        if (!j.is_array()) return false;
        M values;
        for (const auto& item : j) {
            typename M::value_type v{};
            if (!decodeValue(item, v)) return false;
            values.push_back(std::move(v));
        }
        out = std::move(values);
    } else {
        static_assert(sizeof(M) == 0, "unsupported record field type");
    }
    return true;
}

}  // namespace detail

template <class T>
Json recordToJson(const T& record) {
    Json j = Json::object();
    std::apply(
        [&](const auto&... f) { ((j[f.name] = detail::encodeValue(record.*(f.member))), ...); },
        T::jsonFields());
    return j;
}

// Appends the record's JSON text to `out` without building a tree: the same bytes as
// dumping recordToJson compactly, at a fraction of the cost (the profile is saved often).
template <class T>
void appendRecord(std::string& out, const T& record) {
    bool first = true;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    // Field names are plain identifiers: nothing to escape.
                    const std::size_t at = out.size();
                    out.resize(at + f.nameSize + 4);
                    char* w = out.data() + at;
                    *w++ = first ? '{' : ',';
                    *w++ = '"';
                    std::memcpy(w, f.name, f.nameSize);
                    w[f.nameSize] = '"';
                    w[f.nameSize + 1] = ':';
                    first = false;
                    detail::appendValue(out, record.*(f.member));
                }(),
                ...);
        },
        T::jsonFields());
    out += first ? "{}" : "}";
}

template <class T>
std::string writeRecord(const T& record) {
    std::string out;
    appendRecord(out, record);
    return out;
}

// Applies the keys of `j` that name fields; false when `j` is not an object. A present key
// whose value does not fit its field is logged, leaves the field and, when `unread` is given,
// is counted there.
template <class T>
bool readRecordJson(const Json& j, T& record, std::string_view what = "record",
                    int* unread = nullptr) {
    if (!j.is_object()) return false;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    auto it = j.find(f.name);
                    if (it == j.end()) return;
                    if (!detail::decodeValue(*it, record.*(f.member))) {
                        Log::warning(std::string(what) + ": field " + f.name +
                                     " has the wrong type; kept its value");
                        if (unread) ++*unread;
                    }
                }(),
                ...);
        },
        T::jsonFields());
    return true;
}

// False (record untouched) when the text is not a JSON object.
template <class T>
bool readRecord(std::string_view text, T& record, std::string_view what = "record",
                int* unread = nullptr) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    return readRecordJson(j, record, what, unread);
}

}  // namespace eng
