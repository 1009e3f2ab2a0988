/*
 * Implements a tagged value: `type_` says which union member is live, and strings and containers
 * are heap objects owned by one value. Copying clones them, moving hands the pointer over and
 * leaves null behind, and `release` frees them, so tag and pointer must change together. The
 * readers convert according to the tag and fall back to a neutral result.
 */
#include "platform/base/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {
// Fallbacks for the functions that return const references, which need an object that outlives the
// call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const Value kNull;
}  // namespace

// The initialisers copy the raw union, which is enough for scalars; for owned types the switch
// then replaces the shared pointer with a clone.
Value::Value(const Value& o) : type_(o.type_), n_(o.n_) {
    switch (type_) {
        case Type::String: n_.s = new std::string(*o.n_.s); break;
        case Type::Vector: n_.v = new ValueVector(*o.n_.v); break;
        case Type::Map: n_.m = new ValueMap(*o.n_.m); break;
        default: break;
    }
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // Copying first keeps `o` readable even when it sits inside this value's own container, as
        // in assigning a vector's element to the vector itself.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        release();
        type_ = o.type_;
        n_ = o.n_;
        o.type_ = Type::Null;
        o.n_ = {};
    }
    return *this;
}

void Value::release() noexcept {
    switch (type_) {
        case Type::String: delete n_.s; break;
        case Type::Vector: delete n_.v; break;
        case Type::Map: delete n_.m; break;
        default: break;
    }
    // Back to null, so a second call frees nothing.
    type_ = Type::Null;
    n_ = {};
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool: return n_.b;
        case Type::Int: return n_.i != 0;
        case Type::Float: return n_.f != 0.0f;
        case Type::Double: return n_.d != 0.0;
        // Only "", "0" and "false" are false; "0.0" and "False" count as true.
        case Type::String: return !(n_.s->empty() || *n_.s == "0" || *n_.s == "false");
        default: return false;
    }
}

namespace {

// A real outside the integer range (or NaN) would make the cast undefined: it saturates.
long long saturatedInt64(double d) {
    // 2^63 is exact as a double but one above the largest `long long`, hence `>=` for the upper
    // limit; -2^63 is itself valid, hence the strict `<` below.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(d)) return 0;
    if (d >= kTwoTo63) return std::numeric_limits<long long>::max();
    if (d < -kTwoTo63) return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

}  // namespace

long long Value::asInt64() const {
    switch (type_) {
        case Type::Bool: return n_.b ? 1 : 0;
        case Type::Int: return n_.i;
        case Type::Float: return saturatedInt64(n_.f);
        case Type::Double: return saturatedInt64(n_.d);
        // Reads the leading integer and ignores the rest: "12abc" gives 12, "3.9" gives 3, and
        // text without leading digits gives 0.
        case Type::String: return std::strtoll(n_.s->c_str(), nullptr, 10);
        default: return 0;
    }
}

int Value::asInt() const {
    // Narrowing goes through the wide result so it can be clamped: 3000000000 becomes 2147483647
    // instead of wrapping.
    const long long wide = asInt64();
    return static_cast<int>(
        std::clamp<long long>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool: return n_.b ? 1.0 : 0.0;
        case Type::Int: return static_cast<double>(n_.i);
        case Type::Float: return n_.f;
        case Type::Double: return n_.d;
        case Type::String: return std::strtod(n_.s->c_str(), nullptr);
        default: return 0.0;
    }
}

float Value::asFloat() const { return type_ == Type::Float ? n_.f : static_cast<float>(asDouble()); }

std::string Value::asString() const {
    char buffer[64];
    switch (type_) {
        case Type::Bool: return n_.b ? "true" : "false";
        case Type::Int: std::snprintf(buffer, sizeof buffer, "%lld", n_.i); return buffer;
        // Seven digits keep floats short (0.1f prints as "0.1"); the seventeen used for doubles
        // are enough to read the same number back, at the cost of "0.10000000000000001" for 0.1.
        case Type::Float: std::snprintf(buffer, sizeof buffer, "%.7g", n_.f); return buffer;
        case Type::Double: std::snprintf(buffer, sizeof buffer, "%.17g", n_.d); return buffer;
        case Type::String: return *n_.s;
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return type_ == Type::Vector ? *n_.v : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return type_ == Type::Map ? *n_.m : kEmptyMap; }

ValueVector& Value::asValueVector() {
    // Whatever was held before is freed and lost, so check the type first if it matters.
    if (type_ != Type::Vector) *this = Value(ValueVector{});
    return *n_.v;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::Map) *this = Value(ValueMap{});
    return *n_.m;
}

bool Value::operator==(const Value& o) const {
    // No conversion takes place: the Int 1 and the Double 1.0 are unequal.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return n_.b == o.n_.b;
        case Type::Int: return n_.i == o.n_.i;
        case Type::Float: return n_.f == o.n_.f;
        case Type::Double: return n_.d == o.n_.d;
        case Type::String: return *n_.s == *o.n_.s;
        case Type::Vector: return *n_.v == *o.n_.v;
        case Type::Map: return *n_.m == *o.n_.m;
    }
    return false;
}

const Value& valueAt(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    // The reference points into `map` when the key exists, so it lasts only as long as that entry.
    return it == map.end() ? kNull : it->second;
}

}  // namespace platform
