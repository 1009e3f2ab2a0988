// The host bridge over JNI: static methods of the host's Java class, looked up at each call.
#pragma once

#include <jni.h>

#include "shell/HostBridge.h"

class JniHostBridge : public HostBridge {
public:
    /// Resolves the host class once (a global reference), as the library loads: on Android
    /// FindClass from the main thread later cannot see the application's classes.
    bool attach(JavaVM* vm, JNIEnv* env, const char* hostClassName);
    void detach(JNIEnv* env);
    bool isAttached() const { return hostClass_ != nullptr; }

    void showAd() override;
    void showFullAd() override;
    void confirmQuitApp() override;
    void openRatePage() override;
    void confirmAlextBox(const std::string& text, int alertId) override;
    void showLoadingIndicator() override;
    void hideLoadingIndicator() override;
    void addSelectionLogEvent(const std::string& category, const std::string& name) override;

private:
    JNIEnv* environment() const;
    /// The static method, or none (with the lookup's pending exception cleared).
    jmethodID lookUp(JNIEnv* env, const char* name, const char* signature) const;
    void callVoid(const char* name);
    /// Finishes a call: a Java exception thrown by the host must not stay pending.
    static void clearPendingException(JNIEnv* env);

    JavaVM* vm_ = nullptr;
    jclass hostClass_ = nullptr;
};

/// A Java string from UTF-8 text (through UTF-16, so every character survives); none on failure.
jstring newJavaString(JNIEnv* env, const std::string& utf8);
