#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/base/PropertyCodec.h"
#include "platform/services/JsonText.h"

namespace eng {

// Plain records as JSON. A record type lists its fields once, in declaration order:
//
//     template <class R = Record>
//     static constexpr auto jsonFields() {
//         return std::make_tuple(jsonField("name", &R::name), jsonField("count", &R::count));
//     }
//
// (a template, so that only the units that read or write the record build its tuple: a
// long one costs a quarter of a second in every unit that includes the record's header).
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

// Reads one field's value; false when the value does not fit the field's type.
bool decodeValue(const Json& j, std::string& out);
bool decodeValue(const Json& j, bool& out);
bool decodeValue(const Json& j, int& out);
bool decodeValue(const Json& j, float& out);
bool decodeValue(const Json& j, std::vector<std::string>& out);
bool decodeValue(const Json& j, std::vector<int>& out);

// One field of a record being read, its type erased: reading is compiled once, not in every
// unit that names a record.
struct FieldReader {
    const char* name;
    bool (*decode)(const Json& j, void* target);
    void* target;
};

template <class M>
bool decodeInto(const Json& j, void* target) {
    return decodeValue(j, *static_cast<M*>(target));
}

template <class T>
auto fieldReaders(T& record) {
    return std::apply(
        [&](const auto&... f) {
            return std::array<FieldReader, sizeof...(f)>{FieldReader{
                f.name, &decodeInto<std::remove_reference_t<decltype(record.*(f.member))>>,
                &(record.*(f.member))}...};
        },
        T::jsonFields());
}

bool readFields(const Json& j, std::span<const FieldReader> fields, std::string_view what,
                int* unread);
bool readFieldsText(std::string_view text, std::span<const FieldReader> fields,
                    std::string_view what, int* unread);

}  // namespace detail

// The record as a tree, to compare with the library's writer. J is a parameter only so that
// this header needs no more than the declaration of Json.
template <class T, class J = Json>
J recordToJson(const T& record) {
    J j = J::object();
    std::apply([&](const auto&... f) { ((j[f.name] = J(record.*(f.member))), ...); },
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
    return detail::readFields(j, detail::fieldReaders(record), what, unread);
}

// False (record untouched) when the text is not a JSON object.
template <class T>
bool readRecord(std::string_view text, T& record, std::string_view what = "record",
                int* unread = nullptr) {
    return detail::readFieldsText(text, detail::fieldReaders(record), what, unread);
}

}  // namespace eng
