#include "platform/base/Value.h"

#include <cstdlib>
#include <cstdio>

namespace platform {

namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const Value kNull;
}  // namespace

Value::Value(const Value& o) : type_(o.type_), n_(o.n_) {
    if (o.s_) s_ = std::make_shared<std::string>(*o.s_);
    if (o.v_) v_ = std::make_shared<ValueVector>(*o.v_);
    if (o.m_) m_ = std::make_shared<ValueMap>(*o.m_);
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool: return n_.b;
        case Type::Int: return n_.i != 0;
        case Type::Float: return n_.f != 0.0f;
        case Type::Double: return n_.d != 0.0;
        case Type::String: return !(s_->empty() || *s_ == "0" || *s_ == "false");
        default: return false;
    }
}

long long Value::asInt64() const {
    switch (type_) {
        case Type::Bool: return n_.b ? 1 : 0;
        case Type::Int: return n_.i;
        case Type::Float: return static_cast<long long>(n_.f);
        case Type::Double: return static_cast<long long>(n_.d);
        case Type::String: return std::strtoll(s_->c_str(), nullptr, 10);
        default: return 0;
    }
}

int Value::asInt() const { return static_cast<int>(asInt64()); }

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool: return n_.b ? 1.0 : 0.0;
        case Type::Int: return static_cast<double>(n_.i);
        case Type::Float: return n_.f;
        case Type::Double: return n_.d;
        case Type::String: return std::strtod(s_->c_str(), nullptr);
        default: return 0.0;
    }
}

float Value::asFloat() const { return type_ == Type::Float ? n_.f : static_cast<float>(asDouble()); }

std::string Value::asString() const {
    char buffer[64];
    switch (type_) {
        case Type::Bool: return n_.b ? "true" : "false";
        case Type::Int: std::snprintf(buffer, sizeof buffer, "%lld", n_.i); return buffer;
        case Type::Float: std::snprintf(buffer, sizeof buffer, "%.7g", n_.f); return buffer;
        case Type::Double: std::snprintf(buffer, sizeof buffer, "%.17g", n_.d); return buffer;
        case Type::String: return *s_;
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return type_ == Type::Vector ? *v_ : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return type_ == Type::Map ? *m_ : kEmptyMap; }

ValueVector& Value::asValueVector() {
    if (type_ != Type::Vector) *this = Value(ValueVector{});
    return *v_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::Map) *this = Value(ValueMap{});
    return *m_;
}

bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return n_.b == o.n_.b;
        case Type::Int: return n_.i == o.n_.i;
        case Type::Float: return n_.f == o.n_.f;
        case Type::Double: return n_.d == o.n_.d;
        case Type::String: return *s_ == *o.s_;
        case Type::Vector: return *v_ == *o.v_;
        case Type::Map: return *m_ == *o.m_;
    }
    return false;
}

const Value& valueAt(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? kNull : it->second;
}

}  // namespace platform
