#pragma once

// The channel's value type and its CBOR form, in plain C++ so that every
// host can share it. The application side writes the same layout.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace qalbenta::host::cbor {

class Value;
using Bytes = std::vector<std::uint8_t>;
using Array = std::vector<Value>;
// In the order received; keys may be any value and are not deduplicated.
using Map = std::vector<std::pair<Value, Value>>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Double, Text, Binary, List, Dict };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    // Like the decoder, an unsigned value beyond the signed range becomes a double.
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Value(T i) {
        if (std::is_unsigned_v<T> && static_cast<std::uint64_t>(i) > std::uint64_t{INT64_MAX})
            data_ = static_cast<double>(i);
        else
            data_ = static_cast<std::int64_t>(i);
    }
    Value(double d) : data_(d) {}
    // Text is kept as received: bytes that are not UTF-8 stay as they are.
    Value(std::string text) : data_(std::move(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(const char *text) : data_(std::string(text)) {}
    Value(Bytes bytes) : data_(std::move(bytes)) {}
    Value(Array array) : data_(std::move(array)) {}
    Value(Map map) : data_(std::move(map)) {}

    [[nodiscard]] Type type() const { return static_cast<Type>(data_.index()); }
    [[nodiscard]] bool isNull() const { return type() == Type::Null; }

    // Each gives null when the value is of another type.
    [[nodiscard]] const bool *toBool() const { return std::get_if<bool>(&data_); }
    [[nodiscard]] const std::int64_t *toInteger() const { return std::get_if<std::int64_t>(&data_); }
    [[nodiscard]] const double *toDouble() const { return std::get_if<double>(&data_); }
    [[nodiscard]] const std::string *toText() const { return std::get_if<std::string>(&data_); }
    [[nodiscard]] const Bytes *toBytes() const { return std::get_if<Bytes>(&data_); }
    [[nodiscard]] const Array *toArray() const { return std::get_if<Array>(&data_); }
    [[nodiscard]] const Map *toMap() const { return std::get_if<Map>(&data_); }

    // The value of the first entry whose key is this text; null when this is
    // no map or has no such key.
    [[nodiscard]] const Value *find(std::string_view textKey) const;

    bool operator==(const Value &other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, Array, Map> data_;
};

// Nesting deeper than this is refused rather than followed.
inline constexpr int kMaxDepth = 128;

std::vector<std::uint8_t> encode(const Value &value);

struct DecodeResult {
    std::optional<Value> value;
    std::string error; // set when value is empty
};

// Decodes exactly one item that fills the whole buffer. Never throws and never
// reads outside [data, data + size).
DecodeResult decode(const std::uint8_t *data, std::size_t size) noexcept;

} // namespace qalbenta::host::cbor
