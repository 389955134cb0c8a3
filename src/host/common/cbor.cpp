#include "common/cbor.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace qalbenta::host::cbor {

const Value *Value::find(std::string_view textKey) const {
    const Map *map = toMap();
    if (!map)
        return nullptr;
    for (const auto &[key, value] : *map) {
        const std::string *text = key.toText();
        if (text && *text == textKey)
            return &value;
    }
    return nullptr;
}

bool Value::operator==(const Value &other) const { return data_ == other.data_; }

namespace {

enum Major : std::uint8_t {
    kUnsigned = 0,
    kNegative = 1,
    kByteString = 2,
    kTextString = 3,
    kArray = 4,
    kMap = 5,
    kTag = 6,
    kSimple = 7,
};

constexpr std::uint8_t kIndefinite = 31;
constexpr std::uint8_t kBreak = 0xff;

void writeHead(std::vector<std::uint8_t> &out, std::uint8_t major, std::uint64_t argument) {
    const auto first = static_cast<std::uint8_t>(major << 5);
    int bytes = 0;
    if (argument < 24) {
        out.push_back(static_cast<std::uint8_t>(first | argument));
        return;
    }
    if (argument <= 0xff) {
        out.push_back(first | 24);
        bytes = 1;
    } else if (argument <= 0xffff) {
        out.push_back(first | 25);
        bytes = 2;
    } else if (argument <= 0xffffffff) {
        out.push_back(first | 26);
        bytes = 4;
    } else {
        out.push_back(first | 27);
        bytes = 8;
    }
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(argument >> (8 * i)));
}

void encodeInto(std::vector<std::uint8_t> &out, const Value &value) {
    switch (value.type()) {
    case Value::Type::Null:
        out.push_back(0xf6);
        break;
    case Value::Type::Bool:
        out.push_back(*value.toBool() ? 0xf5 : 0xf4);
        break;
    case Value::Type::Integer: {
        const std::int64_t i = *value.toInteger();
        // For a negative n the head carries -1 - n, which is ~n in two's complement.
        if (i >= 0)
            writeHead(out, kUnsigned, static_cast<std::uint64_t>(i));
        else
            writeHead(out, kNegative, ~static_cast<std::uint64_t>(i));
        break;
    }
    case Value::Type::Double: {
        out.push_back(0xfb);
        const auto bits = std::bit_cast<std::uint64_t>(*value.toDouble());
        for (int i = 7; i >= 0; --i)
            out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        break;
    }
    case Value::Type::Text: {
        const std::string &text = *value.toText();
        writeHead(out, kTextString, text.size());
        out.insert(out.end(), text.begin(), text.end());
        break;
    }
    case Value::Type::Binary: {
        const Bytes &bytes = *value.toBytes();
        writeHead(out, kByteString, bytes.size());
        out.insert(out.end(), bytes.begin(), bytes.end());
        break;
    }
    case Value::Type::List:
        writeHead(out, kArray, value.toArray()->size());
        for (const Value &item : *value.toArray())
            encodeInto(out, item);
        break;
    case Value::Type::Dict:
        writeHead(out, kMap, value.toMap()->size());
        for (const auto &[key, item] : *value.toMap()) {
            encodeInto(out, key);
            encodeInto(out, item);
        }
        break;
    }
}

double halfToDouble(std::uint16_t half) {
    const int exponent = (half >> 10) & 0x1f;
    const int mantissa = half & 0x3ff;
    double magnitude = 0;
    if (exponent == 0)
        magnitude = std::ldexp(mantissa, -24);
    else if (exponent == 31)
        magnitude = mantissa == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    else
        magnitude = std::ldexp(mantissa + 1024, exponent - 25);
    return (half & 0x8000) ? -magnitude : magnitude;
}

class Decoder {
public:
    Decoder(const std::uint8_t *data, std::size_t size) : pos_(data), end_(data + size) {}

