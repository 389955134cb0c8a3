/*
 * Checks the CBOR decoder and encoder against bytes written as hex text. Valid items must decode
 * to the expected Value, and those marked canonical must also encode back to the same bytes.
 * Broken, cut-off or too deeply nested input must come back as a result without a value. A larger
 * call-shaped message goes through both directions at once.
 */
#include "common/cbor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qalbenta::host::cbor {
namespace {

// Reads two hex digits per byte, so "1903e8" becomes 19 03 e8. The test on i + 1 handles empty
// text without wrapping below zero, and a lone last digit would be dropped.
std::vector<std::uint8_t> hex(std::string_view text) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return out;
}

DecodeResult decodeBytes(const std::vector<std::uint8_t> &bytes) { return decode(bytes.data(), bytes.size()); }

struct Example {
    const char *hex;
    Value value;
    bool canonical; // our encoder writes exactly these bytes
};

TEST(Cbor, DecodesTheStandardExamples) {
    const double inf = std::numeric_limits<double>::infinity();
    // The first byte holds the major type and the size of the argument. 1903e8 is an unsigned
    // integer with a two-byte argument, 0x03e8 = 1000. 3863 is a negative one, -1 - 0x63 = -100.
    // Rows marked false are forms that are accepted but not written, such as half floats, tags and
    // chunked or open-ended items.
    const std::vector<Example> examples = {
        {"00", 0, true},
        {"17", 23, true},
        {"1818", 24, true},
        {"1903e8", 1000, true},
        {"1a000f4240", 1000000, true},
        {"1b000000e8d4a51000", 1000000000000, true},
        {"1b7fffffffffffffff", std::numeric_limits<std::int64_t>::max(), true},
        {"3b7fffffffffffffff", std::numeric_limits<std::int64_t>::min(), true},
        {"20", -1, true},
        {"3863", -100, true},
        // Beyond the signed range: a double, from the wire and from C++ alike.
        {"1bffffffffffffffff", std::numeric_limits<std::uint64_t>::max(), false},
        {"3bffffffffffffffff", -18446744073709551616.0, false},
        {"fb3ff199999999999a", 1.1, true},
        {"f93c00", 1.0, false},
        {"f97bff", 65504.0, false},
        {"f90001", 5.960464477539063e-8, false}, // smallest subnormal half
        {"f9c400", -4.0, false},
        {"f9fc00", -inf, false},
        {"fa47c35000", 100000.0, false},
        {"f4", false, true},
        {"f5", true, true},
        {"f6", nullptr, true},
        {"f7", nullptr, false}, // undefined
        {"60", "", true},
        {"6449455446", "IETF", true},
        {"62c3bc", "\xc3\xbc", true},
        {"64f0908591", "\xf0\x90\x85\x91", true},
        {"62fffe", "\xff\xfe", true}, // not UTF-8, kept as sent
        {"4401020304", Bytes{1, 2, 3, 4}, true},
        {"80", Array{}, true},
        {"8301820203820405", Array{1, Array{2, 3}, Array{4, 5}}, true},
        {"a201020304", Map{{1, 2}, {3, 4}}, true},
        {"a26161016162820203", Map{{"a", 1}, {"b", Array{2, 3}}}, true},
        {"c074323031332d30332d32315432303a30343a30305a", "2013-03-21T20:04:00Z", false}, // tag dropped
        {"d82076687474703a2f2f7777772e6578616d706c652e636f6d", "http://www.example.com", false},
        {"5f42010243030405ff", Bytes{1, 2, 3, 4, 5}, false},
        {"7f657374726561646d696e67ff", "streaming", false},
        {"7fff", "", false},
        {"9fff", Array{}, false},
        {"9f018202039f0405ffff", Array{1, Array{2, 3}, Array{4, 5}}, false},
        {"bf61610161629f0203ffff", Map{{"a", 1}, {"b", Array{2, 3}}}, false},
    };
    for (const Example &example : examples) {
        SCOPED_TRACE(example.hex);
        const auto bytes = hex(example.hex);
        const DecodeResult decoded = decodeBytes(bytes);
        // ASSERT, because the value is dereferenced on the next line.
        ASSERT_TRUE(decoded.value) << decoded.error;
        EXPECT_EQ(*decoded.value, example.value);
        if (example.canonical) {
            // Encodes the C++ value of the row, not the decoded one, so the encoder is tested on
            // its own.
            EXPECT_EQ(encode(example.value), bytes);
        }
    }
}

// NaN is not equal to itself, so it cannot sit in the table above, which compares with ==. The
// three inputs are the half, single and double forms.
TEST(Cbor, NotANumberSurvivesEveryWidth) {
    for (const char *nan : {"f97e00", "fa7fc00000", "fb7ff8000000000000"}) {
        const DecodeResult decoded = decodeBytes(hex(nan));
        ASSERT_TRUE(decoded.value && decoded.value->toDouble()) << nan;
        EXPECT_TRUE(std::isnan(*decoded.value->toDouble())) << nan;
    }
}

