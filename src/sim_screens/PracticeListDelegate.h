// What the unit popup asks of the scene that shows it: switch to the picked unit, or close.
#pragma once

class PracticeListDelegate {
public:
    virtual void switchToUnitTestInfo() = 0;
    virtual void dismissMenuList() = 0;

protected:
    // Never deleted through this interface: the popup does not own its delegate.
    ~PracticeListDelegate() = default;
};
