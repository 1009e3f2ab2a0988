// Variant values and their containers: what property lists, settings and control logs hold.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Value;
using ValueVector = std::vector<Value>;
/// Ordered by key so that written files and dumps come out the same every time.
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Int, Float, Double, String, Vector, Map };

    Value() = default;
    Value(bool v) : type_(Type::Bool) { n_.b = v; }
    Value(int v) : type_(Type::Int) { n_.i = v; }
    Value(long long v) : type_(Type::Int) { n_.i = v; }
    Value(float v) : type_(Type::Float) { n_.f = v; }
    Value(double v) : type_(Type::Double) { n_.d = v; }
    Value(const char* v) : type_(Type::String), s_(std::make_shared<std::string>(v ? v : "")) {}
    Value(std::string v) : type_(Type::String), s_(std::make_shared<std::string>(std::move(v))) {}
    Value(ValueVector v) : type_(Type::Vector), v_(std::make_shared<ValueVector>(std::move(v))) {}
    Value(ValueMap v) : type_(Type::Map), m_(std::make_shared<ValueMap>(std::move(v))) {}

    Value(const Value& o);
    Value& operator=(const Value& o);
    Value(Value&&) noexcept = default;
    Value& operator=(Value&&) noexcept = default;

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Float || type_ == Type::Double; }

    /// Conversions are lenient: numbers convert between each other, numeric strings parse,
    /// anything else gives 0 / false / "" / an empty container.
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
    Type type_ = Type::Null;
    union Number { bool b; long long i; float f; double d; } n_{};
    // Containers are copied on write so that copies stay independent values.
    std::shared_ptr<std::string> s_;
    std::shared_ptr<ValueVector> v_;
    std::shared_ptr<ValueMap> m_;
};

/// The value under `key`, or a null value when absent.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace platform
