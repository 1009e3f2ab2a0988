#include "platform/scene/TransitionFade.h"

#include "platform/scene/Director.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/actions/CallFunc.h"
#include "platform/scene/actions/FadeTo.h"
#include "platform/scene/actions/Sequence.h"

namespace platform {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createRef<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    Size win = Director::getInstance()->getWinSize();
    curtain_ = LayerColor::create(Color4B(color_, 0), win.width, win.height);
    addChild(curtain_, 0, "transitioncurtain");
    float half = duration_ / 2;
    curtain_->runAction(Sequence::create({FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                          FadeOut::create(half), CallFunc::create([this] { finish(); })}));
}

void TransitionFade::onExit() {
    if (curtain_) {
        removeChild(curtain_, true);
        curtain_ = nullptr;
    }
    TransitionScene::onExit();
}

}  // namespace platform
