// The road-sign reference: every sign of the catalogue by kind, with its picture, code and
// name; tapping one shows it large with its meaning (SignDetailLayer).
#pragma once

#include "shell/BaseScene.h"

struct ReferenceSign;

class SignReferenceScene : public BaseScene {
public:
    static SignReferenceScene* create();
    const char* getClassName() const override { return "SignReferenceScene"; }
    bool init() override;
    /// The back key closes an open sign first.
    void onHeaderBackNavigationButton(platform::Ref* sender) override;

    void showSign(const ReferenceSign& sign);
    static constexpr float kRowPicture = 96;
};