    std::optional<Value> item(int depth) {
        if (depth > kMaxDepth)
            return fail("nested too deeply");
        std::uint8_t initial = 0;
        if (!byte(initial))
            return std::nullopt;
        const auto major = static_cast<std::uint8_t>(initial >> 5);
        const auto info = static_cast<std::uint8_t>(initial & 0x1f);

        if (major == kSimple)
            return simple(info);
        if (info == kIndefinite) {
            switch (major) {
            case kByteString:
            case kTextString:
                return chunkedString(major);
            case kArray:
                return array(depth, std::nullopt);
            case kMap:
                return map(depth, std::nullopt);
            default:
                return fail("indefinite length on an integer or tag");
            }
        }
        std::uint64_t argument = 0;
        if (!readArgument(info, argument))
            return std::nullopt;
        switch (major) {
        case kUnsigned:
            if (argument > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return Value(static_cast<double>(argument));
            return Value(static_cast<std::int64_t>(argument));
        case kNegative:
            if (argument > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return Value(-1.0 - static_cast<double>(argument));
            return Value(-1 - static_cast<std::int64_t>(argument));
        case kByteString: {
            Bytes bytes;
            if (!appendString(argument, bytes))
                return std::nullopt;
            return Value(std::move(bytes));
        }
        case kTextString: {
            std::string text;
            if (!appendString(argument, text))
                return std::nullopt;
            return Value(std::move(text));
        }
        case kArray:
            return array(depth, argument);
        case kMap:
            return map(depth, argument);
        default:
            // A tag only qualifies the item after it; the item is what we keep.
            return item(depth + 1);
        }
    }

    [[nodiscard]] bool atEnd() const { return pos_ == end_; }
    [[nodiscard]] const std::string &error() const { return error_; }

private:
    std::nullopt_t fail(const char *why) {
        if (error_.empty())
            error_ = why;
        return std::nullopt;
    }

    [[nodiscard]] std::size_t remaining() const { return static_cast<std::size_t>(end_ - pos_); }

    bool byte(std::uint8_t &out) {
        if (pos_ == end_) {
            fail("truncated");
            return false;
        }
        out = *pos_++;
        return true;
    }

    bool bigEndian(int count, std::uint64_t &out) {
        if (remaining() < static_cast<std::size_t>(count)) {
            fail("truncated");
            return false;
        }
        out = 0;
        for (int i = 0; i < count; ++i)
            out = (out << 8) | *pos_++;
        return true;
    }

    bool readArgument(std::uint8_t info, std::uint64_t &out) {
        if (info < 24) {
            out = info;
            return true;
        }
        switch (info) {
        case 24:
            return bigEndian(1, out);
        case 25:
            return bigEndian(2, out);
        case 26:
            return bigEndian(4, out);
        case 27:
            return bigEndian(8, out);
        default:
            fail("reserved additional information");
            return false;
        }
    }

    template <typename Out> bool appendString(std::uint64_t length, Out &out) {
        if (length > remaining()) {
            fail("truncated");
            return false;
        }
        out.insert(out.end(), pos_, pos_ + length);
        pos_ += length;
        return true;
    }

    std::optional<Value> chunkedString(std::uint8_t major) {
        std::string text;
        Bytes bytes;
        for (;;) {
            std::uint8_t initial = 0;
            if (!byte(initial))
                return std::nullopt;
            if (initial == kBreak)
                break;
            // Chunks are definite strings of the same kind.
            if ((initial >> 5) != major || (initial & 0x1f) == kIndefinite)
                return fail("bad chunk in an indefinite-length string");
            std::uint64_t length = 0;
            if (!readArgument(initial & 0x1f, length))
                return std::nullopt;
            if (!(major == kTextString ? appendString(length, text) : appendString(length, bytes)))
                return std::nullopt;
        }
        return major == kTextString ? Value(std::move(text)) : Value(std::move(bytes));
    }

    bool atBreak() {
        if (pos_ != end_ && *pos_ == kBreak) {
            ++pos_;
            return true;
        }
        return false;
    }

    std::optional<Value> array(int depth, std::optional<std::uint64_t> count) {
        Array items;
        if (count) {
            // Every item takes at least one byte, so a larger count is a lie.
            if (*count > remaining())
                return fail("truncated");
            items.reserve(*count);
        }
        for (std::uint64_t i = 0; count ? i < *count : !atBreak(); ++i) {
            auto element = item(depth + 1);
            if (!element)
                return std::nullopt;
            items.push_back(std::move(*element));
        }
        return Value(std::move(items));
    }

    std::optional<Value> map(int depth, std::optional<std::uint64_t> count) {
        Map entries;
        if (count) {
            if (*count > remaining() / 2)
                return fail("truncated");
            entries.reserve(*count);
        }
        for (std::uint64_t i = 0; count ? i < *count : !atBreak(); ++i) {
            auto key = item(depth + 1);
            if (!key)
                return std::nullopt;
            if (!count && pos_ != end_ && *pos_ == kBreak)
                return fail("map key without a value");
            auto value = item(depth + 1);
            if (!value)
                return std::nullopt;
            entries.emplace_back(std::move(*key), std::move(*value));
        }
        return Value(std::move(entries));
    }

    std::optional<Value> simple(std::uint8_t info) {
        std::uint64_t bits = 0;
        switch (info) {
        case 20:
            return Value(false);
        case 21:
            return Value(true);
        case 22:
        case 23: // undefined has no counterpart here
            return Value();
        case 24:
            // One-byte simple values below 32 are ill-formed; the rest are unassigned.
            if (!bigEndian(1, bits))
                return std::nullopt;
            if (bits < 32)
                return fail("ill-formed simple value");
            return Value();
        case 25:
            if (!bigEndian(2, bits))
                return std::nullopt;
            return Value(halfToDouble(static_cast<std::uint16_t>(bits)));
        case 26:
            if (!bigEndian(4, bits))
                return std::nullopt;
            return Value(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits))));
        case 27:
            if (!bigEndian(8, bits))
                return std::nullopt;
            return Value(std::bit_cast<double>(bits));
        case kIndefinite:
            return fail("break outside an indefinite-length item");
        default:
            if (info < 20)
                return Value(); // unassigned simple value
            return fail("reserved additional information");
        }
    }

    const std::uint8_t *pos_;
    const std::uint8_t *end_;
    std::string error_;
};

} // namespace

std::vector<std::uint8_t> encode(const Value &value) {
    std::vector<std::uint8_t> out;
    encodeInto(out, value);
    return out;
}

DecodeResult decode(const std::uint8_t *data, std::size_t size) noexcept {
    try {
        if (!data || size == 0)
            return {std::nullopt, "empty"};
        Decoder decoder(data, size);
        auto value = decoder.item(0);
        if (!value)
            return {std::nullopt, decoder.error()};
        if (!decoder.atEnd())
            return {std::nullopt, "bytes after the item"};
        return {std::move(value), {}};
    } catch (...) {
        // Sizes are checked against the input first, so only memory can run out.
        return {std::nullopt, "out of memory"};
    }
}

} // namespace qalbenta::host::cbor
