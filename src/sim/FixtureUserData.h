// The user-data records that course and tire fixtures carry. A contact is classified by the
// sum of its two type codes: 1 + 2 = 3 tire on a road edge, 1 + 8 = 9 tire on a crossroads
// line, 1 + 16 = 17 tire on a test-unit sensor.
#pragma once

#include <cstdint>

#include <box2d/b2_fixture.h>

class FixtureUserDataR {
public:
    explicit FixtureUserDataR(int typeCode) : type(typeCode) {}
    /// The type code; the same operation for the whole family.
    virtual int getType() const final { return type; }
    virtual ~FixtureUserDataR() = default;

    int type;
};

/// On every tire fixture (type 1).
class CarTireFUDR : public FixtureUserDataR {
public:
    explicit CarTireFUDR(bool front) : FixtureUserDataR(1), isFront(front) {}
    bool isFront;
};

/// On the road-edge sensor loops (type 2).
class SensorWallFUDR : public FixtureUserDataR {
public:
    SensorWallFUDR() : FixtureUserDataR(2) {}
};

/// On the crossroads lines (type 8, kind -1) and the test-unit sensors (type 16).
class SegmentLineFUDR : public FixtureUserDataR {
public:
    SegmentLineFUDR(int typeCode, int lineValue, int lineKind)
        : FixtureUserDataR(typeCode), value(lineValue), kind(lineKind) {}
    int value;
    int kind;
};

inline constexpr int kTireTypeCode = 1;
inline constexpr int kSensorWallTypeCode = 2;
inline constexpr int kCrossLineTypeCode = 8;
inline constexpr int kTestUnitTypeCode = 16;

/// The record a fixture carries, or nullptr.
inline FixtureUserDataR* getFixtureUserData(b2Fixture* fixture) {
    return fixture ? reinterpret_cast<FixtureUserDataR*>(fixture->GetUserData().pointer) : nullptr;
}

inline void setFixtureUserData(b2FixtureDef& def, FixtureUserDataR* data) {
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(data);
}

/// Splits a contact's two records into the tire's and the other's: dataA is the tire when its
/// type is 1, otherwise dataB is.
inline void clarifyContactTire(FixtureUserDataR*& other, FixtureUserDataR*& tire, FixtureUserDataR* dataA,
                               FixtureUserDataR* dataB) {
    if (dataA && dataA->getType() == kTireTypeCode) {
        tire = dataA;
        other = dataB;
    } else {
        other = dataA;
        tire = dataB;
    }
}