TEST(Cbor, RoundTripsWhatTheChannelCarries) {
    // The entries reach different encodings: an id above 32 bits, a text of 70000 bytes whose
    // length needs four bytes, and 300 items whose count needs two. The message gets an explicit
    // length of 3, or it would end at its zero byte. The keys 7 and Array{1} show that map keys
    // need not be text.
    const Value call = Array{
        "showNotification",
        Map{{"id", 1700000000123},
            {"title", "Isya \xf0\x9f\x95\x8c"},
            {"message", std::string("a\0b", 3)},
            {"soundType", "adzan"},
            {"playNativeSound", false},
            {7, -2.5},
            {Array{1}, nullptr},
            {"raw", Bytes{0, 255}},
            {"long", std::string(70000, 'x')},
            {"many", Array(300, Value(-24))}},
    };
    const auto bytes = encode(call);
    const DecodeResult decoded = decodeBytes(bytes);
    ASSERT_TRUE(decoded.value) << decoded.error;
    EXPECT_EQ(*decoded.value, call);
    // Looks the title up by key in the decoded map, the way a reader of the message would, beyond
    // comparing whole values.
    const Value *title = decoded.value->toArray()->at(1).find("title");
    ASSERT_TRUE(title && title->toText());
    EXPECT_EQ(*title->toText(), "Isya \xf0\x9f\x95\x8c");
}

TEST(Cbor, RejectsMalformedInput) {
    // Each row breaks one rule. In 6241 the head promises two bytes of text and only one follows.
    // The huge lengths and counts claim far more than the input holds, so memory reserved on their
    // word alone would fail here. In 0000 the first item is valid, but one item must use up the
    // whole input.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"", "nothing at all"},
        {"18", "argument missing"},
        {"1b0000", "argument cut short"},
        {"6241", "text shorter than its length"},
        {"5b7fffffffffffffff00", "huge byte string"},
        {"9bffffffffffffffff00", "huge array count"},
        {"bb0fffffffffffffff0000", "huge map count"},
        {"a101", "map key without value"},
        {"bf01ff", "indefinite map key without value"},
        {"9f01", "indefinite array never ended"},
        {"5f01ff", "integer inside a chunked byte string"},
        {"7f4161ff", "byte chunk inside a chunked text"},
        {"7f7f6161ffff", "nested indefinite chunk"},
        {"ff", "break on its own"},
        {"1c", "reserved additional information"},
        {"3f", "indefinite negative integer"},
        {"df00", "indefinite tag"},
        {"f801", "ill-formed simple value"},
        {"fc", "reserved simple encoding"},
        {"c6", "tag without its item"},
        {"0000", "bytes after the item"},
        {"fa0000", "single float cut short"},
    };
    for (const auto &[bytes, why] : cases) {
        const DecodeResult decoded = decodeBytes(hex(bytes));
        EXPECT_FALSE(decoded.value) << why;
        // A rejection must also give a reason, not just a missing value.
        EXPECT_FALSE(decoded.error.empty()) << why;
    }
}

TEST(Cbor, EveryTruncationOfAnItemIsRejected) {
    // The outer array states how many items follow, so no shorter prefix is complete. The loop
    // starts at the empty input and stops one byte short of the whole.
    const auto bytes = encode(Array{"showNotification", Map{{"title", "Subuh"}, {"id", 70000}, {"x", 1.5}}});
    // Each prefix lives in a buffer of its own size, so a read past the end is
    // caught by the sanitizers.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(decodeBytes(prefix).value) << size;
    }
}

TEST(Cbor, NestingIsLimited) {
    // Builds depth openers around a single 0: nested(2, 0x81) is 81 81 00, which means [[0]].
    const auto nested = [](std::size_t depth, std::uint8_t opener) {
        std::vector<std::uint8_t> bytes(depth, opener);
        bytes.push_back(0);
        return bytes;
    };
    // An array of one item, a tag, and an array of open length. Tags count towards the limit too,
    // although the decoded value does not keep them.
    for (std::uint8_t opener : {std::uint8_t{0x81}, std::uint8_t{0xc1}, std::uint8_t{0x9f}}) {
        SCOPED_TRACE(static_cast<int>(opener));
        auto deepest = nested(kMaxDepth, opener);
        // An array of open length needs its own break byte, ff, so one is added for each level.
        // The other two openers are complete after the 0.
        if (opener == 0x9f) {
            deepest.insert(deepest.end(), kMaxDepth, 0xff);
        }
        // The limit is inclusive: kMaxDepth levels pass and one more is refused.
        EXPECT_TRUE(decodeBytes(deepest).value);
        EXPECT_FALSE(decodeBytes(nested(kMaxDepth + 1, opener)).value);
        // Far too deep for the stack if it were followed.
        EXPECT_FALSE(decodeBytes(nested(1'000'000, opener)).value);
    }
}

} // namespace
} // namespace qalbenta::host::cbor
