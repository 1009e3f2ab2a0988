// Variant values and their containers: what property lists, settings and control logs hold.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {

class Value;
using ValueVector = std::vector<Value>;
/// Ordered by key so that written files and dumps come out the same every time; looked up
/// by any string type without making a std::string first.
using ValueMap = std::map<std::string, Value, std::less<>>;

class Value {
public:
    enum class Type { Null, Bool, Int, Float, Double, String, Vector, Map };

    Value() = default;
    Value(bool v) : type_(Type::Bool) { n_.b = v; }
    Value(int v) : type_(Type::Int) { n_.i = v; }
    Value(long long v) : type_(Type::Int) { n_.i = v; }
    Value(float v) : type_(Type::Float) { n_.f = v; }
    Value(double v) : type_(Type::Double) { n_.d = v; }
    Value(const char* v) : type_(Type::String) { n_.s = new std::string(v ? v : ""); }
    Value(std::string v) : type_(Type::String) { n_.s = new std::string(std::move(v)); }
    Value(ValueVector v) : type_(Type::Vector) { n_.v = new ValueVector(std::move(v)); }
    Value(ValueMap v) : type_(Type::Map) { n_.m = new ValueMap(std::move(v)); }

    Value(const Value& o);
    Value& operator=(const Value& o);
    /// A moved-from value is null.
    Value(Value&& o) noexcept : type_(o.type_), n_(o.n_) {
        o.type_ = Type::Null;
        o.n_ = {};
    }
    Value& operator=(Value&& o) noexcept;
    ~Value() {
        if (type_ >= Type::String) release();
    }

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Float || type_ == Type::Double; }

    /// Conversions are lenient: numbers convert between each other, numeric strings parse,
    /// anything else gives 0 / false / "" / an empty container. Integers saturate at the
    /// limits of their type (NaN gives 0); reals are cut toward zero.
    bool asBool() const;
    int asInt() const;
    long long asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    /// The held container; an empty one for any other type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    /// Mutable access: a value of another type becomes an empty container first.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    void release() noexcept;

    Type type_ = Type::Null;
    // Strings and containers are owned here and copied with the value, so copies stay
    // independent; sixteen bytes in all keeps large files small and quick to build.
    union Data {
        bool b;
        long long i;
        float f;
        double d;
        std::string* s;
        ValueVector* v;
        ValueMap* m;
    } n_{};
};

/// The value under `key`, or a null value when absent.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace platform
