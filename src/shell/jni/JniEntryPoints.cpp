// What the Java side reaches: the library's load hook and the host's two native methods.
#include <jni.h>

#include "platform/app/Application.h"
#include "shell/jni/JniHostBridge.h"

#ifndef VORD_JNI_HOST_CLASS
// A build can define another class to call, but the native method names below stay tied to
// vn.vord.VordHost.
#define VORD_JNI_HOST_CLASS "vn/vord/VordHost"
#endif

namespace {
JniHostBridge& bridge() {
    static JniHostBridge instance;
    return instance;
}
}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    // Returning JNI_ERR makes the VM refuse to load the library.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // A missing host class is not fatal: the library still loads, but without an installed host.
    if (bridge().attach(vm, env, VORD_JNI_HOST_CLASS)) HostBridge::install(&bridge());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // Removes only this bridge and leaves another installed host alone. It comes before detach(),
    // so current() does not hand out a bridge that has lost its class.
    if (HostBridge::current() == &bridge()) HostBridge::install(nullptr);
    bridge().detach(env);
}

// The VM finds this function by its name, which spells out the Java package, class and method. An
// answer that arrives while there is no Application is dropped.
JNIEXPORT void JNICALL Java_vn_vord_VordHost_nativeDidConfirmAlert(JNIEnv*, jclass, jint alertId, jboolean confirmed) {
    if (platform::Application* app = platform::Application::getInstance())
        app->onConfirmAlertUI(static_cast<int>(alertId), confirmed != 0);
}

JNIEXPORT void JNICALL Java_vn_vord_VordHost_nativeSetBottonBannerHeight(JNIEnv*, jclass, jint height) {
    if (platform::Application* app = platform::Application::getInstance())
        app->setBottonBannerHeight(static_cast<int>(height));
}

}  // extern "C"
