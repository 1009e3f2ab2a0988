// One road sign shown large over the reference, with its code, name and meaning; a tap
// anywhere closes it.
#pragma once

#include "shell/BaseLayer.h"

struct ReferenceSign;

class SignDetailLayer : public BaseLayer {
public:
    static SignDetailLayer* create(const ReferenceSign& sign);
    const char* getClassName() const override { return "SignDetailLayer"; }
    void close();

    static constexpr const char* kName = "signdetail";

private:
    bool build(const ReferenceSign& sign);
};
